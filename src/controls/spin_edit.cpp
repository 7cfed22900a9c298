/*
 * A real-valued edit with bounds, decimals and a whole-number step, built on the hiding edit and
 * an embedded spinner. Every text change goes through TextChanged, which puts back the last good
 * value whenever the text does not parse. Value() reads and normalises the text and updates
 * lastValue_, which is the fallback everywhere. Keys are filtered before QLineEdit sees them:
 * arrows step, Enter goes to a dialog's default button or beeps, and only digits, signs and the
 * point may be typed. Paste and cut, by key, menu or middle button, are allowed only while the
 * editor is enabled and writable.
 */
#include "controls/spin_edit.h"

#include "controls/spin_button.h"
#include "platform/number_text.h"
#include "platform/user_messages.h"

#include <QContextMenuEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Numbers are written and read with "." whatever the locale (platform/number_text.h).
constexpr QChar kDecimalPoint = QLatin1Char('.');

bool IsRefusedCharacter(QChar c, bool editorEnabled) {
    // With the editor off, Backspace and every printable character are refused, so only navigation
    // and control keys get through.
    if (!editorEnabled)
        return c == QLatin1Char('\b') || c.isPrint();
    // Signs may be typed anywhere; a misplaced one leaves text that does not parse, which
    // TextChanged replaces.
    if (c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit() || c == kDecimalPoint)
        return false;
    return c.isPrint();
}

// Enter belongs to the default button of a dialog, which QDialog clicks when
// the edit passes the key on; elsewhere (a tool window) nothing takes it.
bool DefaultButtonTakesEnter(const QWidget* edit) {
    // window() is the top-level widget, so an edit nested in a dialog's group boxes still finds
    // it.
    const auto* dialog = qobject_cast<const QDialog*>(edit->window());
    if (!dialog)
        return false;
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QPushButton* b) { return b->isDefault() && b->isVisible(); });
}

// A whole-number step in double arithmetic: exact up to 2^53, where every
// double is already whole, and never beyond the finite range.
double Stepped(double whole, double step) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Clamping to the largest finite double keeps a step at the extremes from giving an infinity.
    return std::clamp(whole + step, -kMax, kMax);
}

void Beep() {
    qlr::Messages().Beep();
}

} // namespace

TtwkExtendedSpinEdit::TtwkExtendedSpinEdit(QWidget* parent) : TtwkExtendedCustomEdit(parent) {
    button_ = new TtwkSpinButton(this);
    button_->setObjectName(QStringLiteral("SpinButton"));
    button_->resize(15, 17);
    button_->SetFocusControl(this);
    button_->setCursor(Qt::ArrowCursor);
    connect(button_, &TtwkSpinButton::UpClick, this, &TtwkExtendedSpinEdit::UpClick);
    connect(button_, &TtwkSpinButton::DownClick, this, &TtwkExtendedSpinEdit::DownClick);
    // The text is set quietly, so TextChanged does not run while the object is still being built;
    // both the shown and the saved text start at "0".
    SetTextQuietly(QStringLiteral("0"));
    SetSavedText(QStringLiteral("0"));
    PlaceButton();
}

std::optional<double> TtwkExtendedSpinEdit::Parse(const QString& text) {
    return qlr::ParseNumber(text.toStdString());
}

double TtwkExtendedSpinEdit::Clamp(double x) const {
    // Equal bounds mean no bounds: with the default 0 and 0, every value passes unchanged.
    if (minValue_ == maxValue_)
        return x;
    if (x < minValue_)
        return minValue_;
    if (x > maxValue_)
        return maxValue_;
    return x;
}

QString TtwkExtendedSpinEdit::Format(double x) const {
    // The shown text is always clamped, so min 0, max 10 and value 12 with 2 digits shows "10.00".
    return QString::fromStdString(qlr::FormatNumber(Clamp(x), digits_));
}

void TtwkExtendedSpinEdit::SetValue(double v) {
    lastValue_ = v;
    // lastValue_ keeps v unclamped; only the text is clamped by Format.
    setText(Format(v));
}

double TtwkExtendedSpinEdit::Value() {
    // While disabled the visible text may be blank, so the value is read from the saved text, or
    // else lastValue_ is rewritten.
    if (!isEnabled()) {
        if (const auto parsed = Parse(SavedText()))
            return *parsed;
        SetValue(lastValue_);
        return lastValue_;
    }
    // An empty field reads as 0 but leaves lastValue_ as it was.
    if (text().isEmpty())
        return 0;
    double result = lastValue_;
    if (const auto parsed = Parse(text())) {
        lastValue_ = *parsed;
        result = *parsed;
    } else {
        // Text that does not parse is replaced by the last good value, which is also returned.
        SetValue(lastValue_);
    }
    if (!(allowEmpty_ && text().isEmpty()))
        setText(Format(result));
    return result;
}

void TtwkExtendedSpinEdit::SetDigits(int digits) {
    // Digits are held between 0 and 18; the text is reformatted at once.
    digits_ = std::clamp(digits, 0, 18);
    Reformat();
}

void TtwkExtendedSpinEdit::SetAllowEmpty(bool on) {
    allowEmpty_ = on;
    if (!on)
        Reformat();
}

void TtwkExtendedSpinEdit::Reformat() {
    // An allowed empty field stays empty; anything else is reformatted from its parsed value or,
    // if that fails, from lastValue_.
    if (allowEmpty_ && text().isEmpty())
        return;
    const auto parsed = Parse(text());
    setText(Format(parsed ? *parsed : lastValue_));
}

void TtwkExtendedSpinEdit::TextChanged() {
    // Either the edit is enabled, or it is disabled and keeps its text; in both cases the text is
    // checked as a number.
    if (isEnabled() || !ClearTextWhileDisabled()) {
        if (text().isEmpty() && allowEmpty_)
            return;
        // Rewritten quietly, so the replacement does not trigger another check.
        if (!Parse(text()))
            SetTextQuietly(Format(lastValue_));
        return;
    }
    // Disabled and hiding: text set from code is saved for the next enable and the field is
    // blanked again.
    if (!text().isEmpty()) {
        SetSavedText(text());
        SetTextQuietly(QString());
    }
}

void TtwkExtendedSpinEdit::UpClick() {
    if (isReadOnly()) {
        Beep();
        return;
    }
    // Flooring first makes the step land on a whole number: 2.5 goes up to 3, and 2 goes up to 3
    // with increment 1.
    SetValue(Stepped(std::floor(Value()), double(increment_)));
}

void TtwkExtendedSpinEdit::DownClick() {
    if (isReadOnly()) {
        Beep();
        return;
    }
    // Ceiling first mirrors UpClick: 2.5 goes down to 2, and 3 goes down to 2.
    SetValue(Stepped(std::ceil(Value()), -double(increment_)));
}

void TtwkExtendedSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Arrow keys step even while the edit is read-only; UpClick and DownClick beep then.
    if (event->key() == Qt::Key_Up) {
        UpClick();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        DownClick();
        return;
    }
    // Paste and cut are tested before the character filter because their text is not typed
    // character by character.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        if (PasteAllowed())
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (DefaultButtonTakesEnter(this)) {
            // QLineEdit ignores Enter, so the key reaches the dialog, which clicks its default
            // button.
            QLineEdit::keyPressEvent(event); // passed on to the dialog
        } else {
            Beep();
            // Accepted so that a parent window does not act on the Enter.
            event->accept();
        }
        return;
    }
    if (event->key() == Qt::Key_Backspace && !editorEnabled_) {
        Beep();
        return;
    }
    const QString typed = event->text();
    // Keys with Ctrl are left to QLineEdit, so shortcuts such as select-all still work.
    if (!typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        // A keypad's decimal key gives "," in many layouts: it types the point.
        if (typed == QLatin1String(",") && editorEnabled_) {
            insert(QString(kDecimalPoint));
            return;
        }
        for (QChar c : typed) {
            if (IsRefusedCharacter(c, editorEnabled_)) {
                Beep();
                return;
            }
        }
    }
    // Keys that pass every test reach QLineEdit; TextChanged then rejects any resulting text that
    // does not parse.
    QLineEdit::keyPressEvent(event);
}

void TtwkExtendedSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (!PasteAllowed()) {
        for (QAction* a : menu->actions()) {
            const QString name = a->objectName();
            // The standard menu's actions are matched by these object names; all other entries
            // keep their state.
            if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut"))
                a->setEnabled(false);
        }
    }
    menu->exec(event->globalPos());
    // The menu comes from createStandardContextMenu and is deleted here after exec returns.
    delete menu;
}

void TtwkExtendedSpinEdit::mousePressEvent(QMouseEvent* event) {
    // The X11 selection paste (middle button) is a paste like any other.
    if (event->button() == Qt::MiddleButton && !PasteAllowed())
        return;
    TtwkExtendedCustomEdit::mousePressEvent(event);
}

void TtwkExtendedSpinEdit::focusInEvent(QFocusEvent* event) {
    TtwkExtendedCustomEdit::focusInEvent(event);
    // Focus by Tab or by code selects all so typing replaces the value; a mouse click keeps the
    // caret where it landed.
    if (autoSelect_ && event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TtwkExtendedSpinEdit::focusOutEvent(QFocusEvent* event) {
    TtwkExtendedCustomEdit::focusOutEvent(event);
    // An empty field that may not stay empty gets the last good value back before it is read.
    if (text().isEmpty() && !allowEmpty_)
        SetValue(lastValue_);
    const double v = Value();
    // Value() has already shown the clamped text; a value out of range is passed through SetValue
    // again.
    if (Clamp(v) != v)
        SetValue(v);
}

void TtwkExtendedSpinEdit::resizeEvent(QResizeEvent* event) {
    TtwkExtendedCustomEdit::resizeEvent(event);
    PlaceButton();
}

void TtwkExtendedSpinEdit::PlaceButton() {
    const int bw = std::max(button_->width(), TtwkSpinButton::kMinWidth);
    if (hasFrame())
        button_->setGeometry(width() - bw - 5 + 3, 2, bw, std::max(height() - 4, 1));
    else
        button_->setGeometry(width() - bw, 1, bw, std::max(height() - 3, 1));
    // The right text margin makes the text stop short of the buttons instead of running under
    // them.
    setTextMargins(0, 0, bw + 2, 0);
}
