#pragma once

#include "app/glyph_editor.h"
#include "glyphedit/editor_host.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

class QMimeData;
class QScrollBar;
class TGenerateContoursCancelForm;
class TEditorCanvas;
class TEditorContextMenus;
class TEditorRuler;

namespace qlr {
class TFTfont;
class TGlyphEditModel;
class TEditInteraction;
} // namespace qlr

// The simple-glyph editor window (MDI child): rulers along the top and the
// left, the drawing area, scroll bars along the bottom and the right. A thin
// layer over the outline editing model and its interaction object: it turns
// mouse, wheel and key events into their calls, paints what they hold, and
// reports to its host (the main window) what menus and tool windows show.
class TGlyphEditForm : public QWidget, public TGlyphEditor {
    Q_OBJECT
public:
    // The font must outlive the window; glyphIndex is 1-based. Without a host
    // the window runs on TEditorHost's defaults.
    TGlyphEditForm(qlr::TFTfont& font, int glyphIndex, TEditorHost* host = nullptr,
                   QWidget* parent = nullptr);
    ~TGlyphEditForm() override;

    qlr::TGlyphEditModel& Model() { return *model_; }
    const qlr::TGlyphEditModel& Model() const { return *model_; }
    qlr::TEditInteraction& Interaction() { return *interaction_; }
    TEditorHost& Host() const { return *host_; }
    void SetHost(TEditorHost* host);

    TEditorCanvas* Canvas() const { return canvas_; }
    TEditorRuler* HorizontalRuler() const { return horizontalRuler_; }
    TEditorRuler* VerticalRuler() const { return verticalRuler_; }
    QScrollBar* HorizontalScrollBar() const { return horizontalBar_; }
    QScrollBar* VerticalScrollBar() const { return verticalBar_; }
    TEditorContextMenus* ContextMenus() const { return menus_; }

    // The status texts: the mouse position in font units ("x,y", empty before
    // the mouse came over the window) and the editor's own text.
    QString MousePositionText() const;
    QString StatusText() const;

    // The window became the active one, or stopped being it.
    void FormActivate();
    void FormDeactivate();
    // The mouse is over the "New Contour" tool window's buttons: the contour
    // being built shows closed.
    void SetNewContourClosed(bool closed);
    bool NewContourClosed() const { return newContourClosed_; }

    // Traces a bitmap behind the "Generate Contours" progress dialog and adds
    // its contours as one "Add converted bitmap" step; false when nothing was
    // added (Cancel, a refused or failed trace, no contour). onDialog sees the
    // progress dialog before it shows (tests press Cancel with it).
    bool PasteBitmap(const QImage& bitmap,
                     const std::function<void(TGenerateContoursCancelForm&)>& onDialog = {});
    // Contours > "Import Image...": the Import Image dialog with this window as
    // its target. True when contours were added.
    bool ImportImage();

    // A glyph dragged from the samples strip: whether a drag carries a contour
    // block, and the drop, which adds its contours as one "Drag Sample" step
    // and makes this the active window. True when contours were added.
    static bool CarriesSample(const QMimeData* data);
    bool DropSample(const QMimeData* data);

    // The caption: the font's file name and the glyph's name.
    void SetCaption(const QString& fileName, const QString& glyphName);
    QString GlyphName() const { return glyphName_; }

    // ---- TDocumentWindow (the rest comes through TGlyphEditor)
    QWidget* Widget() override { return this; }
    void FontFileNameChanged(const QString& fileName) override;
    void Activated() override { FormActivate(); }

    // ---- TGlyphEditor
    bool ContourMode() const override;
    bool ShowAllPoints() const override;
    double Zoom() const override;
    int SelectedContourCount() const override;
    int SelectedPointCount() const override;
    qlr::TtwkUndoRedoRepeat& UndoOption() override;
    bool CanPasteContours() const override;
    int GlyphIndex() const override;
    void RedrawGlyph() override;
    void LockRedraw() override;
    void UnlockRedraw() override;
    void UndoEdit() override;
    void RedoEdit() override;
    void RepeatEdit() override;
    void CutContours() override;
    void CopyContours() override;
    void PasteContours() override;
    void DeleteContours() override;
    void RunCommand(TEditorCommand command) override;
    void SetZoom(double zoom) override;
    void SetEditMode(bool contourMode) override;
    void SetShowAllPoints(bool showAll) override;
    bool CloseEditor() override;

    // ---- Events of the drawing area (positions in its pixels)
    void DrawingAreaResized(int width, int height);
    void DrawingAreaPress(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void DrawingAreaMove(QPoint p, Qt::MouseButtons buttons);
    void DrawingAreaRelease(QPoint p, Qt::MouseButton button);
    void DrawingAreaDoubleClick(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // True when the wheel was used (scrolled or zoomed).
    bool DrawingAreaWheel(QPoint p, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    void DrawingAreaLeft();

    // The wheel: pixels scrolled per notch, and the zoom factor per notch with Ctrl.
    static constexpr int kWheelScrollPixels = 30;
    static constexpr double kWheelZoomFactor = 1.4142135623730951; // two notches double

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void ConnectMenus();
    void ModelRedrawn();
    void ModelCommandsChanged();
    void ModelToolStateChanged(uint8_t from, uint8_t to);
    void SyncScrollBars();
    void ScrollBarMoved(bool horizontal, int position);
    // After a mouse event: cursor, ruler markers, status, repaint of the overlays.
    void AfterMouse(QPoint p);
    void ShowStatus();
    void UpdateCursor();
    void ShowContextMenu(bool contourMenu, QPoint globalPosition);
    void RulerPress(bool horizontalRuler, QPoint p, Qt::MouseButton button);
    void RulerMove(QPoint p, Qt::MouseButtons buttons);
    void RulerRelease(QPoint p, Qt::MouseButton button);
    void ScrollBy(int dx, int dy);
    void ZoomAbout(QPoint p, double factor);
    void SelectionStatusChanged();

    std::unique_ptr<qlr::TGlyphEditModel> model_;
    std::unique_ptr<qlr::TEditInteraction> interaction_;
    TEditorHost* host_;

    TEditorCanvas* canvas_ = nullptr;
    TEditorRuler* horizontalRuler_ = nullptr;
    TEditorRuler* verticalRuler_ = nullptr;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    TEditorContextMenus* menus_ = nullptr;

    struct TViewKey {
        double zoom = 0;
        int32_t h = 0, v = 0, width = 0, height = 0;
        bool operator==(const TViewKey&) const = default;
    };
    TViewKey rulerView_; // the view the rulers show
    bool syncingBars_ = false;
    // Until the user first works in the window, a resize fits the glyph to
    // the new size again (a window opened and then enlarged shows it whole).
    bool fitPending_ = true;
    void EndFitting() { fitPending_ = false; }
    bool newContourClosed_ = false;
    QString glyphName_;
    bool watchingSubWindow_ = false;
    double shownZoom_ = 0;
    bool mouseKnown_ = false;
    QPoint mouse_;
    // The middle button drags the view.
    bool panning_ = false;
    QPoint panStart_;
    int panH_ = 0, panV_ = 0;
};
