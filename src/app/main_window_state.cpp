/*
 * Keeps track of the MDI child windows and keeps the menus and toolbar in step with them. Each
 * child widget carries an integer tag property; documents_ and overviews_ map widgets to their
 * document window and overview window, and AddChild removes both entries when the widget is
 * destroyed. The lookups for the active child, its document, its font's overview and that font's
 * glyph editors all start from Children and the tags, read through window_tags. UpdateMenuItems
 * snapshots every action with CurrentItemStates, passes it with the active window's state to the
 * free ::UpdateMenuItems, and writes the result back with ApplyItemStates.
 */
#include "app/document_window.h"
#include "app/first_start_placement.h"
#include "app/glyph_commands.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/transform_tool_window.h"
#include "app/window_tags.h"
#include "font/font.h"
#include "platform/settings.h"
#include "platform/user_messages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <vector>

namespace {

// Name of the widget property that holds each child's tag.
const char kTagProperty[] = "qlrTag";

} // namespace

void TQLRMainForm::ApplyFirstStartPlacement() {
    // A stored placement, restored afterwards, replaces this one.
    const QScreen* where = screen();
    if (!where)
        return;
    // Worked out from the screen's available area; with no screen the window is left as it is.
    const QRect placement = FirstStartGeometry(where->availableGeometry());
    move(placement.topLeft());
    resize(placement.size());
}

int TQLRMainForm::TagOf(const QWidget* child) {
    // 0 for a null child and for a widget without the tag property.
    return child ? child->property(kTagProperty).toInt() : 0;
}

QList<QWidget*> TQLRMainForm::Children() const {
    QList<QWidget*> children;
    if (!mdiArea_)
        return children;
    // Creation order keeps indices stable, so ActiveOverview can map a position in its tag list
    // back to a child; sub windows without a widget are skipped.
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (w->widget())
            children << w->widget();
    return children;
}

QWidget* TQLRMainForm::ActiveChild() const {
    // Nothing is active while the windows are being torn down.
    if (!mdiArea_)
        return nullptr;
    QMdiSubWindow* w = mdiArea_->currentSubWindow();
    return w ? w->widget() : nullptr;
}

TDocumentWindow* TQLRMainForm::DocumentOf(const QWidget* child) const {
    // Null for any widget that was never registered or has been destroyed.
    return documents_.value(child, nullptr);
}

TDocumentWindow* TQLRMainForm::ActiveDocument() const {
    return DocumentOf(ActiveChild());
}

QList<TDocumentWindow*> TQLRMainForm::Documents() const {
    QList<TDocumentWindow*> documents;
    for (QWidget* c : Children())
        if (TDocumentWindow* d = DocumentOf(c))
            documents << d;
    return documents;
}

TMDIChild* TQLRMainForm::ActiveOverview() const {
    QWidget* active = ActiveChild();
    if (!active)
        return nullptr;
    // The tags are collected in the same order as children, so the returned index points into
    // children; a negative index means no overview.
    const QList<QWidget*> children = Children();
    std::vector<int> tags;
    tags.reserve(size_t(children.size()));
    for (QWidget* c : children)
        tags.push_back(TagOf(c));
    const int index = window_tags::ActiveOverviewIndex(tags, TagOf(active));
    return index < 0 ? nullptr : overviews_.value(children[index], nullptr);
}

QList<TMDIChild*> TQLRMainForm::Overviews() const {
    QList<TMDIChild*> overviews;
    for (QWidget* c : Children())
        if (TMDIChild* o = overviews_.value(c, nullptr))
            overviews << o;
    return overviews;
}

QMdiSubWindow* TQLRMainForm::AddChild(QWidget* widget, TDocumentWindow& document) {
    // Only the document is registered here; overview windows are added to overviews_ separately.
    documents_.insert(widget, &document);
    // Forgotten as soon as the widget goes, before anything can ask for it again.
    connect(widget, &QObject::destroyed, this, [this, widget] {
        documents_.remove(widget);
        overviews_.remove(widget);
    });
    QMdiSubWindow* sub = mdiArea_->addSubWindow(widget);
    // Closing the sub window deletes it and its widget, which runs the cleanup connected above.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // However a window goes (its close button included), the menus follow once it is gone.
    connect(sub, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { UpdateMenuItems(); }); });
    return sub;
}

QMdiSubWindow* TQLRMainForm::AddEditorWindow(TDocumentWindow& editor, int tag) {
    QWidget* widget = editor.Widget();
    // The tag is set before registration so lookups made while the window is added already see it.
    widget->setProperty(kTagProperty, tag);
    QMdiSubWindow* sub = AddChild(widget, editor);
    widget->show();
    return sub;
}

QList<TDocumentWindow*> TQLRMainForm::GlyphEditorsOf(int tag) const {
    QList<TDocumentWindow*> editors;
    for (QWidget* c : Children()) {
        const int childTag = TagOf(c);
        // A glyph editor is any non-overview child whose font part of the tag matches; tag may be
        // an overview's or an editor's tag.
        if (window_tags::IsOverviewTag(childTag) ||
            window_tags::FontOfTag(childTag) != window_tags::FontOfTag(tag))
            continue;
        if (TDocumentWindow* d = DocumentOf(c))
            editors << d;
    }
    return editors;
}

int TQLRMainForm::CountGlyphEditors(int tag) const {
    return int(GlyphEditorsOf(tag).size());
}

bool TQLRMainForm::ConfirmCloseGlyphEditors() {
    const int tag = TagOf(ActiveChild());
    // True when the active child is not an overview or its font has no glyph editors; cancelling
    // the prompt returns false and closes nothing.
    if (!window_tags::IsOverviewTag(tag) || CountGlyphEditors(tag) == 0)
        return true;
    if (!qlr::Messages().Confirm(qlr::MessageIcon::Information,
                                 "Can't perform this operation when \"Glyph Edit Windows\" are "
                                 "open.\nDo you want to close these Windows?",
                                 qlr::MessageButtons::OkCancel))
        return false;
    CloseGlyphEditors(tag);
    return true;
}

void TQLRMainForm::CloseGlyphEditors(int tag) {
    // The list is taken in full before the first close.
    for (TDocumentWindow* editor : GlyphEditorsOf(tag))
        editor->CloseWindow();
}

void TQLRMainForm::FontFileNameChanged(int tag, const QString& fileName) {
    // Every child of the same font is told, the overview included.
    for (QWidget* c : Children())
        if (window_tags::FontOfTag(TagOf(c)) == window_tags::FontOfTag(tag))
            if (TDocumentWindow* d = DocumentOf(c))
                d->FontFileNameChanged(fileName);
}

bool TQLRMainForm::ClipboardHasGlyphSelection() const {
    return glyph_commands::ClipboardHasGlyphs();
}

TMenuItemStates TQLRMainForm::CurrentItemStates() const {
    TMenuItemStates states;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const QAction* a = it.value();
        // Separators and actions that open submenus are skipped, except those whose name begins
        // with "TB".
        if (a->isSeparator() || (a->menu() && !it.key().startsWith(QLatin1String("TB"))))
            continue;
        TMenuItemState& s = states[it.key().toStdString()];
        s.enabled = a->isEnabled();
        s.checked = a->isChecked();
        s.caption = a->text().toStdString();
        s.hint = a->statusTip().toStdString();
    }
    // The zoom box has no action, so it is stored under its own key with only enabled state and
    // text.
    TMenuItemState& zoom = states[kZoomBox];
    zoom.enabled = zoomBox_->isEnabled();
    zoom.caption = zoomBox_->text().toStdString();
    // The transformation controls are not read back as one state: the active
    // glyph editor sets them one by one (only the Position page in point mode,
    // "On curve" never in contour mode), and the rules only switch them off.
    return states;
}

void TQLRMainForm::ApplyItemStates(const TMenuItemStates& states) {
    for (const auto& [name, s] : states) {
        if (name == kZoomBox) {
            zoomBox_->setEnabled(s.enabled);
            zoomBox_->setText(QString::fromStdString(s.caption));
            continue;
        }
        if (name == kTransformationControls) {
            // This key can only switch the transformation controls off; the active glyph editor
            // turns them on.
            if (!s.enabled)
                transformWindow_->SetControlsEnabled(false);
            continue;
        }
        const QString key = QString::fromStdString(name);
        QAction* a = Item(key);
        if (!a)
            continue;
        a->setEnabled(s.enabled);
        const QString caption = QString::fromStdString(s.caption);
        // The text is only set when it differs; the checked state is only set on checkable actions
        // whose state differs.
        if (a->text() != caption)
            a->setText(caption);
        const QString hint = QString::fromStdString(s.hint);
        a->setStatusTip(hint);
        // Names starting with "TB" are toolbar buttons, which also show the hint as a tooltip.
        if (key.startsWith(QLatin1String("TB")))
            a->setToolTip(hint);
        if (a->isCheckable() && a->isChecked() != s.checked)
            a->setChecked(s.checked);
    }
}

void TQLRMainForm::UpdateMenuItems() {
    TMenuInput input;
    input.childCount = int(Children().size());
    input.snapToGrid = qlr::CurrentSettings().SnapToGridlines;
    if (TDocumentWindow* active = ActiveDocument())
        input.active = active->State();
    else if (ActiveChild())
        input.active.kind = TActiveChild::Other;
    const TMenuResult result = ::UpdateMenuItems(input, CurrentItemStates());
    ApplyItemStates(result.items);
    // The rules can ask for the active font to be marked as modified; nothing happens without an
    // active overview or font.
    if (result.markFontModified)
        if (TMDIChild* o = ActiveOverview(); o && o->Font())
            o->Font()->Modified = true;
}

void TQLRMainForm::UpdateAllUndoObjects() {
    const qlr::Settings& settings = qlr::CurrentSettings();
    for (TDocumentWindow* d : Documents())
        d->ApplyUndoLimits(settings);
}

void TQLRMainForm::ShowHint(const QString& text) {
    // The first status panel holds the hints.
    statusPanels_[0]->setText(text);
}

void TQLRMainForm::ClipboardChanged() {
    // Paste follows what the active window could take from the clipboard now.
    UpdateMenuItems();
}

void TQLRMainForm::SubWindowActivated() {
    // The zoom tool armed in one window does not carry over to the next.
    Item(QStringLiteral("TBZoomIn"))->setChecked(false);
    UpdateMenuItems();
    if (TDocumentWindow* active = ActiveDocument())
        active->Activated();
}
