/*
 * A single-line edit that paints its background from one of two remembered colours by its enabled
 * state, and can hide its text while disabled. Text changes reach the virtual TextChanged through
 * a guarded slot, and SetTextQuietly lets TextChanged and the enable logic rewrite the text
 * without re-entering it. changeEvent sees only real enabled flips and hands them to
 * OnEnabledChanged. OnEnabledChanged recolours, stashes the shown text in savedText_ on disabling,
 * and puts it back on enabling.
 */
#include "controls/extended_edit.h"

#include <QEvent>
#include <QPalette>

TtwkExtendedCustomEdit::TtwkExtendedCustomEdit(QWidget* parent) : QLineEdit(parent) {
    // The starting colours come from the palette: the normal Base for enabled and the Button
    // colour for disabled.
    colorEnabled_ = palette().color(QPalette::Active, QPalette::Base);
    colorDisabled_ = palette().color(QPalette::Active, QPalette::Button);
    savedText_ = text();
    wasEnabled_ = isEnabled();
    connect(this, &QLineEdit::textChanged, this, [this] {
        // An override of TextChanged may call setText, which fires textChanged again; the flag
        // stops that nested call.
        if (inTextChange_)
            return;
        inTextChange_ = true;
        TextChanged();
        inTextChange_ = false;
    });
    ApplyColor();
}

void TtwkExtendedCustomEdit::SetColorEnabled(const QColor& c) {
    colorEnabled_ = c;
    ApplyColor();
}

void TtwkExtendedCustomEdit::SetColorDisabled(const QColor& c) {
    colorDisabled_ = c;
    ApplyColor();
}

void TtwkExtendedCustomEdit::SetColor(const QColor& c) {
    if (isEnabled())
        SetColorEnabled(c);
    else
        SetColorDisabled(c);
}

void TtwkExtendedCustomEdit::SetClearTextWhileDisabled(bool on) {
    if (clearTextWhileDisabled_ == on)
        return;
    clearTextWhileDisabled_ = on;
    // While enabled the flag only takes effect at the next disable, so the text is left alone.
    if (isEnabled())
        return;
    if (on) {
        if (!text().isEmpty())
            savedText_ = text();
        SetTextQuietly(QString());
    } else {
        SetTextQuietly(savedText_);
    }
}

void TtwkExtendedCustomEdit::SetTextQuietly(const QString& text) {
    // The previous flag is put back, not cleared, so a call from inside TextChanged keeps the
    // guard up until that call ends.
    const bool was = inTextChange_;
    inTextChange_ = true;
    setText(text);
    inTextChange_ = was;
}

void TtwkExtendedCustomEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // An EnabledChange can arrive without a flip of isEnabled(), for instance when a parent
    // changes; wasEnabled_ filters those out.
    if (event->type() == QEvent::EnabledChange && wasEnabled_ != isEnabled()) {
        wasEnabled_ = isEnabled();
        OnEnabledChanged();
    }
}

void TtwkExtendedCustomEdit::OnEnabledChanged() {
    ApplyColor();
    if (isEnabled()) {
        if (clearTextWhileDisabled_ && !savedText_.isEmpty())
            SetTextQuietly(savedText_);
        // Cleared whether or not it was shown, so a stale text is never restored by a later
        // disable/enable cycle.
        savedText_.clear();
    } else {
        if (!text().isEmpty())
            savedText_ = text();
        if (clearTextWhileDisabled_)
            SetTextQuietly(QString());
    }
}

void TtwkExtendedCustomEdit::ApplyColor() {
    QPalette p = palette();
    const QColor c = isEnabled() ? colorEnabled_ : colorDisabled_;
    // Base is set in all three colour groups, so the colour holds whether the window is active,
    // inactive or the edit disabled.
    p.setColor(QPalette::Active, QPalette::Base, c);
    p.setColor(QPalette::Inactive, QPalette::Base, c);
    p.setColor(QPalette::Disabled, QPalette::Base, c);
    setPalette(p);
}

void TtwkExtendedCustomEdit::TextChanged() {}

void TtwkExtendedEdit::TextChanged() {
    // Text set from code while hidden goes to the saved text and the field is cleared again, so it
    // shows on the next enable.
    if (!isEnabled() && ClearTextWhileDisabled() && !text().isEmpty()) {
        SetSavedText(text());
        SetTextQuietly(QString());
    }
}
