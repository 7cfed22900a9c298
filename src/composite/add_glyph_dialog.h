#pragma once

#include <QDialog>

class QGroupBox;
class QScrollBar;
class TGlyphPreviewImage;

namespace qlr {
class TFTfont;
}

// "Add Glyph": picks the glyph to add as a component, one glyph at a time
// with a scroll bar.
class TCompAddGlyphForm : public QDialog {
    Q_OBJECT
public:
    // startGlyph is 0-based.
    TCompAddGlyphForm(const qlr::TFTfont& font, int startGlyph = 0, QWidget* parent = nullptr);

    // The glyph shown (0-based): the chosen one after OK.
    int Glyph() const;
    void SetGlyph(int glyph);

    QScrollBar* ScrollBar() const { return scrollBar1_; }
    QGroupBox* Group() const { return group_; }
    TGlyphPreviewImage* Preview() const { return image1_; }

private:
    void Draw();

    const qlr::TFTfont& font_;
    QGroupBox* group_ = nullptr;
    TGlyphPreviewImage* image1_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
};
