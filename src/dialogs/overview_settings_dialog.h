#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;

// "Overview settings": what the overview's caption strips show.
class TOverviewSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TOverviewSettingsForm(QWidget* parent = nullptr);

    // The dialog item of a stored caption type, and back: items 3 and 4
    // ("ISO mappings", "Microsoft Mappings") are stored as 4 and 3.
    static int CaptionItemOfSetting(int setting);
    static int CaptionSettingOfItem(int item);

    QButtonGroup* CaptionGroup() const { return rgGlyphCaptionType_; }
    QButtonGroup* OffsetGroup() const { return rgGlytphOffsetType_; }
    QCheckBox* SmoothGlyphsBox() const { return cbSmoothGlyphs_; }

    void accept() override;

private:
    QButtonGroup* rgGlyphCaptionType_ = nullptr;
    QButtonGroup* rgGlytphOffsetType_ = nullptr;
    QCheckBox* cbSmoothGlyphs_ = nullptr;
};
