#pragma once

#include "dialogs/kerning_model.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;
class TKerningPairList;
class TtwkExtendedSpinEdit;

namespace qlr {
class TFTfont;
}

// The preview boxes both kerning dialogs show: the left and the right glyph
// each in its own box, and the two set together at their kerned distance.
class TKerningPreviews : public QObject {
    Q_OBJECT
public:
    TKerningPreviews(const qlr::TFTfont& font, const TKerningModel& model, QWidget* parent);
    QGroupBox* LeftBox() const { return left_; }
    QGroupBox* RightBox() const { return right_; }
    QGroupBox* PairBox() const { return pair_; }
    void Show(int left, int right, int value);
    void Clear();

private:
    const qlr::TFTfont& font_;
    const TKerningModel& model_;
    QGroupBox *left_ = nullptr, *right_ = nullptr, *pair_ = nullptr;
    QLabel *leftImage_ = nullptr, *rightImage_ = nullptr, *pairImage_ = nullptr;
};

// "Add Kerning Pair": left glyph, value, right glyph, with previews. OK
// refuses, with a message, a pair some subtable holds already.
class TAddKerningPairForm : public QDialog {
    Q_OBJECT
public:
    TAddKerningPairForm(const qlr::TFTfont& font, const TKerningModel& model,
                        QWidget* parent = nullptr);
    TtwkExtendedSpinEdit* LeftEdit() const { return left_; }
    TtwkExtendedSpinEdit* RightEdit() const { return right_; }
    TtwkExtendedSpinEdit* ValueEdit() const { return value_; }
    const TKerningPreviews& Previews() const { return *previews_; }
    qlr::TqlrKerningPair Pair() const;
    void OkClicked();

private:
    void Redraw();

    const TKerningModel& model_;
    TtwkExtendedSpinEdit *left_ = nullptr, *value_ = nullptr, *right_ = nullptr;
    TKerningPreviews* previews_ = nullptr;
};

// "Kerning dialog": the pairs of the kern table on a working copy; OK hands
// it to the caller, Cancel drops it.
class TKerningForm : public QDialog {
    Q_OBJECT
public:
    explicit TKerningForm(qlr::TFTfont& font, QWidget* parent = nullptr);

    TKerningModel& Model() { return model_; }
    QTreeView* PairList() const { return lvKerningPairs_; }
    TtwkExtendedSpinEdit* ValueEdit() const { return value_; }
    QPushButton* AddButton() const { return btnAdd_; }
    QPushButton* DeleteButton() const { return btnDelete_; }
    const TKerningPreviews& Previews() const { return *previews_; }
    // The selected line; -1 when none.
    int SelectedLine() const;
    void SelectLine(int line);

    // "Add...": shows the add form and adds its pair.
    void AddClicked();
    // Adds a pair as the add form's OK does; false (after a message) when
    // some subtable holds it already.
    bool AddPair(const qlr::TqlrKerningPair& pair);
    void DeleteClicked();
    void DeleteAllClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectionChanged();
    void ValueEdited();
    void Refill(int selectLine);

    qlr::TFTfont& font_;
    TKerningModel model_;
    TKerningPairList* pairs_ = nullptr;
    QTreeView* lvKerningPairs_ = nullptr;
    QMenu* pmKerningPairs_ = nullptr;
    QPushButton *btnAdd_ = nullptr, *btnDelete_ = nullptr;
    TtwkExtendedSpinEdit* value_ = nullptr;
    TKerningPreviews* previews_ = nullptr;
    // Set while the value field is filled from the selection.
    bool showing_ = false;
};

// General > Kerning: the dialog on the font's kern table; OK records one
// undoable step "Kerning". True when the font changed.
bool ShowKerningDialog(QWidget* parent, qlr::TFTfont& font);
