/*
 * Builds the Insert dialog: a count of empty glyphs and one of four places to put them. Mode
 * numbers run from 1 to 4 and map to modes_[mode-1]. Choosing a per-selection mode lowers the
 * count's maximum, so the count times the selected glyphs stays within kMaxCount. Callers read
 * Mode and Count after exec.
 */
#include "dialogs/insert_dialog.h"

#include "dialogs/dialog_help.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormInsert::TFormInsert(int selectedCount, QWidget* parent)
    : QDialog(parent), selectedCount_(selectedCount) {
    setObjectName(QStringLiteral("FormInsert"));
    setWindowTitle(QStringLiteral("Insert"));
    auto* group = new QGroupBox(QStringLiteral(" Glyph insert options "), this);
    counter_ = new QSpinBox(group);
    counter_->setObjectName(QStringLiteral("udCounter"));
    counter_->setRange(1, kMaxCount);
    counter_->setValue(1);
    // A number typed beyond the range moves to its end; anything else keeps the previous count.
    counter_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    if (auto* edit = counter_->findChild<QLineEdit*>())
        edit->setObjectName(QStringLiteral("Edit1"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Insert"), group));
    countRow->addWidget(counter_);
    countRow->addWidget(new QLabel(QStringLiteral("Glyph(s)"), group));
    countRow->addStretch(1);

    const char* captions[4] = {"At top", "After last glyph", "Before each selected glyph",
                               "After each selected glyph"};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        modes_[i] = new QRadioButton(QString::fromLatin1(captions[i]), group);
        modes_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Laid out two by two: column 0 holds the places that ignore the selection, and column 1
        // the per-selection ones.
        grid->addWidget(modes_[i], i % 2, i / 2);
        connect(modes_[i], &QRadioButton::clicked, this, &TFormInsert::ModeChosen);
    }
    modes_[1]->setChecked(true);
    // The per-selection modes need 1 to 255 selected glyphs; outside that range they stay
    // disabled.
    const bool perSelection = selectedCount_ >= 1 && selectedCount_ <= 255;
    modes_[2]->setEnabled(perSelection);
    modes_[3]->setEnabled(perSelection);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(countRow);
    groupLayout->addLayout(grid);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("glyph-commands.html"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    buttons->button(QDialogButtonBox::Ok)->setFocus();
}

QRadioButton* TFormInsert::ModeButton(int mode) const {
    return mode >= 1 && mode <= 4 ? modes_[mode - 1] : nullptr;
}

int TFormInsert::Mode() const {
    for (int i = 0; i < 4; ++i)
        if (modes_[i]->isChecked())
            return i + 1;
    // The fallback when no button is checked.
    return 2;
}

void TFormInsert::SetMode(int mode) {
    // Out-of-range or disabled modes are ignored. setChecked emits no clicked signal, so
    // ModeChosen is called here by hand.
    if (QRadioButton* b = ModeButton(mode); b && b->isEnabled()) {
        b->setChecked(true);
        ModeChosen();
    }
}

int TFormInsert::Count() const {
    // Commits typed text first, so a value not yet confirmed counts.
    counter_->interpretText();
    return counter_->value();
}

void TFormInsert::ModeChosen() {
    // Inserting before or after each selected glyph may add at most 256 glyphs in all.
    const int mode = Mode();
    // Example: 10 glyphs selected in mode 3 give 256/10 = 25, so at most 250 glyphs in all, and
    // setMaximum pulls a larger current count down to 25. Modes 1 and 2 restore 256.
    const int maximum =
        (mode == 3 || mode == 4) && selectedCount_ > 0 ? kMaxCount / selectedCount_ : kMaxCount;
    counter_->setMaximum(maximum);
    counter_->setFocus();
}
