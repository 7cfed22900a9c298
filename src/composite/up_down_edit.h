#pragma once

#include <QWidget>

class QLineEdit;
class TtwkSpinButton;

// An integer edit with an up/down button pair beside it: the buttons and the
// arrow keys step the position by the increment within the range and tell
// of it at once; typed text is only read when the field is left (or Enter is
// pressed), and the owner decides what to do with text that is no number.
class TUpDownEdit : public QWidget {
    Q_OBJECT
public:
    TUpDownEdit(int minimum, int maximum, int increment, QWidget* parent = nullptr);

    int Position() const { return position_; }
    // Held to the range; the field shows it.
    void SetPosition(int position);
    // The typed text as an integer; false when it is none (the position is
    // then left alone).
    bool ReadText(int& value) const;
    QLineEdit* Edit() const { return edit_; }
    TtwkSpinButton* Buttons() const { return buttons_; }

    void StepUp();
    void StepDown();

signals:
    // A button or an arrow key moved the position.
    void Stepped();
    // The field was left, or Enter pressed in it.
    void Left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* edit_ = nullptr;
    TtwkSpinButton* buttons_ = nullptr;
    int minimum_, maximum_, increment_;
    int position_ = 0;
};
