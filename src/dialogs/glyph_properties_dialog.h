#pragma once

#include "dialogs/glyph_properties_model.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TtwkExtendedSpinEdit;

// "Properties [name]": a glyph's name, kind, metrics and box (page "General")
// and the codes every cmap subtable maps to it (page "Mapping"). OK keeps
// every change as one undoable step "Glyph Properties"; Cancel, Escape and
// closing the window leave the font as it was.
class TGlyphPropertiesForm : public QDialog {
    Q_OBJECT
public:
    // glyph is 0-based.
    TGlyphPropertiesForm(qlr::TFTfont& font, int glyph, QWidget* parent = nullptr);
    ~TGlyphPropertiesForm() override;

    TGlyphPropertiesModel& Model() { return model_; }
    bool FontChanged() const { return fontChanged_; }

    QTabWidget* Pages() const { return pages_; }
    QComboBox* NameBox() const { return cbGlyphName_; }
    QLabel* TypeLabel() const { return lblGlyphType_; }
    QLabel* CountLabel() const { return lbNumberofcontours_; }
    TtwkExtendedSpinEdit* LeftSideBearingEdit() const { return seLeftSideBearing_; }
    TtwkExtendedSpinEdit* AdvanceWidthEdit() const { return seAdvanceWidth_; }
    // xMin, yMin, xMax, yMax.
    QLabel* BoxLabel(int edge) const { return box_[edge]; }
    QGroupBox* PropertiesGroup() const { return propertiesGroup_; }
    QGroupBox* TablesGroup() const { return tablesGroup_; }
    QGroupBox* MappingsGroup() const { return mappingsGroup_; }
    QListWidget* Subtables() const { return listBox1_; }
    QListWidget* Mappings() const { return listBox2_; }
    QLineEdit* CodeEdit() const { return edCode_; }
    QPushButton* AddButton() const { return bitBtn1_; }
    QPushButton* DeleteButton() const { return bitBtn2_; }
    QLabel* ReadOnlyNote() const { return readOnly_; }

    // Leaving the name box: the text becomes the glyph's name.
    TNameStoreResult StorePendingName();
    void SubtableChosen(int subtable);
    void AddClicked();
    void DeleteClicked();

    void accept() override;
    void reject() override;

private:
    void ShowName();
    void FillMappings(int line);

    TGlyphPropertiesModel model_;
    bool fontChanged_ = false;
    bool storing_ = false;

    QTabWidget* pages_ = nullptr;
    QGroupBox* propertiesGroup_ = nullptr;
    QComboBox* cbGlyphName_ = nullptr;
    QLabel* lblGlyphType_ = nullptr;
    QLabel* lbNumberofcontours_ = nullptr;
    TtwkExtendedSpinEdit* seLeftSideBearing_ = nullptr;
    TtwkExtendedSpinEdit* seAdvanceWidth_ = nullptr;
    QLabel* box_[4] = {};
    QGroupBox* tablesGroup_ = nullptr;
    QGroupBox* mappingsGroup_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QListWidget* listBox2_ = nullptr;
    QLineEdit* edCode_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QLabel* readOnly_ = nullptr;
};

// The overview's "&Properties..." on a glyph (0-based). True when OK changed
// the font (one undo step "Glyph Properties", font marked modified).
bool ShowGlyphPropertiesDialog(QWidget* parent, qlr::TFTfont& font, int glyph);
