/*
 * TMDIChild is the window of one open font: it owns the font, a TOverviewModel over it, the
 * rendered image and a vertical scroll bar. The TOverviewImage child paints image_ and passes
 * mouse events back to the window. The window hit-tests through the model and turns clicks, drags
 * and Shift-keys into selection changes, inverting only the changed cells in image_ rather than
 * rendering again. Resizes, scrolling and font changes go through ImageResized, RedrawOverview and
 * Render, which invalidate the model's indexes, resync the scroll bar and render anew. While a
 * paint lock is held, RedrawOverview does nothing and scrolling does not render; the last
 * EndPaintLock redraws once. The window also opens glyph editors, runs edit commands against the
 * font and its undo store, and saves the font.
 */
#include "app/overview_window.h"

#include "app/font_files.h"
#include "app/glyph_commands.h"
#include "app/main_editor_host.h"
#include "app/main_window.h"
#include "app/overview_renderer.h"
#include "app/overview_scroll_bar.h"
#include "app/transform_tool_window.h"
#include "composite/composite_editor.h"
#include "dialogs/empty_glyph_dialog.h"
#include "dialogs/glyph_properties_dialog.h"
#include "dialogs/insert_dialog.h"
#include "font/font.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/save_dialog.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "undo/undo_limits.h"
#include "undo/undo_store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

// Shared by every overview window: the 0-based glyph index last hit-tested under the mouse, or -1.
// OpenGlyph, ShowGlyphProperties and the popup menu act on it, and closeEvent resets it.
int TMDIChild::HoverGlyph = -1;

// The grid image: paints what the window rendered and hands mouse input back.
class TOverviewImage : public QWidget {
public:
    // Mouse tracking is on so that moves without a button reach ImageMouseMove for the hover hint.
    // WA_OpaquePaintEvent holds because paintEvent fills its whole rect itself.
    explicit TOverviewImage(TMDIChild* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("ImagePresentation"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    // A ratio mismatch makes Render build a new image at the widget's ratio before it is painted.
    // The white fill covers whatever the image does not reach, including the whole widget while
    // the image is null.
    void paintEvent(QPaintEvent*) override {
        // Moved to a screen of another scale: drawn anew for its pixels.
        if (!owner_->Image().isNull() && owner_->Image().devicePixelRatio() != devicePixelRatioF())
            owner_->RedrawOverview();
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, owner_->Image());
    }
    // The model's image size follows the widget in logical pixels.
    void resizeEvent(QResizeEvent*) override { owner_->ImageResized(size()); }
    // dragging_ is set only by a left press on this widget, so a left button pressed elsewhere and
    // moved in here counts as a plain move.
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_ && (e->buttons() & Qt::LeftButton))
            owner_->ImageMouseDrag(e->position().toPoint());
        else
            owner_->ImageMouseMove(e->position().toPoint());
    }
    // Any other button clears dragging_, so only a left press starts a drag.
    void mousePressEvent(QMouseEvent* e) override {
        dragging_ = e->button() == Qt::LeftButton;
        owner_->ImageMousePress(e->position().toPoint(), e->button(), e->modifiers());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            dragging_ = false;
    }
    // HoverGlyph was set by the press that came before the double-click, so the glyph under the
    // pointer is opened.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            owner_->OpenGlyph();
    }
    // A right press has already made the glyph under the pointer selected (see ImageMousePress)
    // before this menu opens.
    void contextMenuEvent(QContextMenuEvent* e) override {
        owner_->PopupMenu()->exec(e->globalPos());
    }

private:
    TMDIChild* owner_;
    bool dragging_ = false;
};

namespace {

// The constructor sets this font on the image widget. Both the caption height and the captions
// drawn by Render read it from that widget.
QFont CaptionFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    return font;
}

// Drops one trailing '.' so the reason can be followed by the message's own full stop. For
// example, "bad offset." becomes "bad offset".
std::string WithoutFinalStop(std::string text) {
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

TMDIChild::TMDIChild(TQLRMainForm* mainForm, int tag, const QString& fileName)
    : mainForm_(mainForm), tag_(tag) {
    setObjectName(QStringLiteral("MDIChild"));
    setProperty("qlrTag", tag);
    // StrongFocus together with a NoFocus scroll bar keeps keys going to this window's
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    imageWidget_ = new TOverviewImage(this);
    imageWidget_->setFont(CaptionFont());
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedWidth(16);
    scrollBar_ = new QScrollBar(Qt::Vertical, panel);
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setEnabled(false);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(scrollBar_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(imageWidget_, 1);
    layout->addWidget(panel);
    // The row is stored every time. Rendering waits until a font is loaded and no paint lock is
    // held. SyncScrollBar blocks signals, so its own changes to the bar do not arrive here.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
        model_.SetFirstRow(row);
        if (paintLock_ <= 0 && loaded_)
            Render();
    });

    const qlr::Settings& s = qlr::CurrentSettings();
    // The caption height comes from the same font that Render passes to the renderer.
    model_.SetCellSize(s.SingleWidth, s.SingleHeight, CaptionHeightFor(imageWidget_->font()));
    BuildPopupMenu();
    SetFileName(fileName);
    // Seven columns plus the 16-pixel scroll bar panel, by four cell rows.
    resize(7 * s.SingleWidth + 16, 4 * model_.CellHeight());
}

TMDIChild::~TMDIChild() = default;

QWidget* TMDIChild::ImageWidget() const {
    return imageWidget_;
}

void TMDIChild::SetFileName(const QString& fileName) {
    fileName_ = fileName;
    setWindowTitle(fileName);
}

// A null font leaves loaded_ false, so nothing is rendered. ImageResized then pushes the widget's
// current size into the model, resyncs the bar and redraws.
void TMDIChild::SetFont(std::unique_ptr<qlr::TFTfont> font) {
    font_ = std::move(font);
    model_.SetFont(font_.get());
    loaded_ = font_ != nullptr;
    ImageResized(imageWidget_->size());
}

void TMDIChild::ImageResized(const QSize& size) {
    model_.SetImageSize(size.width(), size.height());
    UpdateScrollRange();
    RedrawOverview();
}

// Without a font the bar stays as it was; the constructor leaves it disabled.
void TMDIChild::UpdateScrollRange() {
    if (!loaded_)
        return;
    SyncScrollBar(*scrollBar_, model_);
}

// Invalidate makes the model rebuild its mapped, composite and caption indexes at the next render,
// so font edits show up in markers and captions. Menu state is refreshed even when nothing is
// rendered.
void TMDIChild::RedrawOverview() {
    if (paintLock_ > 0)
        return;
    model_.Invalidate();
    UpdateScrollRange();
    if (loaded_)
        Render();
    UpdateSelectionCommands();
}

void TMDIChild::Render() {
    // Glyphs are drawn with the screen's device pixels, crisp at 200 %; the
    // grid and its hit tests stay in logical pixels.
    const QSize size(model_.ImageWidth(), model_.ImageHeight());
    const qreal ratio = imageWidget_->devicePixelRatioF();
    // The image is reused while its logical size and ratio stay the same; RenderOverview fills it
    // white before drawing.
    if (image_.deviceIndependentSize().toSize() != size || image_.devicePixelRatio() != ratio)
        image_ = OverviewImage(size, ratio);
    // A zero width or height gives a null image, and then only the widget's white fill shows.
    if (!image_.isNull()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The look is read from the settings on every render, so changed caption or glyph settings
        // take effect at the next redraw.
        const TOverviewLook look = TOverviewLook::FromSettings(
            imageWidget_->font(), imageWidget_->logicalDpiX(), imageWidget_->logicalDpiY());
        RenderOverview(image_, model_, look);
        QGuiApplication::restoreOverrideCursor();
    }
    imageWidget_->update();
}

// Locks nest: each Begin needs a matching End.
void TMDIChild::BeginPaintLock() {
    ++paintLock_;
}

void TMDIChild::EndPaintLock() {
    // Clamping to 0 keeps a surplus End from leaving the count negative. Each End that reaches
    // zero redraws.
    if (--paintLock_ <= 0) {
        paintLock_ = 0;
        RedrawOverview();
    }
}

// Flips one cell in the existing image instead of rendering again.
void TMDIChild::InvertShownCell(int index) {
    if (image_.isNull() || model_.Columns() < 1)
        return;
    const int top = model_.CellTop(index);
    // Cells wholly above or below the image are skipped. With a cell height of 66, top -66 gives 0
    // <= 0 and is skipped, while top -65 still shows one row and is inverted.
    if (top + model_.CellHeight() <= 0 || top >= model_.ImageHeight())
        return;
    InvertCell(image_, model_, index);
    // Logical pixels: the widget maps them to the image's device pixels.
    imageWidget_->update(
        QRect(model_.CellLeft(index), top, model_.CellWidth(), model_.CellHeight()));
}

// With -1 only the menu state is refreshed.
void TMDIChild::ToggleGlyphSelection(int index) {
    if (index >= 0) {
        model_.ToggleSelection(index);
        InvertShownCell(index);
    }
    UpdateSelectionCommands();
}

void TMDIChild::SelectAllGlyphs(bool selected) {
    ShowSelectionChanges(model_.SelectAll(selected));
}

// Every index the model reports as changed is inverted exactly once, so the image keeps matching
// the selection.
void TMDIChild::ShowSelectionChanges(const std::vector<int>& changed) {
    for (int index : changed)
        InvertShownCell(index);
    UpdateSelectionCommands();
}

// Scrolls as little as possible. A row above the view becomes the first row shown, and a row below
// it becomes the last. With 8 columns, 4 visible rows and first row 10, index 120 is row 15; since
// 15 >= 14 the bar goes to 12, showing rows 12 to 15. A disabled bar means every row already fits.
// Setting the value renders through valueChanged.
void TMDIChild::ScrollToShow(int index) {
    const int columns = model_.Columns();
    if (index < 0 || columns < 1 || !scrollBar_->isEnabled())
        return;
    const int row = index / columns;
    const int rows = std::max(model_.VisibleRows(), 1);
    if (row < model_.FirstRow())
        scrollBar_->setValue(row);
    else if (row >= model_.FirstRow() + rows)
        scrollBar_->setValue(row - rows + 1);
}

void TMDIChild::UpdateSelectionCommands() {
    // Redraws reach every overview; only the active one speaks for the menus,
    // whose rules read the selection from State().
    if (loaded_ && mainForm_->ActiveChild() == this)
        mainForm_->UpdateMenuItems();
}

void TMDIChild::HitTest(const QPoint& pos) {
    if (!loaded_)
        return;
    // An index of -1 gives an empty hint, which clears the status bar text.
    HoverGlyph = model_.HitTest(pos.x(), pos.y());
    mainForm_->ShowHint(model_.Hint(HoverGlyph));
}

void TMDIChild::ImageMouseMove(const QPoint& pos) {
    // The first move event this window ever gets is dropped; mouseSeen_ is never cleared again.
    if (!mouseSeen_) {
        mouseSeen_ = true;
        return;
    }
    HitTest(pos);
}

void TMDIChild::ImageMousePress(const QPoint& pos, Qt::MouseButton button,
                                Qt::KeyboardModifiers mods) {
    // Hit-testing first makes HoverGlyph the glyph under the press, for both Click and the
    // right-button case.
    HitTest(pos);
    if (!loaded_)
        return;
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::LeftButton) {
        // Ctrl adds or removes one glyph, Shift takes the range from the
        // glyph clicked last.
        ShowSelectionChanges(model_.Click(HoverGlyph, mods.testFlag(Qt::ControlModifier),
                                          mods.testFlag(Qt::ShiftModifier)));
    } else if (button == Qt::RightButton) {
        // A right press on an unselected glyph makes it the only selection. On a selected glyph
        // the selection stays, so the menu acts on all selected glyphs. On empty space nothing
        // changes.
        if (HoverGlyph >= 0 && !model_.IsSelected(HoverGlyph)) {
            SelectAllGlyphs(false);
            ToggleGlyphSelection(HoverGlyph);
        }
    }
}

// Runs once for each move with the left button held. Past an edge, the view scrolls by one row per
// move event.
void TMDIChild::ImageMouseDrag(const QPoint& pos) {
    if (!loaded_)
        return;
    // Past the top or bottom edge the rows scroll on under the pointer.
    if (pos.y() < 0 && model_.FirstRow() > 0)
        scrollBar_->setValue(model_.FirstRow() - 1);
    else if (pos.y() >= model_.ImageHeight() && scrollBar_->isEnabled())
        scrollBar_->setValue(model_.FirstRow() + 1);
    // The clamp gives NearestGlyph a point inside the image height even when the pointer has left
    // the widget.
    const int y = std::clamp(pos.y(), 0, std::max(model_.ImageHeight() - 1, 0));
    ShowSelectionChanges(model_.DragTo(model_.NearestGlyph(pos.x(), y)));
    HitTest(pos);
}

// StartRange runs first so that an anchor and a cursor exist. The target may lie outside the font,
// and ExtendTo keeps it inside. With 8 columns, cursor 3 and Up, the target is -5.
bool TMDIChild::ExtendSelectionByKey(int key) {
    if (!loaded_)
        return false;
    const int cursor = model_.StartRange();
    const int columns = std::max(model_.Columns(), 1);
    // One page is as many glyphs as the view shows. With 8 columns and 4 rows that is 32.
    const int page = columns * std::max(model_.VisibleRows(), 1);
    int to = 0;
    switch (key) {
    case Qt::Key_Left:
        to = cursor - 1;
        break;
    case Qt::Key_Right:
        to = cursor + 1;
        break;
    case Qt::Key_Up:
        to = cursor - columns;
        break;
    case Qt::Key_Down:
        to = cursor + columns;
        break;
    case Qt::Key_PageUp:
        to = cursor - page;
        break;
    case Qt::Key_PageDown:
        to = cursor + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = model_.GlyphCount() - 1;
        break;
    default:
        return false;
    }
    ShowSelectionChanges(model_.ExtendTo(to));
    // Scrolls to the cursor that ExtendTo kept inside the font, not to the raw target.
    ScrollToShow(model_.Cursor());
    return true;
}

void TMDIChild::OpenGlyph() {
    OpenGlyphAt(HoverGlyph);
}

void TMDIChild::OpenSelectedGlyph() {
    // Enter opens the one selected glyph; with several or none selected, the
    // glyph under the mouse, as a double-click would.
    if (model_.SelectedCount() == 1) {
        // A linear search for the single selected index.
        for (int i = 0; i < model_.GlyphCount(); ++i)
            if (model_.IsSelected(i)) {
                OpenGlyphAt(i);
                return;
            }
    }
    OpenGlyphAt(HoverGlyph);
}

// index is the 0-based cell number; the font's glyph number is index + 1.
void TMDIChild::OpenGlyphAt(int index) {
    if (!loaded_ || !font_ || index < 0 || index >= model_.GlyphCount())
        return;
    if (!font_->HasGlyf || !font_->Glyf) {
        // Nothing would happen: say why.
        qlr::Messages().Information(GlyphCommandsOffText().toStdString());
        return;
    }
    const int glyph = index + 1;
    // An editor of this font already shows the glyph: bring it forward.
    for (TDocumentWindow* editor : mainForm_->GlyphEditorsOf(tag_)) {
        if (editor->EditedGlyph() != glyph)
            continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(editor->Widget()->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            mainForm_->MdiArea()->setActiveSubWindow(sub);
        }
        return;
    }
    // Each window allows at most five glyph editors; editorCount_ counts those opened by
    // OpenGlyphEditor.
    if (editorCount_ >= 5)
        return;
    // The glyph's type is read before the empty-glyph dialog can change it.
    bool composite = font_->Glyf->GetGlyphType(glyph) == qlr::kGlyphComposite;
    if (font_->Glyf->GetGlyphType(glyph) == qlr::kGlyphEmpty) {
        // A cancelled question leaves the font as it was.
        TEmptyGlyphForm dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Choice 0 makes the glyph simple. Any other choice opens the composite editor on the
        // glyph while it is still empty.
        composite = dialog.Choice() != 0;
        if (!composite) {
            font_->Modified = true;
            font_->Glyf->SetGlyphType(glyph, qlr::kGlyphSimple);
        }
    }
    if (composite) {
        // The composite editor is modal and works on the still-empty glyph
        // itself: it stays empty unless OK keeps a component, and its OK is
        // one undoable step.
        const QString caption = fileName_ + QLatin1Char(' ') + model_.PostName(glyph - 1);
        if (ShowCompositeEditor(this, *font_, glyph, caption))
            mainForm_->UpdateMenuItems();
        RedrawOverview();
        return;
    }
    // Only simple glyphs get an editor. Any type other than simple or composite ends here.
    if (font_->Glyf->GetGlyphType(glyph) != qlr::kGlyphSimple)
        return;
    OpenGlyphEditor(glyph);
}

void TMDIChild::OpenGlyphEditor(int glyph) {
    // The font is marked modified before RecomputeGlyphBox can change the stored box.
    font_->Modified = true;
    // A stored box that is not tight is made tight without moving the glyph.
    font_->RecomputeGlyphBox(glyph);
    ++editorCount_;
    auto* editor = new TGlyphEditForm(*font_, glyph, mainForm_->EditorHost());
    editor->SetCaption(fileName_, model_.PostName(glyph - 1));
    // Counted off when it goes, however it closes.
    connect(editor, &QObject::destroyed, this, [this] { UpdateGlyphEditors(); });
    // Glyph editor windows get the tag after this overview's tag.
    QMdiSubWindow* sub = mainForm_->AddEditorWindow(*editor, tag_ + 1);
    mainForm_->MdiArea()->setActiveSubWindow(sub);
    editor->Model().ZoomToFit();
}

// Acts on the glyph under the mouse, not on the selection. It redraws only when the dialog reports
// a change.
void TMDIChild::ShowGlyphProperties() {
    if (!font_ || HoverGlyph < 0 || HoverGlyph >= model_.GlyphCount())
        return;
    // The dialog takes the metrics a composite borrows from its components
    // itself, inside its one undoable step.
    if (ShowGlyphPropertiesDialog(this, *font_, HoverGlyph)) {
        RedrawOverview();
        mainForm_->UpdateMenuItems();
    }
}

// Reached from an editor's destroyed signal. The redraw shows whatever the editor changed.
void TMDIChild::UpdateGlyphEditors() {
    --editorCount_;
    RedrawOverview();
}

void TMDIChild::AddGlyph() {
    // Inserting changes glyph numbers, so open glyph editors must be closed first.
    if (!font_ || !mainForm_->ConfirmCloseGlyphEditors())
        return;
    // The insert mode passed to InsertGlyphs depends only on whether any glyph is selected.
    const int mode = model_.SelectedCount() > 0 ? 4 : 2;
    if (font_->InsertGlyphs(mode, 1)) {
        RedrawOverview();
        mainForm_->UpdateMenuItems();
    }
}

void TMDIChild::Activated() {
    // The transformation tool window belongs to the glyph editors.
    mainForm_->TransformToolWindow()->SetControlsEnabled(false);
}

void TMDIChild::BuildPopupMenu() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenuGlyph"));
    // The object names given here are the ones UpdatePopupMenu finds with findChild. A name that
    // differs there makes findChild return null.
    const auto add = [this](const char* name, const char* caption, const char* shortcut,
                            auto slot) {
        QAction* a = popup_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (shortcut[0]) {
            a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
            // WidgetShortcut binds each key to the popup menu, so it acts only while the menu has
            // focus.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("Edit1", "&Edit", "", [this] { OpenGlyph(); });
    popup_->addSeparator();
    add("Cut1", "Cu&t", "Ctrl+X", [this] { mainForm_->EditCut(); });
    add("Copy1", "&Copy", "Ctrl+C", [this] { mainForm_->EditCopy(); });
    add("Paste1", "&Paste", "Ctrl+V", [this] { mainForm_->EditPaste(); });
    add("Delete1", "&Delete", "", [this] { mainForm_->GlyphDelete(); });
    popup_->addSeparator()->setObjectName(QStringLiteral("miLineBeforeAdd"));
    add("Add1", "&Add", "", [this] { AddGlyph(); });
    popup_->addSeparator();
    add("SelectAll1", "Select &All", "Ctrl+A", [this] { SelectAllGlyphs(true); });
    add("ClearSelection1", "Clear &Selection", "", [this] { SelectAllGlyphs(false); });
    popup_->addSeparator();
    add("Properties1", "&Properties...", "", [this] { ShowGlyphProperties(); });
    connect(popup_, &QMenu::aboutToShow, this, &TMDIChild::UpdatePopupMenu);
}

// Runs on aboutToShow, so the items reflect the current selection and clipboard. Select All is
// never disabled.
void TMDIChild::UpdatePopupMenu() {
    const int selected = model_.SelectedCount();
    const auto item = [this](const char* name) {
        return popup_->findChild<QAction*>(QString::fromLatin1(name));
    };
    // A font whose outlines could not be read offers no glyph changes.
    const bool glyphs = font_ && font_->HasGlyf && font_->Glyf;
    // Edit and Properties act on HoverGlyph, so they need exactly one selected glyph and a glyph
    // under the pointer.
    const bool one = glyphs && selected == 1 && HoverGlyph >= 0;
    item("Edit1")->setEnabled(one);
    for (const char* name : {"Cut1", "Copy1", "Delete1"})
        item(name)->setEnabled(glyphs && selected > 0);
    item("ClearSelection1")->setEnabled(selected > 0);
    item("Paste1")->setEnabled(glyphs && mainForm_->ClipboardHasGlyphSelection());
    item("Add1")->setEnabled(glyphs);
    item("Properties1")->setEnabled(one);
}

void TMDIChild::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked off so that keypad arrows and Enter count as plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Z)
        mainForm_->EditUndo();
    else if (mods == Qt::ControlModifier && event->key() == Qt::Key_Y)
        mainForm_->EditRedo();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_Delete)
        mainForm_->GlyphDelete();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_Backspace)
        mainForm_->GlyphClear();
    else if (mods == Qt::NoModifier &&
             (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        OpenSelectedGlyph();
    else if (mods == Qt::NoModifier && ScrollByKey(event->key()))
        event->accept();
    else if (mods == Qt::ShiftModifier && ExtendSelectionByKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Returns true for any of these keys even when the bar is disabled, so the key is accepted and not
// passed on. Page steps use the large change that SyncScrollBar set.
bool TMDIChild::ScrollByKey(int key) {
    // The rows scroll from the keyboard as they do with the scroll bar; a
    // font of tens of thousands of glyphs is long to wheel through.
    QAbstractSlider::SliderAction action;
    switch (key) {
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    if (scrollBar_->isEnabled())
        scrollBar_->triggerAction(action);
    return true;
}

void TMDIChild::wheelEvent(QWheelEvent* event) {
    // A standard notch of 120 moves 3 rows (120 / 40). Turning the wheel toward the user gives a
    // negative y and scrolls down. setValue keeps the value inside the bar's range.
    if (scrollBar_->isEnabled())
        scrollBar_->setValue(scrollBar_->value() - event->angleDelta().y() / 40);
    event->accept();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    // Cancel, or a Yes whose save failed, keeps the window open.
    if (font_ && font_->Modified) {
        const qlr::MessageAnswer answer = qlr::Messages().Show(
            qlr::MessageIcon::Confirmation, "Save changes to " + fileName_.toStdString() + "?",
            qlr::MessageButtons::YesNoCancel);
        // Yes saves as Save does: a font without a name asks for one first.
        if (answer == qlr::MessageAnswer::Cancel ||
            (answer == qlr::MessageAnswer::Yes && !Save())) {
            event->ignore();
            return;
        }
    }
    // The glyph editors of this font close first. processEvents then runs pending events while the
    // font still exists and loaded_ is still true.
    mainForm_->CloseGlyphEditors(tag_);
    QCoreApplication::processEvents();
    loaded_ = false;
    HoverGlyph = -1;
    if (font_) {
        if (!font_->Untitled)
            mainForm_->AddToReopenList(fileName_);
        // The model drops its pointer before the font is destroyed.
        model_.SetFont(nullptr);
        font_.reset();
    }
    event->accept();
}

// ---------------------------------------------------------------------------
// Saving

bool TMDIChild::SaveFile(const QString& fileName) {
    // Modified is cleared only after a save that succeeded.
    if (!font_ || !font_->SaveToFile(fileName.toStdString()))
        return false;
    font_->Modified = false;
    return true;
}

bool TMDIChild::Save() {
    if (!font_)
        return false;
    // A font made from a template has no file yet: saving it is choosing one.
    if (font_->Untitled)
        return SaveAs();
    return SaveFile(fileName_);
}

// name is both the proposal and the answer. A save hook set on the main form takes precedence over
// the platform dialog.
bool TMDIChild::AskSaveName(QString& name) {
    if (const auto& dialog = mainForm_->FileDialogs().save)
        return dialog(name);
    std::string chosen = name.toStdString();
    if (!qlr::AskSaveFileName("Font files|*.ttf", chosen))
        return false;
    name = QString::fromStdString(chosen);
    return true;
}

bool TMDIChild::SaveAs() {
    if (!font_)
        return false;
    const qlr::Settings& settings = qlr::CurrentSettings();
    const std::string& fontsFolder = settings.WindowsFontsFolder;
    const QString oldName = fileName_;
    // A font of the fonts folder is proposed for the user's data folder instead;
    // a font without a file gets its window's name in the current folder.
    QString name =
        IsInFolder(oldName.toStdString(), fontsFolder)
            ? QString::fromStdString(settings.UserDataFolder) + QFileInfo(oldName).fileName()
            : oldName;
    // Yes keeps a name inside the fonts folder, No asks for another name, and Cancel gives up. The
    // font's own current name passes without the warning.
    for (;;) {
        if (!AskSaveName(name))
            return false;
        if (!IsInFolder(name.toStdString(), fontsFolder) || name == oldName)
            break;
        const qlr::MessageAnswer answer = qlr::Messages().Show(
            qlr::MessageIcon::Warning,
            "Saving fonts in Windows fonts folder could confuse your system. Continue anyway?",
            qlr::MessageButtons::YesNoCancel);
        if (answer == qlr::MessageAnswer::Yes)
            break;
        if (answer != qlr::MessageAnswer::No)
            return false;
    }
    // The name gets the font extension only after the folder check.
    name = QString::fromStdString(WithFontExtension(name.toStdString()));
    // A save that failed (its message is shown) changes no name and no list:
    // the window still names the file the font came from.
    if (!SaveFile(name))
        return false;
    // A font made from a template had no file to reopen.
    if (!font_->Untitled)
        mainForm_->AddToReopenList(oldName);
    // The font now has a file, so a later Save writes to it directly.
    font_->Untitled = false;
    mainForm_->FontFileNameChanged(tag_, name);
    return true;
}

// ---------------------------------------------------------------------------
// The document window interface

QString TMDIChild::GlyphCommandsOffText() const {
    // When several glyf problems are listed, the last one gives the reason, for example "its table
    // glyf: bad offset".
    std::string reason = "the font has no glyph outlines (glyf table)";
    if (font_)
        for (const qlr::TLoadProblem& problem : font_->LoadProblems)
            if (problem.Tag == "glyf")
                reason = "its table glyf: " + WithoutFinalStop(problem.Reason);
    return QString::fromStdString("The glyph outlines of this font could not be read: " + reason +
                                  ".\nThey are kept unchanged when the font is saved, but glyphs "
                                  "cannot be edited, inserted, deleted, cleared or pasted.");
}

void TMDIChild::ReportLoadProblems() const {
    // Fonts without problems get no message. Otherwise one warning lists each problem as "tag:
    // reason".
    if (!font_ || font_->LoadProblems.empty())
        return;
    std::string text = "Some tables of " + fileName_.toStdString() +
                       " could not be read. They are kept unchanged when the font is saved:";
    for (const qlr::TLoadProblem& problem : font_->LoadProblems)
        text += "\n" + problem.Tag + ": " + problem.Reason;
    if (!(font_->HasGlyf && font_->Glyf))
        text += "\nWithout readable outlines, glyphs cannot be edited, inserted, deleted, "
                "cleared or pasted in this font.";
    qlr::Messages().Warning(text);
}

TDocumentState TMDIChild::State() const {
    // canPaste is read even without a font. Undo state, selection count and editability are filled
    // in only for a loaded font.
    TDocumentState state;
    state.kind = TActiveChild::Overview;
    state.loaded = loaded_ && font_;
    state.canPaste = glyph_commands::ClipboardHasGlyphs();
    if (state.loaded) {
        state.undo = TUndoState::Of(font_->UndoStore);
        state.selectedGlyphs = model_.SelectedCount();
        state.glyphsEditable = font_->HasGlyf && font_->Glyf;
    }
    return state;
}

qlr::TtwkUndoRedoRepeat* TMDIChild::UndoStore() {
    // Null while no font is loaded, so history commands have no store to act on.
    return loaded_ && font_ ? &font_->UndoStore : nullptr;
}

bool TMDIChild::ConfirmHistoryAccess() {
    return mainForm_->ConfirmCloseGlyphEditors();
}

void TMDIChild::ApplyUndoLimits(const qlr::Settings& settings) {
    if (font_)
        qlr::ApplyUndoLimits(font_->UndoStore, settings.UndoOptionOverviewMaxCount,
                             settings.UndoOptionOverviewMaxSize);
}

void TMDIChild::Redraw() {
    UpdateScrollRange();
    RedrawOverview();
}

bool TMDIChild::CloseWindow() {
    // Inside an MDI area the sub-window is closed. The result is false when closeEvent refuses.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub ? sub->close() : close();
}

bool TMDIChild::RunEditCommand(TEditCommand command) {
    if (!loaded_ || !font_)
        return false;
    qlr::TFTfont& font = *font_;
    // Only these commands need readable outlines. Copy, the history commands and the selection
    // commands do not.
    const bool changesGlyphs = command == TEditCommand::Cut || command == TEditCommand::Paste ||
                               command == TEditCommand::Delete || command == TEditCommand::Clear ||
                               command == TEditCommand::Insert;
    if (changesGlyphs && !(font.HasGlyf && font.Glyf)) {
        // Reached by a key while the menu items are off: say why nothing happens.
        qlr::Messages().Information(GlyphCommandsOffText().toStdString());
        return false;
    }
    switch (command) {
    case TEditCommand::Undo:
    case TEditCommand::Redo:
    case TEditCommand::Repeat:
        // Commands that change the font or its history close the glyph editors first. Copy does
        // not.
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        if (command == TEditCommand::Undo)
            font.UndoStore.Undo();
        else if (command == TEditCommand::Redo)
            font.UndoStore.Redo();
        else
            font.UndoStore.Repeat();
        RedrawOverview();
        return true;
    case TEditCommand::Cut:
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        glyph_commands::CopyGlyphsToClipboard(font);
        // The glyphs are copied before they are deleted. The result is true even when nothing was
        // deleted.
        if (font.DeleteGlyphs())
            RedrawOverview();
        return true;
    case TEditCommand::Copy:
        glyph_commands::CopyGlyphsToClipboard(font);
        return true;
    case TEditCommand::Paste:
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        glyph_commands::PasteGlyphsFromClipboard(font);
        RedrawOverview();
        return true;
    case TEditCommand::Delete:
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        // On a font without glyphs nothing is deleted and the result is false.
        if (font.GetNumGlyphs() == 0 || !font.DeleteGlyphs())
            return false;
        RedrawOverview();
        return true;
    case TEditCommand::Clear:
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        if (font.ClearGlyphs())
            RedrawOverview();
        return true;
    case TEditCommand::Insert: {
        if (!mainForm_->ConfirmCloseGlyphEditors())
            return false;
        // The dialog is told how many glyphs are selected. A cancel or a failed insert changes
        // nothing.
        TFormInsert dialog(model_.SelectedCount(), this);
        if (dialog.exec() != QDialog::Accepted || !font.InsertGlyphs(dialog.Mode(), dialog.Count()))
            return false;
        RedrawOverview();
        return true;
    }
    case TEditCommand::SelectAll:
    case TEditCommand::ClearSelection:
        SelectAllGlyphs(command == TEditCommand::SelectAll);
        return false; // the selection commands are already up to date
    }
    return false;
}
