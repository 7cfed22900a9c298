/*
 * Builds one row of a name-editing grid, a check box above its edit field, and keeps both controls
 * in step with a TNameField. Show is called on each refresh; OnChecked, OnEdited and OnLeft
 * connect the owner's handlers, and each connection ends when the owner is destroyed.
 */
#include "dialogs/name_field_row.h"

#include "controls/extended_edit.h"
#include "dialogs/name_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPalette>

TNameFieldRow::TNameFieldRow(QWidget* parent, QGridLayout* grid, int row, const TNameField& field,
                             const QString& boxName, const QString& editName) {
    box_ = new QCheckBox(QString::fromUtf8(field.Caption), parent);
    box_->setObjectName(boxName);
    edit_ = new TtwkExtendedEdit(parent);
    edit_->setObjectName(editName);
    edit_->SetColorEnabled(parent->palette().color(QPalette::Active, QPalette::Base));
    edit_->SetColorDisabled(parent->palette().color(QPalette::Active, QPalette::Button));
    edit_->SetClearTextWhileDisabled(false);
    // Each logical row takes two grid rows, the box at 2 * row and the edit at 2 * row + 1.
    grid->addWidget(box_, 2 * row, 0);
    grid->addWidget(edit_, 2 * row + 1, 0);
}

void TNameFieldRow::Show(const TNameField& field, bool editable) {
    box_->setChecked(field.Checked);
    // The box needs both the field's own permission and an editable font; the edit additionally
    // needs the box checked.
    box_->setEnabled(field.BoxEnabled && editable);
    const QString shown = QString::fromStdString(field.Shown());
    // The limit holds for new text; a longer name as read is shown whole.
    const int limit = field.MaxLength > 0 ? int(field.MaxLength) : 32767;
    edit_->setMaxLength(std::max(limit, int(shown.size())));
    // Comparing first avoids setText, which would move the cursor while the user is typing.
    if (edit_->text() != shown)
        edit_->setText(shown);
    edit_->setEnabled(field.Checked && editable);
}

void TNameFieldRow::OnChecked(QObject* owner, std::function<void(bool)> handler) {
    QObject::connect(box_, &QCheckBox::clicked, owner, std::move(handler));
}

void TNameFieldRow::OnEdited(QObject* owner, std::function<void(const std::string&)> handler) {
    // textEdited fires only for user edits, not for setText in Show, so refreshes do not loop back
    // into the handler.
    QObject::connect(
        edit_, &QLineEdit::textEdited, owner,
        [handler = std::move(handler)](const QString& t) { handler(t.toStdString()); });
}

void TNameFieldRow::OnLeft(QObject* owner, std::function<void()> handler) {
    QObject::connect(edit_, &QLineEdit::editingFinished, owner, std::move(handler));
}
