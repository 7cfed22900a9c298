/*
 * Implements the number box: a line edit with an arrow pair beside it that keeps a whole number
 * within a range, plus the parser that it and its owners use. The widget watches its own edit for
 * focus changes. Entering remembers the number shown. Leaving, or Commit, parses the text, falls
 * back to the remembered number, clamps it, rewrites the text and then emits Left. Arrow clicks go
 * through Step. position_ is the arrows' number, and the text can differ from it until Commit or
 * SetValue brings the two together.
 */
#include "dialogs/options_number_edit.h"

#include "controls/spin_button.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

bool ParseWholeNumber(const QString& text, int& value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only the first character may be a sign, so "3-" and "+-3" are refused, and blanks inside
        // the text such as "1 2" fail as non-digits.
        const bool sign = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'));
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    bool ok = false;
    // Long digit strings stay numbers: they are held to the range later.
    const qlonglong v = t.toLongLong(&ok);
    // When the checked text does not convert to a long long, its leading sign alone picks the end:
    // "-99999999999999999999" gives INT32_MIN, which the callers' clamp then moves to the range's
    // lower end.
    if (!ok) {
        value = t.startsWith(QLatin1Char('-')) ? INT32_MIN : INT32_MAX;
        return true;
    }
    // Fits a long long but not an int: "5000000000" becomes INT32_MAX.
    value = int(std::clamp<qlonglong>(v, INT32_MIN, INT32_MAX));
    return true;
}

TNumberEdit::TNumberEdit(int minimum, int maximum, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), arrows_(new TtwkSpinButton(this)),
      minimum_(minimum), maximum_(maximum), position_(minimum) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(arrows_);
    arrows_->setFixedWidth(TtwkSpinButton::kMinWidth + 2);
    arrows_->SetFocusControl(edit_);
    // Focusing the widget focuses the edit, so tab order and setFocus reach the text.
    setFocusProxy(edit_);
    // This filter is how entering and leaving the box are seen.
    edit_->installEventFilter(this);
    connect(arrows_, &TtwkSpinButton::UpClick, this, [this] { Step(1); });
    connect(arrows_, &TtwkSpinButton::DownClick, this, [this] { Step(-1); });
    SetValue(minimum);
}

void TNumberEdit::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A reversed range collapses to its minimum: SetRange(10, 5) gives 10..10.
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

void TNumberEdit::SetPosition(int value) {
    position_ = std::clamp(value, minimum_, maximum_);
}

void TNumberEdit::SetValue(int value) {
    SetPosition(value);
    edit_->setText(QString::number(position_));
}

int TNumberEdit::Value() const {
    int v = 0;
    // Text that is not a number gives the position, so Value still returns a number between
    // entering and Commit.
    return ParseWholeNumber(edit_->text(), v) ? std::clamp(v, minimum_, maximum_) : position_;
}

QString TNumberEdit::Text() const {
    return edit_->text();
}

void TNumberEdit::SetText(const QString& text) {
    edit_->setText(text);
}

void TNumberEdit::Commit() {
    if (wholeNumberRules_) {
        int v = 0;
        if (!ParseWholeNumber(edit_->text(), v))
            v = remembered_;
        SetValue(v);
    }
    emit Left();
}

void TNumberEdit::Step(int delta) {
    int from = position_;
    if (wholeNumberRules_) {
        // The arrows count on from the number in the box when it holds one.
        int shown = 0;
        if (ParseWholeNumber(edit_->text(), shown))
            from = std::clamp(shown, minimum_, maximum_);
        SetValue(from + delta);
    }
    // Emitted with the rules off too, and then the position is left to the owner.
    emit Stepped(delta);
}

bool TNumberEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn) {
            int v = 0;
            remembered_ = ParseWholeNumber(edit_->text(), v) ? v : position_;
            emit Entered();
        } else if (event->type() == QEvent::FocusOut) {
            // Another window coming forward, a pop-up or the dialog closing
            // does not leave the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Any other reason, such as Tab or a mouse click elsewhere, commits.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Commit();
        }
    }
    // The event is never consumed, so the edit still handles its focus changes.
    return QWidget::eventFilter(watched, event);
}
