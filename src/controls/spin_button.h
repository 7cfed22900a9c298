#pragma once

#include <QToolButton>
#include <QWidget>

class QTimer;

// A button that steps once at the press, again after 400 ms and then every
// 100 ms while it is held down; the release adds no step.
class TtwkTimerSpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;
    explicit TtwkTimerSpeedButton(QWidget* parent = nullptr);

signals:
    // Each step after the first, while the button is still down.
    void Repeated();

private:
    QTimer* repeat_;
};

// Two stacked auto-repeating buttons (up on top) that step a focus control.
class TtwkSpinButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 15;
    explicit TtwkSpinButton(QWidget* parent = nullptr);

    void SetFocusControl(QWidget* w) { focusControl_ = w; }
    QWidget* FocusControl() const { return focusControl_; }
    TtwkTimerSpeedButton* UpButton() const { return up_; }
    TtwkTimerSpeedButton* DownButton() const { return down_; }
    TtwkTimerSpeedButton* CurrentButton() const { return current_; }

signals:
    // One step of the spin: at the press of a button (by the mouse, Space or
    // an arrow key) and at each of its repeats.
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Pressed(TtwkTimerSpeedButton* button);
    void Layout();

    TtwkTimerSpeedButton* up_;
    TtwkTimerSpeedButton* down_;
    TtwkTimerSpeedButton* current_;
    QWidget* focusControl_ = nullptr;
};
