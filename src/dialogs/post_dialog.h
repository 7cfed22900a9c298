#pragma once

#include "dialogs/glyph_name_store.h"
#include "font/table_edit.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QScrollBar;
class TGlyphPreviewImage;

namespace qlr {
class TFTfont;
}

// "Post Dialog": steps through every glyph with a scroll bar, shows it and
// edits its PostScript name. Names go to the font as they are left; OK keeps
// them as one undoable step "Glyph Names", Cancel puts the names back.
class TPostForm : public QDialog {
    Q_OBJECT
public:
    // startGlyph is 0-based.
    TPostForm(qlr::TFTfont& font, int startGlyph = 0, QWidget* parent = nullptr);
    ~TPostForm() override;

    bool FontChanged() const { return fontChanged_; }
    // The glyph shown, 0-based.
    int Glyph() const { return current_; }
    void SetGlyph(int glyph);

    QComboBox* NameBox() const { return cbGlyphName_; }
    QScrollBar* ScrollBar() const { return scrollBar1_; }
    QGroupBox* Group() const { return group_; }
    TGlyphPreviewImage* Preview() const { return image1_; }

    // Leaving the name box: the text becomes the shown glyph's name.
    TNameStoreResult StorePendingName();

    void accept() override;
    void reject() override;

private:
    void Draw();
    void ShowCaption(const QString& text);

    qlr::TFTfont& font_;
    std::unique_ptr<qlr::TTableEdit> edit_;
    int current_ = 0;
    bool fontChanged_ = false;
    bool finished_ = false;
    bool updating_ = false;
    bool storing_ = false;

    QGroupBox* group_ = nullptr;
    TGlyphPreviewImage* image1_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
    QComboBox* cbGlyphName_ = nullptr;
};

// General > Post: the glyph names dialog; true when OK changed the font (one
// undo step "Glyph Names", font marked modified).
bool ShowPostDialog(QWidget* parent, qlr::TFTfont& font, int startGlyph = 0);

// Fills a name box with the 258 standard names, item number = standard index.
void FillStandardNames(QComboBox* box);
// Shows a glyph's name in a name box: the standard item, or the own text.
void ShowNameInBox(QComboBox* box, int nameIndex, const QString& text);
