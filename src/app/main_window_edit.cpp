/*
 * Routes the edit and glyph commands to the active document window, refreshing the menu states
 * only when that window reports that it handled the command. The undo and redo drop-down lists
 * read the active window's undo store and replay several steps at once under one redraw lock. Also
 * holds the view and window commands: refreshing all windows, arranging minimised windows and the
 * grid distance. It opens the overview settings, font properties, tip of the day, about and help
 * dialogs as well.
 */
#include "app/about_box.h"
#include "app/document_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/tip_of_the_day.h"
#include "app/window_tags.h"
#include "dialogs/font_properties_dialog.h"
#include "dialogs/grid_options_dialog.h"
#include "dialogs/overview_settings_dialog.h"
#include "font/font.h"
#include "font/font_errors.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/user_messages.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

// ---------------------------------------------------------------------------
// Edit and Glyph: the active window decides what each command means.

void TQLRMainForm::RunEditCommand(TEditCommand command) {
    TDocumentWindow* active = ActiveDocument();
    // With no active window, or when the window does not handle the command, the menus stay as
    // they are.
    if (active && active->RunEditCommand(command))
        UpdateMenuItems();
}

void TQLRMainForm::EditUndo() {
    RunEditCommand(TEditCommand::Undo);
}

void TQLRMainForm::EditRedo() {
    RunEditCommand(TEditCommand::Redo);
}

void TQLRMainForm::EditRepeat() {
    RunEditCommand(TEditCommand::Repeat);
}

void TQLRMainForm::EditCut() {
    RunEditCommand(TEditCommand::Cut);
}

void TQLRMainForm::EditCopy() {
    RunEditCommand(TEditCommand::Copy);
}

void TQLRMainForm::EditPaste() {
    RunEditCommand(TEditCommand::Paste);
}

void TQLRMainForm::GlyphDelete() {
    RunEditCommand(TEditCommand::Delete);
}

void TQLRMainForm::GlyphClear() {
    RunEditCommand(TEditCommand::Clear);
}

void TQLRMainForm::GlyphInsert() {
    RunEditCommand(TEditCommand::Insert);
}

void TQLRMainForm::GlyphSelectAll(bool selected) {
    RunEditCommand(selected ? TEditCommand::SelectAll : TEditCommand::ClearSelection);
}

QStringList TQLRMainForm::UndoListNames(bool redo) {
    TDocumentWindow* active = ActiveDocument();
    qlr::TtwkUndoRedoRepeat* store = active ? active->UndoStore() : nullptr;
    // Gives an empty list when there is no store or when the window's ConfirmHistoryAccess returns
    // false.
    if (!store || !active->ConfirmHistoryAccess())
        return {};
    QStringList list;
    for (const std::string& n : redo ? store->GetRedoList() : store->GetUndoList())
        list << QString::fromStdString(n);
    return list;
}

void TQLRMainForm::RunHistorySteps(int count, bool (qlr::TtwkUndoRedoRepeat::*step)()) {
    TDocumentWindow* active = ActiveDocument();
    qlr::TtwkUndoRedoRepeat* store = active ? active->UndoStore() : nullptr;
    // A count of zero or less does nothing.
    if (count <= 0 || !store)
        return;
    // The window redraws once at the end; the lock is released and the menus
    // updated even when a step fails.
    active->BeginRedrawLock();
    try {
        for (int i = 0; i < count; ++i)
            (store->*step)();
    } catch (...) {
        active->EndRedrawLock();
        UpdateMenuItems();
        // After the cleanup the exception goes on to the caller unchanged.
        throw;
    }
    active->EndRedrawLock();
    UpdateMenuItems();
}

void TQLRMainForm::UndoMultiple(int count) {
    RunHistorySteps(count, &qlr::TtwkUndoRedoRepeat::Undo);
}

void TQLRMainForm::RedoMultiple(int count) {
    RunHistorySteps(count, &qlr::TtwkUndoRedoRepeat::Redo);
}

// ---------------------------------------------------------------------------
// Utilities

// ---------------------------------------------------------------------------
// View and window

void TQLRMainForm::RefreshAllWindows() {
    for (TDocumentWindow* d : Documents())
        d->Redraw();
    RefreshSamples();
}

void TQLRMainForm::ArrangeIcons() {
    // Minimised windows line up along the bottom of the MDI area.
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // The x > 0 test keeps a window wider than the area in the current row rather than opening
        // an empty row.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        // Because bottom() is inclusive, subtracting the height and adding 1 puts the window's
        // last row exactly on the area's bottom line.
        w->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void TQLRMainForm::ShowOverviewSettings() {
    TOverviewSettingsForm dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        RefreshAllWindows();
}

void TQLRMainForm::ShowGridOptions() {
    // The dialog gets the signed distance, so it knows both the distance and whether the grid is
    // shown.
    TChangeGridDistanceForm dialog(gridDistance_, this);
    if (dialog.exec() == QDialog::Accepted) {
        gridDistance_ = dialog.GridDistance();
        Item(QStringLiteral("TBShowGrid"))->setChecked(gridDistance_ > 0);
    }
    // The active window is redrawn even when the dialog is cancelled.
    if (TDocumentWindow* active = ActiveDocument())
        active->Redraw();
}

void TQLRMainForm::ShowFontInfo() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    try {
        // A size-limit error only warns; the properties dialog still opens on the font.
        overview->Font()->UpdateBeforeSave();
    } catch (const qlr::TFontLimitError& e) {
        qlr::Messages().Warning(e.what());
    }
    TFontPropertiesForm dialog(*overview->Font(), this);
    dialog.exec();
}

// ---------------------------------------------------------------------------
// Help

void TQLRMainForm::ShowTipOfTheDay() {
    TTipOfTheDayForm dialog(TTipList::ProgramTips(), this);
    dialog.exec();
    // The choice is checked after the tip dialog has closed, so the update check runs on its own.
    if (dialog.ResultChoice() == TTipOfTheDayForm::Choice::NewVersion)
        NewVersion();
}

void TQLRMainForm::ShowAbout() {
    TAboutBox box(this);
    box.exec();
}

void TQLRMainForm::ShowHelp(const QString& page) {
    THelpWindow::Instance(this)->ShowPage(page);
}

void TQLRMainForm::ShowHelpSearch() {
    // The search starts with empty text.
    THelpWindow::Instance(this)->ShowSearch(QString());
}
