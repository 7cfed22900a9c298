#pragma once

#include "dialogs/gasp_model.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class TtwkExtendedSpinEdit;

namespace qlr {
class TFTfont;
}

// The behaviour boxes of both gasp dialogs: gridfitting and grayscale, and
// the two symmetric bits, which only a version 1 table has.
struct TGaspBehaviorBoxes {
    QCheckBox* Boxes[4] = {};
    void Create(QWidget* parent);
    uint16_t Bits() const;
    void Show(uint16_t behavior);
    void Enable(bool on, bool version1);
};

// "Add Gasp": the limit and behaviour of a new range.
class TAddGaspForm : public QDialog {
    Q_OBJECT
public:
    // forcedLimit: the first range of a table, whose limit is 65535.
    TAddGaspForm(bool forcedLimit, bool version1, QWidget* parent = nullptr);
    TtwkExtendedSpinEdit* LimitEdit() const { return limit_; }
    const TGaspBehaviorBoxes& Boxes() const { return boxes_; }
    uint16_t Limit() const;
    uint16_t Behavior() const { return boxes_.Bits(); }

private:
    TtwkExtendedSpinEdit* limit_ = nullptr;
    TGaspBehaviorBoxes boxes_;
};

// "Grayscale dialog": the ranges of the gasp table on a working copy; OK
// hands it to the caller, Cancel drops it.
class TGaspForm : public QDialog {
    Q_OBJECT
public:
    explicit TGaspForm(qlr::TFTfont& font, QWidget* parent = nullptr);

    TGaspModel& Model() { return model_; }
    QTreeWidget* RangeList() const { return lvGaspRanges_; }
    TtwkExtendedSpinEdit* LimitEdit() const { return limit_; }
    QPushButton* InsertButton() const { return btnAdd_; }
    QPushButton* DeleteButton() const { return btnDelete_; }
    const TGaspBehaviorBoxes& Boxes() const { return boxes_; }
    int SelectedLine() const;
    void SelectLine(int line);

    // Takes the limit typed into the field for the selected range; false
    // (after a message, the field showing the range's limit again) when
    // another range has that limit.
    bool CommitLimit();
    void InsertClicked();
    // Inserts as the add form's OK does; returns the range's line.
    int InsertRange(uint16_t limit, uint16_t behavior);
    void DeleteClicked();
    void OkClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refill(int selectLine);
    void SelectionChanged();
    void BehaviorClicked();

    TGaspModel model_;
    QTreeWidget* lvGaspRanges_ = nullptr;
    QPushButton *btnAdd_ = nullptr, *btnDelete_ = nullptr;
    TtwkExtendedSpinEdit* limit_ = nullptr;
    TGaspBehaviorBoxes boxes_;
    bool showing_ = false;
    bool committing_ = false;
};

// General > Grayscale: the dialog on the font's gasp table; OK records one
// undoable step "Grayscale". True when the font changed.
bool ShowGaspDialog(QWidget* parent, qlr::TFTfont& font);
