#pragma once

#include <QDialog>

class QRadioButton;
class QSpinBox;

// "Insert": how many empty glyphs to insert and where.
class TFormInsert : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCount = 256;

    // selectedCount: the glyphs selected in the overview.
    explicit TFormInsert(int selectedCount, QWidget* parent = nullptr);

    // 1 "At top", 2 "After last glyph", 3 "Before each selected glyph",
    // 4 "After each selected glyph".
    int Mode() const;
    void SetMode(int mode);
    int Count() const;
    QSpinBox* Counter() const { return counter_; }
    QRadioButton* ModeButton(int mode) const;

private:
    void ModeChosen();

    int selectedCount_;
    QSpinBox* counter_ = nullptr;
    QRadioButton* modes_[4] = {};
};
