#include "app/glyph_commands.h"
#include "app/glyph_editor.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/transform_tool_window.h"
#include "app/window_tags.h"
#include "font/font.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVariant>
#include <vector>

namespace {

const char kTagProperty[] = "qlrTag";

// Commands whose features are not part of the program yet: present, never enabled.
const char* const kUnbuiltItems[] = {
    "FilePrintItem", "TBButtonPrint", "FileInstalledFontItem", "TBButtonOpenInstalledFont",
    "FontTestItem", "FontInstallItem", "TBButtonTestInstallFont", "TBButtonPermanentInstallFont",
    "mmEditOptionsItem", "mmHeaderItem", "mmGeneralMetricsItem", "AdvancedPlatformItem",
    "AdvancedNameItem", "AdvancedPostItem", "AdvancedCmapItem", "mmGeneralKerningItem",
    "mmGeneralGrayscaleItem", "ContoursImportImageItem", "NewVersion1", "ViewTBSamplesItem",
    // The transformation tool window serves the glyph editor.
    "ViewTBTransformationItem"};

} // namespace

int TQLRMainForm::TagOf(const QWidget* child) {
    return child ? child->property(kTagProperty).toInt() : 0;
}

QList<QWidget*> TQLRMainForm::Children() const {
    QList<QWidget*> children;
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (w->widget())
            children << w->widget();
    return children;
}

QWidget* TQLRMainForm::ActiveChild() const {
    QMdiSubWindow* w = mdiArea_->currentSubWindow();
    return w ? w->widget() : nullptr;
}

TMDIChild* TQLRMainForm::ActiveOverview() const {
    QWidget* active = ActiveChild();
    if (!active)
        return nullptr;
    const QList<QWidget*> children = Children();
    std::vector<int> tags;
    tags.reserve(size_t(children.size()));
    for (QWidget* c : children)
        tags.push_back(TagOf(c));
    const int index = window_tags::ActiveOverviewIndex(tags, TagOf(active));
    return index < 0 ? nullptr : qobject_cast<TMDIChild*>(children[index]);
}

QList<TMDIChild*> TQLRMainForm::Overviews() const {
    QList<TMDIChild*> overviews;
    for (QWidget* c : Children())
        if (auto* o = qobject_cast<TMDIChild*>(c))
            overviews << o;
    return overviews;
}

TGlyphEditor* TQLRMainForm::ActiveEditor() const {
    return dynamic_cast<TGlyphEditor*>(ActiveChild());
}

QMdiSubWindow* TQLRMainForm::AddEditorWindow(QWidget* editor, int tag) {
    editor->setProperty(kTagProperty, tag);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(editor);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    WatchClosing(sub);
    editor->show();
    return sub;
}

int TQLRMainForm::CountGlyphEditors(int tag) const {
    int count = 0;
    for (QWidget* c : Children())
        if (dynamic_cast<TGlyphEditor*>(c) &&
            window_tags::FontOfTag(TagOf(c)) == window_tags::FontOfTag(tag))
            ++count;
    return count;
}

bool TQLRMainForm::ConfirmCloseGlyphEditors() {
    QWidget* active = ActiveChild();
    if (!qobject_cast<TMDIChild*>(active) || CountGlyphEditors(TagOf(active)) == 0)
        return true;
    if (!qlr::Messages().Confirm(qlr::MessageIcon::Information,
                                 "Can't perform this operation when \"Glyph Edit Windows\" are "
                                 "open.\nDo you want to close these Windows?",
                                 qlr::MessageButtons::OkCancel))
        return false;
    CloseGlyphEditors(TagOf(active));
    return true;
}

void TQLRMainForm::CloseGlyphEditors(int tag) {
    for (QWidget* c : Children())
        if (auto* editor = dynamic_cast<TGlyphEditor*>(c))
            if (window_tags::FontOfTag(TagOf(c)) == window_tags::FontOfTag(tag))
                editor->CloseEditor();
}

bool TQLRMainForm::ClipboardHasGlyphSelection() const {
    return glyph_commands::ClipboardHasGlyphs();
}

TMenuItemStates TQLRMainForm::CurrentItemStates() const {
    TMenuItemStates states;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const QAction* a = it.value();
        if (a->isSeparator() || (a->menu() && !it.key().startsWith(QLatin1String("TB"))))
            continue;
        TMenuItemState& s = states[it.key().toStdString()];
        s.enabled = a->isEnabled();
        s.checked = a->isChecked();
        s.caption = a->text().toStdString();
        s.hint = a->statusTip().toStdString();
    }
    TMenuItemState& zoom = states[kZoomBox];
    zoom.enabled = zoomBox_->isEnabled();
    zoom.caption = zoomBox_->text().toStdString();
    states[kTransformationControls].enabled = transformWindow_->ControlsEnabled();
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
            transformWindow_->SetControlsEnabled(s.enabled);
            continue;
        }
        const QString key = QString::fromStdString(name);
        QAction* a = Item(key);
        if (!a)
            continue;
        a->setEnabled(s.enabled);
        const QString caption = QString::fromStdString(s.caption);
        if (a->text() != caption)
            a->setText(caption);
        const QString hint = QString::fromStdString(s.hint);
        a->setStatusTip(hint);
        if (key.startsWith(QLatin1String("TB")))
            a->setToolTip(hint);
        if (a->isCheckable() && a->isChecked() != s.checked)
            a->setChecked(s.checked);
    }
}

void TQLRMainForm::ApplyUnbuilt() {
    for (const char* name : kUnbuiltItems) {
        if (QAction* a = Item(QString::fromLatin1(name)))
            a->setEnabled(false);
        const QString popupName = QStringLiteral("PM") + QString::fromLatin1(name);
        if (QAction* a = toolbarsPopup_ ? toolbarsPopup_->findChild<QAction*>(popupName) : nullptr)
            a->setEnabled(false);
    }
}

void TQLRMainForm::UpdateMenuItems() {
    TMenuInput input;
    input.childCount = int(Children().size());
    input.snapToGrid = qlr::CurrentSettings().SnapToGridlines;
    QWidget* active = ActiveChild();
    auto* overview = qobject_cast<TMDIChild*>(active);
    if (overview) {
        input.active = TActiveChild::Overview;
        input.overviewLoaded = overview->Loaded() && overview->Font();
        input.clipboardHasGlyphSelection = ClipboardHasGlyphSelection();
        if (input.overviewLoaded)
            input.fontUndo = TUndoState::Of(overview->Font()->UndoStore);
    } else if (TGlyphEditor* editor = dynamic_cast<TGlyphEditor*>(active)) {
        input.active = TActiveChild::Editor;
        input.editor.contourMode = editor->ContourMode();
        input.editor.showAllPoints = editor->ShowAllPoints();
        input.editor.zoom = editor->Zoom();
        input.editor.selectedContours = editor->SelectedContourCount();
        input.editor.selectedPoints = editor->SelectedPointCount();
        input.editor.canPasteContours = editor->CanPasteContours();
        input.editor.undo = TUndoState::Of(editor->UndoOption());
    } else if (active) {
        input.active = TActiveChild::Other;
    }
    const TMenuResult result = ::UpdateMenuItems(input, CurrentItemStates());
    ApplyItemStates(result.items);
    if (result.markFontModified)
        if (TMDIChild* o = ActiveOverview(); o && o->Font())
            o->Font()->Modified = true;
    ApplyUnbuilt();
    if (overview)
        overview->UpdateSelectionCommands();
}

void TQLRMainForm::UpdateAllUndoObjects() {
    const qlr::Settings& s = qlr::CurrentSettings();
    for (QWidget* c : Children()) {
        if (auto* editor = dynamic_cast<TGlyphEditor*>(c)) {
            editor->UndoOption().SetMaxCount(s.UndoOptionSimpleEditMaxCount);
            editor->UndoOption().SetMaxSize(s.UndoOptionSimpleEditMaxSize * 1024);
        } else if (auto* o = qobject_cast<TMDIChild*>(c); o && o->Font()) {
            qlr::TtwkUndoRedoRepeat& store = o->Font()->UndoStore;
            store.SetMaxCount(s.UndoOptionOverviewMaxCount);
            store.SetMaxSize(s.UndoOptionOverviewMaxSize * 1024);
        }
    }
}

void TQLRMainForm::SetSelectionCommands(bool anySelected) {
    for (const char* name : {"CopyItem", "CutItem", "TBButtonCut", "TBButtonCopy",
                             "GlyphDeleteItem", "GlyphClearItem", "GlyphClearSelection"})
        Item(QString::fromLatin1(name))->setEnabled(anySelected);
}

void TQLRMainForm::ShowHint(const QString& text) {
    statusPanels_[0]->setText(text);
}

void TQLRMainForm::ClipboardChanged() {
    QWidget* active = ActiveChild();
    QAction* paste = Item(QStringLiteral("PasteItem"));
    if (qobject_cast<TMDIChild*>(active))
        paste->setEnabled(ClipboardHasGlyphSelection());
    else if (TGlyphEditor* editor = dynamic_cast<TGlyphEditor*>(active))
        paste->setEnabled(editor->CanPasteContours());
    Item(QStringLiteral("TBButtonPaste"))->setEnabled(paste->isEnabled());
}

void TQLRMainForm::SubWindowActivated() {
    UpdateMenuItems();
    if (TMDIChild* overview = qobject_cast<TMDIChild*>(ActiveChild()))
        overview->Activated();
}
