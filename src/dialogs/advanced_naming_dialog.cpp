/*
 * A dialog that edits a copy of the model's advanced name fields through kAdvancedRows
 * check-and-edit rows. Checking a row updates its field in fields_ and redraws every row; typing
 * changes the field only while it is checked. OK asks the model to apply fields_; the dialog
 * closes only if that succeeds and otherwise redraws and stays open. The destructor cuts the
 * children's connections first, so the rows' handlers never reach a half-destroyed form.
 */
#include "dialogs/advanced_naming_dialog.h"

#include "dialogs/dialog_help.h"
#include "dialogs/dialog_teardown.h"
#include "dialogs/name_field_row.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TAdvancedNamingForm::TAdvancedNamingForm(TNamingModel& model, QWidget* parent)
    : QDialog(parent), model_(model), fields_(model.AdvancedFields()) {
    setObjectName(QStringLiteral("AdvancedNamingForm"));
    setWindowTitle(QStringLiteral("Advanced Naming"));
    auto* group = new QGroupBox(QStringLiteral(" Naming "), this);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    for (int row = 0; row < kAdvancedRows; ++row) {
        rows_.push_back(std::make_unique<TNameFieldRow>(group, grid, row, fields_[size_t(row)],
                                                        QStringLiteral("CheckBox%1").arg(row + 1),
                                                        QStringLiteral("ed%1").arg(row + 1)));
        TNameFieldRow& r = *rows_.back();
        // Nothing is written while the form is open.
        r.OnChecked(this, [this, row](bool on) {
            CheckNameField(fields_[size_t(row)], on);
            // A toggle can change more than its own row, so every row is redrawn.
            Refresh();
        });
        r.OnEdited(this, [this, row](const std::string& text) {
            // Edits made while the row is unchecked are dropped.
            if (fields_[size_t(row)].Checked)
                EditNameField(fields_[size_t(row)], text);
        });
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    AddHelpButton(buttons, this, QStringLiteral("index.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TAdvancedNamingForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(307, 298);
    Refresh();
}

TAdvancedNamingForm::~TAdvancedNamingForm() {
    // Must run before the child widgets are destroyed; their signals would otherwise call the
    // lambdas above on a dying form.
    DisconnectDescendants(this);
}

void TAdvancedNamingForm::Refresh() {
    for (int row = 0; row < kAdvancedRows; ++row)
        rows_[size_t(row)]->Show(fields_[size_t(row)], true);
}

void TAdvancedNamingForm::accept() {
    // On failure the dialog stays open and redraws from fields_, so the user can correct the
    // entries.
    if (model_.ApplyAdvanced(fields_))
        QDialog::accept();
    else
        Refresh();
}
