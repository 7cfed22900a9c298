#pragma once

#include "app/document_window.h"
#include "app/overview_model.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QMenu;
class QScrollBar;
class TQLRMainForm;
class TOverviewImage;

namespace qlr {
class TFTfont;
}

// The overview window of one open font: a grid of cells, one per glyph, with
// selection, hover hints, the glyph popup menu, the font's glyph commands and
// its saving (names, prompts and warnings). It owns the font.
class TMDIChild : public QWidget, public TDocumentWindow {
    Q_OBJECT
public:
    TMDIChild(TQLRMainForm* mainForm, int tag, const QString& fileName);
    ~TMDIChild() override;

    // The glyph under the mouse in the overview that saw the mouse last (0-based), or -1.
    static int HoverGlyph;

    int Tag() const { return tag_; }
    QString FileName() const { return fileName_; }
    // Sets the file name and the caption.
    void SetFileName(const QString& fileName);
    bool Loaded() const { return loaded_; }
    qlr::TFTfont* Font() const { return font_.get(); }
    // Takes the font and marks the window loaded; the grid is laid out and drawn.
    void SetFont(std::unique_ptr<qlr::TFTfont> font);
    int EditorCount() const { return editorCount_; }
    int PaintLock() const { return paintLock_; }

    TOverviewModel& Model() { return model_; }
    const QImage& Image() const { return image_; }
    QScrollBar* ScrollBar() const { return scrollBar_; }
    QWidget* ImageWidget() const;
    QMenu* PopupMenu() const { return popup_; }

    // Rebuilds the scroll range and redraws every cell (the font may have changed).
    void RedrawOverview();
    void UpdateScrollRange();
    void BeginPaintLock();
    void EndPaintLock();
    void SelectAllGlyphs(bool selected);
    void ToggleGlyphSelection(int index);
    void UpdateSelectionCommands();
    // The double-click: the empty-glyph question, then the glyph's editor.
    void OpenGlyph();
    // The pop-up's "&Properties..." on the glyph under the mouse.
    void ShowGlyphProperties();
    // Return or Enter: the one selected glyph, else the glyph under the mouse.
    void OpenSelectedGlyph();
    // OpenGlyph on the 0-based glyph index.
    void OpenGlyphAt(int index);
    // Opens a simple-glyph editor of the 1-based glyph as a window of this font.
    void OpenGlyphEditor(int glyph);
    // Counts an editor of this font off (its destruction hook) and redraws.
    void UpdateGlyphEditors();
    // The popup's "&Add": one glyph after each selected glyph, or after the last.
    void AddGlyph();
    // Tells the user which tables of the font just opened could not be read
    // (kept as read), and what that disables.
    void ReportLoadProblems() const;

    // Saving. Save writes under the window's name, or does what Save As does
    // while the font has none (a font made from a template). Save As asks for
    // a name (warning about the fonts folder, adding ".ttf"), writes, and only
    // when the file was written takes the name: the caption of every window of
    // the font, the reopen list (the old name), the font no longer untitled.
    bool Save();
    bool SaveAs();
    // Writes the font to a file (backup included); clears Modified on success.
    bool SaveFile(const QString& fileName);

    // The document window interface.
    QWidget* Widget() override { return this; }
    void FontFileNameChanged(const QString& fileName) override { SetFileName(fileName); }
    TDocumentState State() const override;
    // Undo, Redo, Repeat, Cut, Copy, Paste, Delete, Clear and Insert of whole
    // glyphs, each after offering to close the font's editors; Select All and
    // Clear Selection.
    bool RunEditCommand(TEditCommand command) override;
    qlr::TtwkUndoRedoRepeat* UndoStore() override;
    bool ConfirmHistoryAccess() override;
    void BeginRedrawLock() override { BeginPaintLock(); }
    void EndRedrawLock() override { EndPaintLock(); }
    void ApplyUndoLimits(const qlr::Settings& settings) override;
    // The window became the active MDI child.
    void Activated() override;
    void Redraw() override;
    bool CloseWindow() override;

    // Mouse and key handling of the image, public so tests can drive them.
    void ImageMouseMove(const QPoint& pos);
    void ImageMousePress(const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    // The left button moved while down: the range from the pressed glyph.
    void ImageMouseDrag(const QPoint& pos);
    void ImageResized(const QSize& size);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool ScrollByKey(int key);
    // Shift with an arrow, page, Home or End key: the range grows or shrinks.
    bool ExtendSelectionByKey(int key);
    void wheelEvent(QWheelEvent* event) override;

private:
    // The save dialog (the main window's, replaceable by tests).
    bool AskSaveName(QString& name);
    // Why the glyph commands are off for a font whose outlines could not be read.
    QString GlyphCommandsOffText() const;
    void BuildPopupMenu();
    void UpdatePopupMenu();
    void Render();
    void HitTest(const QPoint& pos);
    void InvertShownCell(int index);
    void ShowSelectionChanges(const std::vector<int>& changed);
    // Scrolls until the glyph's row is in view.
    void ScrollToShow(int index);

    TQLRMainForm* mainForm_;
    int tag_;
    QString fileName_;
    std::unique_ptr<qlr::TFTfont> font_;
    bool loaded_ = false;
    int editorCount_ = 0;
    int paintLock_ = 0;
    bool mouseSeen_ = false;
    TOverviewModel model_;
    QImage image_;
    TOverviewImage* imageWidget_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QMenu* popup_ = nullptr;
};
