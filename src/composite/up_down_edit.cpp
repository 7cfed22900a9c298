/*
 * Edits an integer held to minimum .. maximum, with a line edit beside a spin button. The buttons
 * and the unmodified Up and Down keys step the value by the increment, starting from the number
 * typed in the field, and then emit Stepped. SetPosition writes the held value as text. ReadText
 * parses the text without changing the value. Leaving the field calls Left.
 */
#include "composite/up_down_edit.h"

#include "controls/spin_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

TUpDownEdit::TUpDownEdit(int minimum, int maximum, int increment, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), increment_(increment) {
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit"));
    // The filter lets the arrow keys step the value before the line edit handles them.
    edit_->installEventFilter(this);
    buttons_ = new TtwkSpinButton(this);
    buttons_->setObjectName(QStringLiteral("UpDown"));
    buttons_->SetFocusControl(edit_);
    buttons_->setFixedWidth(TtwkSpinButton::kMinWidth + 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(edit_, 1);
    row->addWidget(buttons_);
    // Giving the widget focus puts the cursor in the line edit.
    setFocusProxy(edit_);
    connect(buttons_, &TtwkSpinButton::UpClick, this, &TUpDownEdit::StepUp);
    connect(buttons_, &TtwkSpinButton::DownClick, this, &TUpDownEdit::StepDown);
    connect(edit_, &QLineEdit::editingFinished, this, &TUpDownEdit::Left);
    // With a range of 5 .. 10 the field starts at 5.
    SetPosition(0);
}

void TUpDownEdit::SetPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    edit_->setText(QString::number(position_));
    // Clearing the modified flag means that only typing by the user marks the text as modified.
    edit_->setModified(false);
}

bool TUpDownEdit::ReadText(int& value) const {
    bool ok = false;
    // " 12 " reads as 12, while "abc" or an empty field fails and leaves value as it was.
    const int v = edit_->text().trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

void TUpDownEdit::StepUp() {
    Step(increment_);
}

void TUpDownEdit::StepDown() {
    Step(-increment_);
}

void TUpDownEdit::Step(int delta) {
    // The step starts from what the field holds, as long as it is a number.
    int from = position_;
    ReadText(from);
    SetPosition(
        int(std::clamp<long long>(static_cast<long long>(from) + delta, minimum_, maximum_)));
    emit Stepped();
}

bool TUpDownEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up && key->modifiers() == Qt::NoModifier) {
            StepUp();
            return true;
        }
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            StepDown();
            return true;
        }
    }
    // Every other event goes on to the line edit unchanged.
    return QWidget::eventFilter(watched, event);
}
