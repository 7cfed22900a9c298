#pragma once

#include "dialogs/metrics_fields.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qlr {
class TFTfont;
}

// "Metrics": the editable fields of the OS/2 table on three pages, with the
// Unicode and code page ranges edited on working copies. OK checks every
// field, then writes them into the table; the caller records the change.
class TFontMetricsForm : public QDialog {
    Q_OBJECT
public:
    // The font must have an OS/2 table.
    explicit TFontMetricsForm(qlr::TFTfont& font, QWidget* parent = nullptr);

    TMetricsFields Fields() const;
    const TMetricsFields& Original() const { return original_; }
    QTabWidget* Pages() const { return pages_; }

    void OkClicked();
    // The two "Edit..." buttons: the range dialogs on the working copies.
    void EditUnicodeRanges();
    void EditCodePageRanges();

private:
    void BuildGeneralPage();
    void BuildClassificationPage();
    void BuildWindowsPage();
    QSpinBox* NumberField(QWidget* parent, TOs2Number field);
    void FillSubclasses(int familyClass, int subclass);
    void ShowRanges();
    void AvailableClicked();
    void ShowVendorName();

    qlr::TFTfont& font_;
    TMetricsFields original_;
    std::array<uint32_t, 4> unicodeRanges_{};
    std::array<uint32_t, 2> codePageRanges_{};
    QTabWidget* pages_ = nullptr;
    QSpinBox* numbers_[kOs2NumberCount] = {};
    QComboBox *weight_ = nullptr, *width_ = nullptr, *embedding_ = nullptr;
    QComboBox* vendor_ = nullptr;
    QLabel* vendorName_ = nullptr;
    QComboBox* panose_[10] = {};
    QComboBox *familyClass_ = nullptr, *familySubclass_ = nullptr;
    QCheckBox* selection_[TMetricsFields::kSelectionBoxes] = {};
    QLabel* unicodeLabels_[4] = {};
    QLabel* codePageLabels_[2] = {};
    QCheckBox* available_ = nullptr;
    QPushButton* editCodePages_ = nullptr;
};

// General > Metrics: the dialog on the font's OS/2 table; OK records one
// undoable step "Metrics". A font without an OS/2 table it can edit gets a
// warning instead. True when the font changed.
bool ShowMetricsDialog(QWidget* parent, qlr::TFTfont& font);
