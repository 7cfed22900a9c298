/*
 * Builds the overview settings dialog from the running settings. On OK it writes the caption type,
 * the mapping offset and the smoothing flag into the running settings, and also into the settings
 * store under the overview window's key. The caption radio buttons carry ids in display order, and
 * two of those ids differ from the stored values, so a static mapping translates between them in
 * both directions. Cancel writes nothing.
 */
#include "dialogs/overview_settings_dialog.h"

#include "dialogs/dialog_help.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int TOverviewSettingsForm::CaptionItemOfSetting(int setting) {
    // Swaps 3 and 4 and keeps 0..2. Any other value, negatives included, selects item 5 "None".
    // For example, a stored 3 checks item 4 "Microsoft Mappings".
    switch (setting) {
    case 0:
    case 1:
    case 2:
        return setting;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return 5;
    }
}

int TOverviewSettingsForm::CaptionSettingOfItem(int item) {
    // Applying the mapping twice gives 0..4 back. A stored value outside 0..5 becomes item 5 and
    // is then written back as 5.
    return CaptionItemOfSetting(item); // the mapping is its own inverse
}

TOverviewSettingsForm::TOverviewSettingsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OverviewSettingsForm"));
    setWindowTitle(QStringLiteral("Overview settings"));

    auto* captionBox = new QGroupBox(QStringLiteral(" Caption  "), this);
    auto* captionGrid = new QGridLayout(captionBox);
    rgGlyphCaptionType_ = new QButtonGroup(this);
    rgGlyphCaptionType_->setObjectName(QStringLiteral("rgGlyphCaptionType"));
    const char* captions[6] = {"Postscript name", "Apple mappings",     "Mac mappings",
                               "ISO mappings",    "Microsoft Mappings", "None"};
    // Two columns, filled top to bottom.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), captionBox);
        // Each button's id equals its index, which is what checkedId returns in accept.
        rgGlyphCaptionType_->addButton(b, i);
        captionGrid->addWidget(b, i % 3, i / 3);
    }

    auto* offsetBox = new QGroupBox(QStringLiteral(" Mapping offset "), this);
    auto* offsetLayout = new QVBoxLayout(offsetBox);
    rgGlytphOffsetType_ = new QButtonGroup(this);
    rgGlytphOffsetType_->setObjectName(QStringLiteral("rgGlytphOffsetType"));
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(
            i == 0 ? QStringLiteral("Decimal") : QStringLiteral("Hexadecimal"), offsetBox);
        rgGlytphOffsetType_->addButton(b, i);
        offsetLayout->addWidget(b);
    }

    cbSmoothGlyphs_ = new QCheckBox(QStringLiteral("Smooth glyphs"), this);
    cbSmoothGlyphs_->setObjectName(QStringLiteral("cbSmoothGlyphs"));

    const qlr::Settings& s = qlr::CurrentSettings();
    cbSmoothGlyphs_->setChecked(s.SmoothGlyphs);
    // CaptionItemOfSetting always returns 0..5, and each of those has a button, so button() is not
    // null here. The offset value is not mapped, so a stored value other than 0 or 1 leaves no
    // offset button checked.
    rgGlyphCaptionType_->button(CaptionItemOfSetting(s.GlyphCaptionType))->setChecked(true);
    if (QAbstractButton* b = rgGlytphOffsetType_->button(s.GlytphOffsetType))
        b->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    AddHelpButton(buttons, this, QStringLiteral("overview.html"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionBox);
    layout->addWidget(offsetBox);
    layout->addWidget(cbSmoothGlyphs_);
    layout->addWidget(buttons);
}

void TOverviewSettingsForm::accept() {
    qlr::Settings& s = qlr::CurrentSettings();
    qlr::SettingsStore& store = qlr::CurrentSettingsStore();
    // checkedId is -1 when no button of the group is checked, and then the stored value is left as
    // it was.
    if (const int item = rgGlyphCaptionType_->checkedId(); item >= 0) {
        s.GlyphCaptionType = CaptionSettingOfItem(item);
        store.WriteSettingInt(qlr::SettingKeys::OverviewWindow, "GlyphCaptionType",
                              s.GlyphCaptionType);
    }
    // This can be -1 when the stored offset matched no button and the user picked none.
    if (const int offset = rgGlytphOffsetType_->checkedId(); offset >= 0) {
        s.GlytphOffsetType = offset;
        store.WriteSettingInt(qlr::SettingKeys::OverviewWindow, "GlytphOffsetType",
                              s.GlytphOffsetType);
    }
    s.SmoothGlyphs = cbSmoothGlyphs_->isChecked();
    // Stored as 1 or 0, and written on every OK even when it did not change.
    store.WriteSettingInt(qlr::SettingKeys::OverviewWindow, "SmoothGlyphs", s.SmoothGlyphs ? 1 : 0);
    // The base accept closes the dialog only after all three values are written.
    QDialog::accept();
}
