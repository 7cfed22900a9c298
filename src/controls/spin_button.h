#pragma once

#include <QToolButton>
#include <QWidget>

// A button that clicks once when pressed, again after 400 ms and then every 100 ms
// while it is held.
class TtwkTimerSpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;
    explicit TtwkTimerSpeedButton(QWidget* parent = nullptr);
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
