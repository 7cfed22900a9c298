#pragma once

#include "dialogs/mapping_model.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolButton;
class TMappingLinesModel;

namespace qlr {
class TFTfont;
}

// "Mapping dialog": which character codes of each cmap subtable map to each
// glyph. Edits go to a working copy; OK makes them one undoable step
// "Character Mapping", Cancel leaves the font as it was.
class TMappingDlg : public QDialog {
    Q_OBJECT
public:
    // startGlyph is 0-based.
    TMappingDlg(qlr::TFTfont& font, int startGlyph = 0, QWidget* parent = nullptr);
    ~TMappingDlg() override;

    TMappingModel& Model() { return model_; }
    bool FontChanged() const { return fontChanged_; }

    QListWidget* Subtables() const { return listBox1_; }
    QScrollBar* GlyphScrollBar() const { return scrollBar1_; }
    QLabel* Preview() const { return image1_; }
    QGroupBox* GlyphGroup() const { return glyphGroup_; }
    QListView* Mappings() const { return listBox2_; }
    QPushButton* AddButton() const { return bitBtn1_; }
    QPushButton* DeleteButton() const { return bitBtn2_; }
    QLineEdit* CodeEdit() const { return edMapping_; }
    QToolButton* HexButton() const { return sbHexDecimal_; }
    QToolButton* DecimalButton() const { return sbDecimal_; }
    QLabel* ReadOnlyNote() const { return readOnly_; }
    // The current line of the mapping list; -1 without one.
    int CurrentLine() const;

    void accept() override;
    void AddClicked();
    void DeleteClicked();

    // The glyph preview as DrawGlyphBitmap fills it.
    static QImage RenderGlyph(const qlr::TFTfont& font, int glyph, QSize size, qreal ratio = 1);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh(int line);
    void DrawGlyph();
    void BaseChosen(bool hex);

    qlr::TFTfont& font_;
    TMappingModel model_;
    bool fontChanged_ = false;
    bool updating_ = false;

    QGroupBox* tablesGroup_ = nullptr;
    QGroupBox* glyphGroup_ = nullptr;
    QGroupBox* mappingsGroup_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QLabel* image1_ = nullptr;
    QScrollBar* scrollBar1_ = nullptr;
    QListView* listBox2_ = nullptr;
    TMappingLinesModel* lines_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    QLineEdit* edMapping_ = nullptr;
    QToolButton* sbHexDecimal_ = nullptr;
    QToolButton* sbDecimal_ = nullptr;
    QLabel* readOnly_ = nullptr;
};

// General > Cmap: shows the mapping dialog at a glyph (0-based); true when OK
// changed the font (one undo step "Character Mapping", font marked modified).
bool ShowMappingDialog(QWidget* parent, qlr::TFTfont& font, int startGlyph = 0);
