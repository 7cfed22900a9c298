/*
 * A modal choice between turning an empty glyph into a simple or a composite glyph. The two radio
 * buttons share a group box parent, so they are mutually exclusive, and simple is checked at the
 * start. Choice reports the pick as 0 for simple and 1 for composite, and SetChoice presets it the
 * same way before the dialog is shown.
 */
#include "dialogs/empty_glyph_dialog.h"

#include "dialogs/dialog_help.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TEmptyGlyphForm::TEmptyGlyphForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EmptyGlyphForm"));
    setWindowTitle(QStringLiteral("Empty glyph options"));
    auto* group = new QGroupBox(QStringLiteral(" Change empty glyph into "), this);
    simple_ = new QRadioButton(QStringLiteral("Simple glyph"), group);
    simple_->setObjectName(QStringLiteral("rbSimple"));
    composite_ = new QRadioButton(QStringLiteral("Composite Glyph"), group);
    composite_->setObjectName(QStringLiteral("rbComposite"));
    // Simple is the default, so Choice returns 0 unless something changes it.
    simple_->setChecked(true);
    auto* columns = new QHBoxLayout(group);
    columns->addWidget(simple_);
    columns->addWidget(composite_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Help has nothing to show for this dialog.
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int TEmptyGlyphForm::Choice() const {
    // 1 only when composite is checked; otherwise 0.
    return composite_->isChecked() ? 1 : 0;
}

void TEmptyGlyphForm::SetChoice(int choice) {
    (choice == 1 ? composite_ : simple_)->setChecked(true);
}
