/*
 * Handles the main window's start-up and shutdown, the reopen list, and the opening, saving and
 * closing of fonts. Placement and toolbar state are read from the settings store at start and
 * written once at exit. Opened and new fonts each get an overview window (TMDIChild) with a fresh
 * overview tag; save and close commands act on the active font's overview window, found through
 * ActiveOverview. Closing the main window closes the overview windows one by one and only accepts
 * the close once no child window is left.
 */
#include "app/document_window.h"
#include "app/font_files.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/window_tags.h"
#include "dialogs/new_font_dialog.h"
#include "font/font.h"
#include "font/template_fonts.h"
#include "platform/qt/window_placement_qt.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/user_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <vector>

namespace {

// Value name, under the Toolbars settings key, of the saved toolbar and dock layout.
const char kToolbarStateName[] = "State";

// Null when child is null or when its parent is not an MDI sub window.
QMdiSubWindow* SubWindowOf(QWidget* child) {
    return child ? qobject_cast<QMdiSubWindow*>(child->parentWidget()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up and end

void TQLRMainForm::RestorePlacement() {
    qlr::SettingsStore& store = qlr::CurrentSettingsStore();
    // Applied first so that a stored placement, loaded on the next line, replaces it.
    ApplyFirstStartPlacement();
    LoadWindowPlacement(*this, store, qlr::SettingKeys::MainWindow, "Position", true);
    std::string state;
    // The layout is stored as Base64 text; restoreState runs only when the value could be read.
    if (store.ReadSettingString(qlr::SettingKeys::Toolbars, kToolbarStateName, state))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

void TQLRMainForm::StoreStateAtExit() {
    // Guards against a second write if this is reached more than once.
    if (stateStored_)
        return;
    stateStored_ = true;
    qlr::SettingsStore& store = qlr::CurrentSettingsStore();
    reopenList_.Save(store);
    store.WriteSettingString(qlr::SettingKeys::Toolbars, kToolbarStateName,
                             saveState().toBase64().toStdString());
    SaveWindowPlacement(*this, store, qlr::SettingKeys::MainWindow, "Position", true);
}

void TQLRMainForm::FirstIdle(const QStringList& arguments) {
    // One-shot: only the first call does anything.
    if (!firstIdle_)
        return;
    firstIdle_ = false;
    // Only the first argument is opened.
    if (!arguments.isEmpty())
        OpenFontFile(arguments.first());
    // Lets the newly opened window appear before the tip dialog is shown.
    QCoreApplication::processEvents();
    if (qlr::CurrentSettings().ShowOnStartup != 0)
        ShowTipOfTheDay();
}

void TQLRMainForm::ReceiveHandOver(const single_instance::TMessage& message) {
    // Messages arriving before ready_ is set, or without the expected marker, are dropped.
    if (!ready_ || message.marker != single_instance::kMarker)
        return;
    const QString path = message.Path();
    // Any exception from opening or raising the window is turned into a message instead of leaving
    // this handler.
    try {
        if (!path.isEmpty())
            OpenFontFile(path);
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    } catch (...) {
        qlr::Messages().Information("Nasty bug, " + path.toStdString());
    }
}

void TQLRMainForm::closeEvent(QCloseEvent* event) {
    // Ignored up front; accepted below only once every child window is gone.
    event->ignore();
    const QList<QWidget*> children = Children();
    // Walks the children backwards and closes only overview windows that have a document. If the
    // child count is the same after a close, the user kept that font open and the loop stops,
    // leaving the main window open.
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        TDocumentWindow* overview = DocumentOf(children[i]);
        if (!overview || !window_tags::IsOverviewTag(TagOf(children[i])))
            continue;
        const qsizetype before = Children().size();
        overview->CloseWindow();
        // Lets deleted windows actually go before the child count is compared.
        QCoreApplication::processEvents();
        // The user kept this font open: stop here.
        if (Children().size() == before)
            break;
    }
    QCoreApplication::processEvents();
    if (Children().isEmpty()) {
        StoreStateAtExit();
        event->accept();
    }
}

// ---------------------------------------------------------------------------
// Reopen list

void TQLRMainForm::AddToReopenList(const QString& fileName) {
    reopenList_.Add(fileName.toStdString());
    RebuildReopenMenu();
}

void TQLRMainForm::RemoveFromReopenList(const QString& fileName) {
    reopenList_.Remove(fileName.toStdString());
    RebuildReopenMenu();
}

void TQLRMainForm::RebuildReopenMenu() {
    // Every item is hidden first, then the first entries are shown; entries beyond the number of
    // items are not shown.
    for (QAction* item : reopenItems_)
        item->setVisible(false);
    const std::vector<std::string>& entries = reopenList_.Entries();
    for (size_t i = 0; i < entries.size() && i < reopenItems_.size(); ++i) {
        const QString name = QString::fromStdString(entries[i]);
        // A name with '&' would otherwise show an accelerator.
        QString caption = name;
        reopenItems_[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The text has each '&' doubled while the data keeps the real name, so "A&B.ttf" is shown
        // as "A&&B.ttf" and reopened as "A&B.ttf".
        reopenItems_[i]->setData(name);
        reopenItems_[i]->setVisible(true);
    }
    Menu(QStringLiteral("RecentClosedFilesMenuItem"))->setEnabled(!entries.empty());
}

void TQLRMainForm::ReopenFile(const QString& fileName) {
    // Only an existing regular file is opened; otherwise the error is shown and the name is
    // dropped from the list.
    if (QFileInfo(fileName).isFile()) {
        OpenFontFile(fileName);
        return;
    }
    qlr::Messages().Error("File not found: " + fileName.toStdString());
    RemoveFromReopenList(fileName);
}

// ---------------------------------------------------------------------------
// Opening

TMDIChild* TQLRMainForm::CreateOverviewWindow(const QString& fileName) {
    std::vector<int> tags;
    for (QWidget* c : Children())
        tags.push_back(TagOf(c));
    // The new tag is the next overview tag not used by any existing child.
    auto* child = new TMDIChild(this, window_tags::NextFreeOverviewTag(tags), fileName);
    overviews_.insert(child, child);
    QMdiSubWindow* sub = AddChild(child, *child);
    // Most of the free area, and at least a few rows of cells.
    const QSize area = mdiArea_->viewport()->size();
    // At least the child's own size and at least three quarters of the viewport: an 800 by 600
    // viewport gives at least 600 by 450.
    sub->resize(std::max(child->width(), area.width() * 3 / 4),
                std::max(child->height(), area.height() * 3 / 4));
    child->show();
    mdiArea_->setActiveSubWindow(sub);
    return child;
}

bool TQLRMainForm::OpenFontFile(const QString& fileName) {
    // Runs before loading, so the name leaves the reopen list even if loading fails.
    RemoveFromReopenList(fileName);
    auto font = std::make_unique<qlr::TFTfont>();
    // A failed load returns false without creating a window; a failed backup below only informs
    // and opening goes on.
    if (!font->LoadFromFile(fileName.toStdString()))
        return false;
    if (!BackupOriginal(fileName.toStdString()))
        qlr::Messages().Information("Could not backup " + fileName.toStdString());
    TMDIChild* child = CreateOverviewWindow(fileName);
    child->SetFont(std::move(font));
    UpdateMenuItems();
    child->ReportLoadProblems();
    return true;
}

void TQLRMainForm::FileNew() {
    TNewTrueTypeFontForm dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto font = std::make_unique<qlr::TFTfont>();
    bool loaded = false;
    switch (dialog.Choice()) {
    case TNewTrueTypeFontForm::TChoice::Symbol:
        loaded = qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Symbol);
        break;
    case TNewTrueTypeFontForm::TChoice::File:
        loaded = font->LoadFromFile(dialog.TemplateFile().toStdString());
        break;
    default:
        // The default branch covers the Unicode choice and any other value.
        loaded = qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Unicode);
        break;
    }
    if (!loaded)
        return;
    // Marks the font as made from a template, which has no file of its own yet.
    font->Untitled = true;
    TMDIChild* child = CreateOverviewWindow(QStringLiteral("Noname.ttf"));
    child->SetFont(std::move(font));
    UpdateMenuItems();
    child->ReportLoadProblems();
}

void TQLRMainForm::FileOpen() {
    // The fileDialogs_.open hook is used when set, otherwise the Qt dialog; an empty name means
    // nothing was chosen.
    const QString name =
        fileDialogs_.open
            ? fileDialogs_.open()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                           QStringLiteral("Font files (*.ttf);;All files (*)"));
    if (!name.isEmpty())
        OpenFontFile(name);
}

// ---------------------------------------------------------------------------
// Saving: the overview window of the active font decides names and prompts.

bool TQLRMainForm::FileSave() {
    TMDIChild* overview = ActiveOverview();
    // False when no overview belongs to the active child or when its save fails.
    return overview && overview->Save();
}

void TQLRMainForm::FileSaveAll() {
    const QList<TMDIChild*> overviews = Overviews();
    // Goes backwards through creation order; a save that fails or is cancelled does not stop the
    // others.
    for (qsizetype i = overviews.size() - 1; i >= 0; --i)
        overviews[i]->Save();
}

bool TQLRMainForm::FileSaveAs() {
    TMDIChild* overview = ActiveOverview();
    return overview && overview->SaveAs();
}

// ---------------------------------------------------------------------------
// Closing

void TQLRMainForm::FileClose() {
    QWidget* active = ActiveChild();
    TMDIChild* overview = ActiveOverview();
    if (!active || !overview)
        return;
    // Taken before CloseWindow, which may destroy the active child. After a successful close, the
    // sub window of each child whose tag is one above the active child's is deleted.
    const int editorTag = TagOf(active) + 1;
    if (!overview->CloseWindow())
        return;
    for (QWidget* c : Children())
        if (TagOf(c) == editorTag)
            delete SubWindowOf(c);
    UpdateMenuItems();
}

void TQLRMainForm::FileCloseAll() {
    // Guarded pointers turn null when a window is destroyed while others close, and those are
    // skipped.
    QList<QPointer<TMDIChild>> overviews;
    const QList<TMDIChild*> all = Overviews();
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        overviews << all[i];
    for (const QPointer<TMDIChild>& o : overviews)
        if (o)
            o->CloseWindow();
    UpdateMenuItems();
}
