#pragma once

#include "dialogs/header_fields.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace qlr {
class TFTfont;
}

// "Header": the font-wide values of head and hhea. OK checks every field,
// then writes them into the font; the caller records the change.
class TFontHeaderForm : public QDialog {
    Q_OBJECT
public:
    explicit TFontHeaderForm(qlr::TFTfont& font, QWidget* parent = nullptr);

    // The fields as the controls hold them.
    THeaderFields Fields() const;
    const THeaderFields& Original() const { return original_; }

    // OK: names the first field that does not fit and stays open, or writes
    // the fields (dropping the device caches when units per em changed) and closes.
    void OkClicked();

private:
    void ShowDate(QDateEdit* date, QTimeEdit* time, int64_t seconds);
    int64_t PickedSeconds(const QDateEdit* date, const QTimeEdit* time, int64_t shown,
                          int64_t original) const;

    qlr::TFTfont& font_;
    THeaderFields original_;
    QSpinBox *major_ = nullptr, *minor_ = nullptr;
    QCheckBox* flags_[THeaderFields::kFlagBoxes] = {};
    QSpinBox *unitsPerEm_ = nullptr, *lowestRecPPEM_ = nullptr;
    QSpinBox *ascender_ = nullptr, *descender_ = nullptr, *lineGap_ = nullptr;
    QCheckBox *bold_ = nullptr, *italic_ = nullptr;
    QRadioButton* direction_[5] = {};
    QDateEdit *createdDate_ = nullptr, *modifiedDate_ = nullptr;
    QTimeEdit *createdTime_ = nullptr, *modifiedTime_ = nullptr;
    // The seconds the pickers showed when the dialog opened (clamped to
    // what they can show).
    int64_t createdShown_ = 0, modifiedShown_ = 0;
};

// General > Header: the dialog on the font; OK records one undoable step
// "Header". True when the font changed.
bool ShowHeaderDialog(QWidget* parent, qlr::TFTfont& font);
