#include "app/overview_window.h"

#include "app/glyph_editor.h"
#include "app/main_window.h"
#include "app/overview_renderer.h"
#include "app/transform_tool_window.h"
#include "app/window_tags.h"
#include "dialogs/empty_glyph_dialog.h"
#include "font/font.h"
#include "platform/settings.h"
#include "platform/user_messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

int TMDIChild::HoverGlyph = -1;

// The grid image: paints what the window rendered and hands mouse input back.
class TOverviewImage : public QWidget {
public:
    explicit TOverviewImage(TMDIChild* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("ImagePresentation"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawImage(0, 0, owner_->Image());
    }
    void resizeEvent(QResizeEvent*) override { owner_->ImageResized(size()); }
    void mouseMoveEvent(QMouseEvent* e) override {
        owner_->ImageMouseMove(e->position().toPoint());
    }
    void mousePressEvent(QMouseEvent* e) override {
        owner_->ImageMousePress(e->position().toPoint(), e->button(), e->modifiers());
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            owner_->OpenGlyph();
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        owner_->PopupMenu()->exec(e->globalPos());
    }

private:
    TMDIChild* owner_;
};

namespace {

QFont CaptionFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    return font;
}

} // namespace

TMDIChild::TMDIChild(TQLRMainForm* mainForm, int tag, const QString& fileName)
    : mainForm_(mainForm), tag_(tag) {
    setObjectName(QStringLiteral("MDIChild"));
    setProperty("qlrTag", tag);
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
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int row) {
        model_.SetFirstRow(row);
        if (paintLock_ <= 0 && loaded_)
            Render();
    });

    const qlr::Settings& s = qlr::CurrentSettings();
    model_.SetCellSize(s.SingleWidth, s.SingleHeight, CaptionHeightFor(imageWidget_->font()));
    BuildPopupMenu();
    SetFileName(fileName);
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

void TMDIChild::UpdateScrollRange() {
    if (!loaded_)
        return;
    const TOverviewModel::TScrollRange range = model_.ScrollRange(scrollBar_->pageStep());
    const QSignalBlocker block(scrollBar_);
    scrollBar_->setPageStep(range.largeChange);
    if (range.enabled) {
        scrollBar_->setMaximum(range.maximum);
        scrollBar_->setEnabled(true);
    } else {
        scrollBar_->setValue(0);
        scrollBar_->setMaximum(0);
        scrollBar_->setEnabled(false);
    }
    model_.SetFirstRow(scrollBar_->value());
}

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
    const QSize size(model_.ImageWidth(), model_.ImageHeight());
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    if (!image_.isNull()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const TOverviewLook look = TOverviewLook::FromSettings(
            imageWidget_->font(), imageWidget_->logicalDpiX(), imageWidget_->logicalDpiY());
        RenderOverview(image_, model_, look);
        QGuiApplication::restoreOverrideCursor();
    }
    imageWidget_->update();
}

void TMDIChild::BeginPaintLock() {
    ++paintLock_;
}

void TMDIChild::EndPaintLock() {
    if (--paintLock_ <= 0) {
        paintLock_ = 0;
        RedrawOverview();
    }
}

void TMDIChild::InvertShownCell(int index) {
    if (image_.isNull() || model_.Columns() < 1)
        return;
    const int top = model_.CellTop(index);
    if (top + model_.CellHeight() <= 0 || top >= image_.height())
        return;
    InvertCell(image_, model_, index);
    imageWidget_->update(
        QRect(model_.CellLeft(index), top, model_.CellWidth(), model_.CellHeight()));
}

void TMDIChild::ToggleGlyphSelection(int index) {
    if (index >= 0) {
        model_.ToggleSelection(index);
        InvertShownCell(index);
    }
    UpdateSelectionCommands();
}

void TMDIChild::SelectAllGlyphs(bool selected) {
    for (int index : model_.SelectAll(selected))
        InvertShownCell(index);
    UpdateSelectionCommands();
}

void TMDIChild::UpdateSelectionCommands() {
    // Redraws reach every overview; only the active one speaks for the menus.
    if (loaded_ && mainForm_->ActiveChild() == this)
        mainForm_->SetSelectionCommands(model_.SelectedCount() != 0);
}

void TMDIChild::HitTest(const QPoint& pos) {
    if (!loaded_)
        return;
    HoverGlyph = model_.HitTest(pos.x(), pos.y());
    mainForm_->ShowHint(model_.Hint(HoverGlyph));
}

void TMDIChild::ImageMouseMove(const QPoint& pos) {
    if (!mouseSeen_) {
        mouseSeen_ = true;
        return;
    }
    HitTest(pos);
}

void TMDIChild::ImageMousePress(const QPoint& pos, Qt::MouseButton button,
                                Qt::KeyboardModifiers mods) {
    HitTest(pos);
    if (!loaded_)
        return;
    setFocus(Qt::MouseFocusReason);
    if (button == Qt::LeftButton) {
        if (!(mods & Qt::ControlModifier))
            SelectAllGlyphs(false);
        ToggleGlyphSelection(HoverGlyph);
    } else if (button == Qt::RightButton) {
        if (HoverGlyph >= 0 && !model_.IsSelected(HoverGlyph)) {
            SelectAllGlyphs(false);
            ToggleGlyphSelection(HoverGlyph);
        }
    }
}

void TMDIChild::OpenGlyph() {
    if (!loaded_ || !font_ || HoverGlyph < 0 || HoverGlyph >= model_.GlyphCount())
        return;
    const int glyph = HoverGlyph + 1;
    const auto type = [this, glyph] {
        return font_->HasGlyf && font_->Glyf ? font_->Glyf->GetGlyphType(glyph) : qlr::kGlyphEmpty;
    };
    // The outline editors are not part of the program yet: opening a simple or
    // composite glyph does nothing until they are.
    if (type() != qlr::kGlyphEmpty || !font_->HasGlyf || !font_->Glyf)
        return;
    font_->Modified = true;
    // An editor of this font already shows the glyph: bring it forward.
    for (QWidget* child : mainForm_->Children()) {
        auto* editor = dynamic_cast<TGlyphEditor*>(child);
        if (!editor || editor->GlyphIndex() != glyph ||
            window_tags::FontOfTag(TQLRMainForm::TagOf(child)) != window_tags::FontOfTag(tag_))
            continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
            if (sub->isMinimized())
                sub->showNormal();
            else
                sub->setFocus();
        }
        return;
    }
    if (editorCount_ >= 5)
        return;
    TEmptyGlyphForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    font_->Glyf->SetGlyphType(glyph,
                              dialog.Choice() == 0 ? qlr::kGlyphSimple : qlr::kGlyphComposite);
    // What closing the glyph's editor does to a glyph left without contours or
    // components: it becomes empty again. With no editor to open, that is now.
    font_->Glyf->MakeEmptyGlyph(glyph);
    RedrawOverview();
}

void TMDIChild::UpdateGlyphEditors() {
    --editorCount_;
    RedrawOverview();
}

void TMDIChild::AddGlyph() {
    if (!font_ || !mainForm_->ConfirmCloseGlyphEditors())
        return;
    const int mode = model_.SelectedCount() > 0 ? 4 : 2;
    if (font_->InsertGlyphs(mode, 1)) {
        RedrawOverview();
        mainForm_->UpdateMenuItems();
    }
}

void TMDIChild::Activated() {
    UpdateSelectionCommands();
    mainForm_->TransformToolWindow()->SetControlsEnabled(false);
}

void TMDIChild::BuildPopupMenu() {
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenuGlyph"));
    const auto add = [this](const char* name, const char* caption, const char* shortcut,
                            auto slot) {
        QAction* a = popup_->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (shortcut[0]) {
            a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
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
    // The glyph properties dialog is not part of the program yet.
    add("Properties1", "&Properties...", "", [] {})->setEnabled(false);
    connect(popup_, &QMenu::aboutToShow, this, &TMDIChild::UpdatePopupMenu);
}

void TMDIChild::UpdatePopupMenu() {
    const int selected = model_.SelectedCount();
    const auto item = [this](const char* name) {
        return popup_->findChild<QAction*>(QString::fromLatin1(name));
    };
    // Only an empty glyph can be opened until the outline editors exist.
    const bool editable =
        selected == 1 && HoverGlyph >= 0 && model_.Kind(HoverGlyph) <= TGlyphKind::EmptyUsed;
    item("Edit1")->setEnabled(editable);
    for (const char* name : {"Cut1", "Copy1", "Delete1", "ClearSelection1"})
        item(name)->setEnabled(selected > 0);
    item("Paste1")->setEnabled(mainForm_->ClipboardHasGlyphSelection());
    item("Properties1")->setEnabled(false);
}

void TMDIChild::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && event->key() == Qt::Key_Z)
        mainForm_->EditUndo();
    else if (mods == Qt::ControlModifier && event->key() == Qt::Key_Y)
        mainForm_->EditRedo();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_Delete)
        mainForm_->GlyphDelete();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_Backspace)
        mainForm_->GlyphClear();
    else if (mods == Qt::NoModifier && ScrollByKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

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
    if (scrollBar_->isEnabled())
        scrollBar_->setValue(scrollBar_->value() - event->angleDelta().y() / 40);
    event->accept();
}

void TMDIChild::closeEvent(QCloseEvent* event) {
    if (font_ && font_->Modified) {
        const qlr::MessageAnswer answer = qlr::Messages().Show(
            qlr::MessageIcon::Confirmation, "Save changes to " + fileName_.toStdString() + "?",
            qlr::MessageButtons::YesNoCancel);
        if (answer == qlr::MessageAnswer::Cancel ||
            (answer == qlr::MessageAnswer::Yes && !font_->SaveToFile(fileName_.toStdString()))) {
            event->ignore();
            return;
        }
        if (answer == qlr::MessageAnswer::Yes)
            font_->Modified = false;
    }
    mainForm_->CloseGlyphEditors(tag_);
    QCoreApplication::processEvents();
    loaded_ = false;
    HoverGlyph = -1;
    if (font_) {
        if (!font_->Untitled)
            mainForm_->AddToReopenList(fileName_);
        model_.SetFont(nullptr);
        font_.reset();
    }
    event->accept();
}
