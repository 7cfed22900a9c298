/*
 * Runs one glyph's editor window: it owns the edit model and the mouse interaction, and it lays
 * out the canvas, two rulers and two scroll bars around them. The model reports back through its
 * Hooks: a redraw invalidates the canvas, refreshes the rulers when the view key changes, syncs
 * the scroll bars and updates the host's zoom and transform toolbar. Commands from the context
 * menus and the host go through RunCommand or their own methods, each calling the model and then
 * SelectionStatusChanged to refresh the status text and the canvas. The clipboard carries contours
 * as a block under the contour format, or as an image that is traced into contours.
 */
#include "glyphedit/glyph_edit_form.h"

#include "glyphedit/editor_canvas.h"
#include "glyphedit/editor_context_menus.h"
#include "glyphedit/editor_ruler.h"
#include "glyphedit/model/contour_block.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/interaction.h"
#include "glyphedit/model/transform_toolbar_state.h"
#include "platform/qtgui/image_over_white.h"
#include "tracing/trace_settings.h"
#include "tracing/ui/import_image_dialog.h"
#include "tracing/ui/trace_with_progress.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>

namespace {

namespace ts = qlr::tool_state;

// Fallback for forms given no host: a single default-constructed host, shared by every such form.
TEditorHost& DefaultHost() {
    static TEditorHost host;
    return host;
}

QString ContourFormat() {
    return QString::fromLatin1(qlr::kContourBlockFormat);
}

// The step sizes come from the view mapping's constants, so one click or page moves the view by
// the amounts the model expects.
QScrollBar* MakeScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setSingleStep(qlr::TViewMapping::kSmallChange);
    bar->setPageStep(qlr::TViewMapping::kLargeChange);
    // The keyboard stays with the window: a scroll bar never takes the focus.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

QWidget* MakeCorner(int width, int height, const char* name, QWidget* parent) {
    auto* corner = new QWidget(parent);
    corner->setObjectName(QString::fromLatin1(name));
    corner->setFixedSize(width, height);
    return corner;
}

} // namespace

// A null host is replaced by the shared default, so host_ is never null, and interaction_ is built
// on the model just made.
TGlyphEditForm::TGlyphEditForm(qlr::TFTfont& font, int glyphIndex, TEditorHost* host,
                               QWidget* parent)
    : QWidget(parent), model_(std::make_unique<qlr::TGlyphEditModel>(font, glyphIndex)),
      interaction_(std::make_unique<qlr::TEditInteraction>(*model_)),
      host_(host ? host : &DefaultHost()) {
    setObjectName(QStringLiteral("GlyphEditForm"));
    setWindowTitle(QStringLiteral("Simple Glyph"));
    setFocusPolicy(Qt::StrongFocus);
    resize(505, 308);
    // The layout and menus are built before the hooks are installed, because the hook callbacks
    // use canvas_, the rulers and the scroll bars.
    BuildLayout();
    menus_ = new TEditorContextMenus(this);
    ConnectMenus();

    model_->Hooks.Redraw = [this] { ModelRedrawn(); };
    model_->Hooks.CommandsChanged = [this] { ModelCommandsChanged(); };
    model_->Hooks.ToolStateChanged = [this](uint8_t from, uint8_t to) {
        ModelToolStateChanged(from, to);
    };
}

TGlyphEditForm::~TGlyphEditForm() {
    // The model outlives nothing it calls back into.
    model_->Hooks = {};
}

void TGlyphEditForm::SetHost(TEditorHost* host) {
    host_ = host ? host : &DefaultHost();
    // Asks the model to redraw so the new host receives the current zoom and transform state
    // through ModelRedrawn.
    RedrawGlyph();
}

void TGlyphEditForm::BuildLayout() {
    canvas_ = new TEditorCanvas(*this, this);
    // The rulers keep a reference to the model's view mapping and read it live, and they measure
    // offsets from canvas_, so the canvas is created first.
    horizontalRuler_ = new TEditorRuler(true, model_->View(), canvas_, this);
    verticalRuler_ = new TEditorRuler(false, model_->View(), canvas_, this);
    horizontalBar_ = MakeScrollBar(Qt::Horizontal, "ScrollBarWidth", this);
    verticalBar_ = MakeScrollBar(Qt::Vertical, "ScrollBarHeight", this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Top strip: the corner square and the horizontal ruler over the full width.
    grid->addWidget(MakeCorner(TEditorRuler::kThickness, TEditorRuler::kThickness, "Panel2", this),
                    0, 0);
    grid->addWidget(horizontalRuler_, 0, 1, 1, 2);
    // Left strip: the vertical ruler beside the drawing area and its scroll bar.
    grid->addWidget(verticalRuler_, 1, 0, 2, 1);
    grid->addWidget(canvas_, 1, 1);
    grid->addWidget(verticalBar_, 1, 2);
    grid->addWidget(horizontalBar_, 2, 1);
    // The bottom-right filler takes the scroll bars' own thickness, so it fills the corner
    // exactly.
    grid->addWidget(MakeCorner(verticalBar_->sizeHint().width(),
                               horizontalBar_->sizeHint().height(), "Panel8", this),
                    2, 2);
    // Only the canvas row and column stretch, so the rulers and scroll bars keep their fixed
    // thickness.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    connect(horizontalBar_, &QScrollBar::valueChanged, this,
            [this](int v) { ScrollBarMoved(true, v); });
    connect(verticalBar_, &QScrollBar::valueChanged, this,
            [this](int v) { ScrollBarMoved(false, v); });
    // Only Pressed needs the orientation captured, because RulerPress takes it as an argument;
    // Moved and Released connect directly.
    for (TEditorRuler* ruler : {horizontalRuler_, verticalRuler_}) {
        const bool horizontal = ruler->Horizontal();
        connect(ruler, &TEditorRuler::Pressed, this,
                [this, horizontal](QPoint p, Qt::MouseButton b) { RulerPress(horizontal, p, b); });
        connect(ruler, &TEditorRuler::Moved, this, &TGlyphEditForm::RulerMove);
        connect(ruler, &TEditorRuler::Released, this, &TGlyphEditForm::RulerRelease);
    }
}

void TGlyphEditForm::ConnectMenus() {
    connect(menus_, &TEditorContextMenus::AddPoints, this,
            [this] { RunCommand(TEditorCommand::AddPoints); });
    connect(menus_, &TEditorContextMenus::DeletePoints, this,
            [this] { RunCommand(TEditorCommand::DeletePoints); });
    connect(menus_, &TEditorContextMenus::PointsOnCurve, this, [this](bool on) {
        RunCommand(on ? TEditorCommand::PointsOnCurve : TEditorCommand::PointsOffCurve);
    });
    connect(menus_, &TEditorContextMenus::NewContour, this,
            [this] { RunCommand(TEditorCommand::NewUserDefinedContour); });
    connect(menus_, &TEditorContextMenus::DeleteContours, this, [this] { DeleteContours(); });
    connect(menus_, &TEditorContextMenus::ChangeDirection, this,
            [this] { RunCommand(TEditorCommand::ChangeDirection); });
    connect(menus_, &TEditorContextMenus::Undo, this, [this] { UndoEdit(); });
    connect(menus_, &TEditorContextMenus::Redo, this, [this] { RedoEdit(); });
    connect(menus_, &TEditorContextMenus::Repeat, this, [this] { RepeatEdit(); });
}

// ---------------------------------------------------------------------------
// The model's calls back

void TGlyphEditForm::ModelRedrawn() {
    // The canvas's glyph layer is marked stale on every redraw, including each step of a drag.
    canvas_->InvalidateGlyph();
    // The rulers change with the view only (not on every step of a live drag).
    const qlr::TViewMapping& view = model_->View();
    // The key holds zoom, both scroll positions and the view size; the rulers are repainted only
    // when one of these differs from the last key.
    const TViewKey key{view.Zoom, view.HPos(), view.VPos(), view.Width, view.Height};
    if (!(key == rulerView_)) {
        rulerView_ = key;
        horizontalRuler_->Invalidate();
        verticalRuler_->Invalidate();
    }
    SyncScrollBars();
    // The host hears of the zoom only when it has changed since the last report, not on every
    // redraw.
    if (model_->Zoom() != shownZoom_) {
        shownZoom_ = model_->Zoom();
        host_->EditorZoomChanged(*this);
    }
    host_->ShowTransformState(*this, qlr::UpdateTransformToolbar(*model_));
}

void TGlyphEditForm::ModelCommandsChanged() {
    host_->EditorCommandsChanged(*this);
    host_->ShowTransformState(*this, qlr::UpdateTransformToolbar(*model_));
    canvas_->update();
}

void TGlyphEditForm::ModelToolStateChanged(uint8_t from, uint8_t to) {
    host_->EditorToolStateChanged(*this, from, to);
    UpdateCursor();
    canvas_->update();
}

void TGlyphEditForm::SyncScrollBars() {
    const qlr::TViewMapping& view = model_->View();
    // setRange and setValue emit valueChanged, and the flag keeps ScrollBarMoved from feeding
    // those values back into the model as user scrolls.
    syncingBars_ = true;
    horizontalBar_->setRange(view.Horizontal.Min, view.Horizontal.Max);
    horizontalBar_->setValue(view.Horizontal.Position);
    horizontalBar_->setEnabled(view.Horizontal.Enabled);
    verticalBar_->setRange(view.Vertical.Min, view.Vertical.Max);
    verticalBar_->setValue(view.Vertical.Position);
    verticalBar_->setEnabled(view.Vertical.Enabled);
    syncingBars_ = false;
}

void TGlyphEditForm::ScrollBarMoved(bool horizontal, int position) {
    if (syncingBars_)
        return;
    EndFitting();
    model_->SetScrollPosition(horizontal, position);
}

// ---------------------------------------------------------------------------
// Status, activation, closing

QString TGlyphEditForm::MousePositionText() const {
    // Until the mouse position is known the text is empty; after that it shows the font-unit
    // position as "x,y".
    if (!mouseKnown_)
        return {};
    const qlr::TDevicePoint f = model_->View().MouseFontUnits(mouse_.x(), mouse_.y());
    return QString::number(f.X) + QLatin1Char(',') + QString::number(f.Y);
}

QString TGlyphEditForm::StatusText() const {
    return QString::fromStdString(model_->StatusText);
}

void TGlyphEditForm::ShowStatus() {
    host_->ShowStatus(MousePositionText(), StatusText());
}

void TGlyphEditForm::SelectionStatusChanged() {
    // The model's status text is overwritten with the selection summary before the host is shown
    // it.
    model_->StatusText = model_->SelectionStatusText();
    ShowStatus();
    canvas_->update();
}

void TGlyphEditForm::FormActivate() {
    // On activation any tool state is dropped to idle, then the host is given this editor's zoom,
    // command state and transform state.
    model_->SetToolState(ts::kIdle);
    host_->EditorZoomChanged(*this);
    host_->EditorCommandsChanged(*this);
    host_->ShowTransformState(*this, qlr::UpdateTransformToolbar(*model_));
}

void TGlyphEditForm::FormDeactivate() {
    model_->SetToolState(ts::kIdle);
    // Drops the cursor set by the tool state so it does not linger over the inactive window.
    canvas_->unsetCursor();
}

void TGlyphEditForm::SetNewContourClosed(bool closed) {
    // Repaints only on a real change, since the mouse can report the same state many times over
    // the New Contour buttons.
    if (closed == newContourClosed_)
        return;
    newContourClosed_ = closed;
    canvas_->update();
}

void TGlyphEditForm::SetCaption(const QString& fileName, const QString& glyphName) {
    glyphName_ = glyphName;
    FontFileNameChanged(fileName);
}

void TGlyphEditForm::FontFileNameChanged(const QString& fileName) {
    // The title is the file name alone, or the file name, a space and the glyph name, for example
    // "font.ttf A".
    setWindowTitle(glyphName_.isEmpty() ? fileName : fileName + QLatin1Char(' ') + glyphName_);
}

void TGlyphEditForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // In an MDI area: losing the active state ends any tool state, as the
    // window's deactivation does.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // showEvent can run many times, so the flag keeps the state-change handler from being
    // connected more than once.
    if (sub && !watchingSubWindow_) {
        watchingSubWindow_ = true;
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (before.testFlag(Qt::WindowActive) && !now.testFlag(Qt::WindowActive))
                        FormDeactivate();
                });
    }
}

void TGlyphEditForm::closeEvent(QCloseEvent* event) {
    // The model's CloseEditor result, whether the glyph was made empty, is passed to the host; the
    // close is always accepted.
    const bool madeEmpty = model_->CloseEditor();
    host_->EditorClosing(*this, madeEmpty);
    event->accept();
}

bool TGlyphEditForm::CloseEditor() {
    // Inside an MDI area the sub-window is closed, so its frame goes with the form and its close
    // result is returned.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sub->close();
    return close();
}

// ---------------------------------------------------------------------------
// TGlyphEditor

bool TGlyphEditForm::ContourMode() const {
    return model_->ContourMode();
}

bool TGlyphEditForm::ShowAllPoints() const {
    return model_->ShowAllPoints();
}

double TGlyphEditForm::Zoom() const {
    return model_->Zoom();
}

int TGlyphEditForm::SelectedContourCount() const {
    return int(model_->SelectedContours().Count());
}

int TGlyphEditForm::SelectedPointCount() const {
    return int(model_->SelectedPoints().Count());
}

qlr::TtwkUndoRedoRepeat& TGlyphEditForm::UndoOption() {
    return model_->UndoOption();
}

bool TGlyphEditForm::CanPasteContours() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Pasting is offered for a contour block or any image, because PasteContours traces images.
    return data && (data->hasFormat(ContourFormat()) || data->hasImage());
}

int TGlyphEditForm::GlyphIndex() const {
    return model_->GlyphIndex();
}

void TGlyphEditForm::RedrawGlyph() {
    model_->RedrawGlyph();
}

void TGlyphEditForm::LockRedraw() {
    model_->LockRedraw();
}

void TGlyphEditForm::UnlockRedraw() {
    model_->UnlockRedraw();
}

void TGlyphEditForm::UndoEdit() {
    model_->UndoEdit();
    // Undo, redo and repeat can change the selection, so each one refreshes the status and the
    // canvas.
    SelectionStatusChanged();
}

void TGlyphEditForm::RedoEdit() {
    model_->RedoEdit();
    SelectionStatusChanged();
}

void TGlyphEditForm::RepeatEdit() {
    model_->RepeatEdit();
    SelectionStatusChanged();
}

void TGlyphEditForm::CopyContours() {
    const std::vector<uint8_t> block = model_->CopyContours();
    // An empty block leaves the clipboard as it was.
    if (block.empty())
        return;
    // setMimeData hands the QMimeData to the clipboard, which then owns and deletes it.
    auto* data = new QMimeData;
    data->setData(ContourFormat(),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TGlyphEditForm::CutContours() {
    const std::vector<uint8_t> block = model_->CutContours();
    if (!block.empty()) {
        auto* data = new QMimeData;
        data->setData(ContourFormat(), QByteArray(reinterpret_cast<const char*>(block.data()),
                                                  qsizetype(block.size())));
        QGuiApplication::clipboard()->setMimeData(data);
    }
    // The status is refreshed even when nothing was cut.
    SelectionStatusChanged();
}

void TGlyphEditForm::PasteContours() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Both are taken before anything runs: the clipboard may change while the
    // trace's progress dialog is up.
    const QByteArray contours =
        data->hasFormat(ContourFormat()) ? data->data(ContourFormat()) : QByteArray();
    const QImage bitmap = data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    // When the clipboard holds both, the contours are pasted first and then the image is traced as
    // well.
    if (!contours.isEmpty())
        model_->PasteContours(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(contours.constData()), size_t(contours.size())));
    if (!bitmap.isNull())
        PasteBitmap(bitmap);
    SelectionStatusChanged();
}

// Only a contour block counts as a sample; images are not accepted for dropping.
bool TGlyphEditForm::CarriesSample(const QMimeData* data) {
    return data && data->hasFormat(ContourFormat());
}

bool TGlyphEditForm::DropSample(const QMimeData* data) {
    if (!CarriesSample(data))
        return false;
    EndFitting();
    const QByteArray block = data->data(ContourFormat());
    const bool added = model_->DropSample(std::span<const uint8_t>(
        reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size())));
    // The status refresh runs before the window is activated and focused, whether or not the
    // sample was added.
    SelectionStatusChanged();
    // The user goes on with the glyph the sample went to.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    return added;
}

bool TGlyphEditForm::PasteBitmap(
    const QImage& bitmap, const std::function<void(TGenerateContoursCancelForm&)>& onDialog) {
    EndFitting();
    // Read over white: a transparent background is paper, not ink.
    auto image = std::make_shared<const qlr::TQImageTraceImage>(bitmap);
    // The progress dialog runs events while the trace works, so QPointer detects whether this form
    // was deleted meanwhile.
    QPointer<TGlyphEditForm> self(this);
    const TTraceRun run =
        TraceWithProgress(this, image, qlr::PastedBitmapTraceSettings(), onDialog);
    // Returns false if the form is gone, the trace did not complete, or it found no contours; the
    // model is left untouched in every one of those cases.
    if (!self || run.End != TTraceRunEnd::Completed || run.Contours.empty())
        return false;
    model_->ImportContours(run.Contours);
    return true;
}

bool TGlyphEditForm::ImportImage() {
    EndFitting();
    QPointer<TGlyphEditForm> self(this);
    const bool imported = RunImportImageDialog(this, [self](const qlr::TTracedContours& contours) {
        // The dialog is modal, yet the window could have gone meanwhile.
        if (self)
            self->model_->ImportContours(contours);
    });
    // The status is refreshed only if the form still exists after the dialog.
    if (self)
        SelectionStatusChanged();
    return imported;
}

void TGlyphEditForm::DeleteContours() {
    model_->DeleteContours();
    SelectionStatusChanged();
}

void TGlyphEditForm::RunCommand(TEditorCommand command) {
    EndFitting();
    // The host's transform inputs are read for every command, though only the Apply commands use
    // them.
    const TTransformInputs in = host_->TransformInputs();
    qlr::TGlyphEditModel& m = *model_;
    switch (command) {
    case TEditorCommand::NewUserDefinedContour:
        // A new user-defined contour is started only in contour mode; otherwise the command only
        // refreshes the status.
        if (m.ContourMode())
            m.NewUserDefinedContour();
        break;
    case TEditorCommand::ChangeDirection:
        m.ChangeDirection();
        break;
    case TEditorCommand::AddPoints:
        m.AddPoints();
        break;
    case TEditorCommand::DeletePoints:
        m.DeletePoints();
        break;
    case TEditorCommand::PointsOnCurve:
        m.SetPointsOnCurve(true);
        break;
    case TEditorCommand::PointsOffCurve:
        m.SetPointsOnCurve(false);
        break;
    case TEditorCommand::ApplyPosition:
        m.ApplyPosition(in.X, in.Y, in.OnCurve);
        break;
    case TEditorCommand::ApplyRotation:
        m.ApplyRotation(in.Rotation);
        break;
    case TEditorCommand::ApplyScale:
        m.ApplyScale(in.HScale, in.VScale);
        break;
    case TEditorCommand::ApplyMirror:
        m.ApplyMirror(in.MirrorHorizontal, in.MirrorVertical);
        break;
    case TEditorCommand::ApplySize:
        m.ApplySize(in.HSize, in.VSize);
        break;
    case TEditorCommand::ApplySkew:
        m.ApplySkew(in.HSkew, in.VSkew);
        break;
    case TEditorCommand::NewContourApply:
        m.NewContourApply();
        break;
    case TEditorCommand::NewContourBack:
        m.NewContourBack();
        break;
    case TEditorCommand::NewContourCancel:
        m.NewContourCancel();
        break;
    case TEditorCommand::ArmZoomTool:
        m.SetToolState(ts::kZoomArmed);
        break;
    case TEditorCommand::ZoomToFit:
        m.ZoomToFit();
        break;
    case TEditorCommand::ImportImage:
        // ImportImage refreshes the status itself when the form still exists, so the return skips
        // the refresh below, which could run on a deleted form.
        ImportImage();
        return;
    }
    SelectionStatusChanged();
}

void TGlyphEditForm::SetZoom(double zoom) {
    EndFitting();
    // No status refresh is needed: the model's redraw hook updates the rulers, scroll bars and the
    // host's zoom.
    model_->SetZoom(zoom);
}

void TGlyphEditForm::SetEditMode(bool contourMode) {
    model_->SetEditMode(contourMode);
    SelectionStatusChanged();
}

void TGlyphEditForm::SetShowAllPoints(bool showAll) {
    // Only the model changes; the canvas repaints through the model's hooks, with no status
    // refresh here.
    model_->SetShowAllPoints(showAll);
}
