#include "app/about_box.h"
#include "app/glyph_commands.h"
#include "app/glyph_editor.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/tip_of_the_day.h"
#include "app/window_tags.h"
#include "dialogs/font_properties_dialog.h"
#include "dialogs/grid_options_dialog.h"
#include "dialogs/insert_dialog.h"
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

namespace {

qlr::TtwkUndoRedoRepeat& FontStore(TMDIChild& overview) {
    return overview.Font()->UndoStore;
}

} // namespace

TMDIChild* TQLRMainForm::OverviewForCommand(bool byClass) const {
    QWidget* active = ActiveChild();
    if (!active)
        return nullptr;
    if (byClass) {
        auto* overview = qobject_cast<TMDIChild*>(active);
        return overview && overview->Font() ? overview : nullptr;
    }
    if (!window_tags::IsOverviewTag(TagOf(active)))
        return nullptr;
    TMDIChild* overview = ActiveOverview();
    return overview && overview->Font() ? overview : nullptr;
}

// ---------------------------------------------------------------------------
// Edit

void TQLRMainForm::RunHistoryStep(bool overviewByClass, bool (qlr::TtwkUndoRedoRepeat::*fontStep)(),
                                  void (TGlyphEditor::*editorStep)()) {
    if (TMDIChild* overview = OverviewForCommand(overviewByClass)) {
        if (!ConfirmCloseGlyphEditors())
            return;
        (FontStore(*overview).*fontStep)();
        overview->RedrawOverview();
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        (editor->*editorStep)();
    } else {
        return;
    }
    UpdateMenuItems();
}

void TQLRMainForm::EditUndo() {
    RunHistoryStep(true, &qlr::TtwkUndoRedoRepeat::Undo, &TGlyphEditor::UndoEdit);
}

void TQLRMainForm::EditRedo() {
    RunHistoryStep(true, &qlr::TtwkUndoRedoRepeat::Redo, &TGlyphEditor::RedoEdit);
}

void TQLRMainForm::EditRepeat() {
    RunHistoryStep(false, &qlr::TtwkUndoRedoRepeat::Repeat, &TGlyphEditor::RepeatEdit);
}

void TQLRMainForm::EditCut() {
    if (TMDIChild* overview = OverviewForCommand(false)) {
        if (!ConfirmCloseGlyphEditors())
            return;
        glyph_commands::CopyGlyphsToClipboard(*overview->Font());
        if (overview->Font()->DeleteGlyphs())
            overview->RedrawOverview();
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        editor->CutContours();
    } else {
        return;
    }
    UpdateMenuItems();
}

void TQLRMainForm::EditCopy() {
    if (TMDIChild* overview = OverviewForCommand(true))
        glyph_commands::CopyGlyphsToClipboard(*overview->Font());
    else if (TGlyphEditor* editor = ActiveEditor())
        editor->CopyContours();
    else
        return;
    UpdateMenuItems();
}

void TQLRMainForm::EditPaste() {
    if (TMDIChild* overview = OverviewForCommand(false)) {
        if (!ConfirmCloseGlyphEditors())
            return;
        glyph_commands::PasteGlyphsFromClipboard(*overview->Font());
        overview->RedrawOverview();
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        editor->PasteContours();
    } else {
        return;
    }
    UpdateMenuItems();
}

QStringList TQLRMainForm::UndoListNames(bool redo) {
    std::vector<std::string> names;
    if (TMDIChild* overview = OverviewForCommand(true)) {
        if (!ConfirmCloseGlyphEditors())
            return {};
        names = redo ? FontStore(*overview).GetRedoList() : FontStore(*overview).GetUndoList();
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        names = redo ? editor->UndoOption().GetRedoList() : editor->UndoOption().GetUndoList();
    }
    QStringList list;
    for (const std::string& n : names)
        list << QString::fromStdString(n);
    return list;
}

namespace {

// Takes back (or redoes) several actions with the window's redraw held, so
// it redraws once; the lock is released and the menus updated even when a
// step fails.
template <class Lock, class Unlock, class Step>
void RunSteps(int count, Lock lock, Unlock unlock, Step step, TQLRMainForm& form) {
    lock();
    try {
        for (int i = 0; i < count; ++i)
            step();
    } catch (...) {
        unlock();
        form.UpdateMenuItems();
        throw;
    }
    unlock();
    form.UpdateMenuItems();
}

} // namespace

void TQLRMainForm::RunHistorySteps(int count, bool (qlr::TtwkUndoRedoRepeat::*step)()) {
    if (count <= 0)
        return;
    if (TMDIChild* overview = OverviewForCommand(true)) {
        qlr::TtwkUndoRedoRepeat& store = FontStore(*overview);
        RunSteps(
            count, [overview] { overview->BeginPaintLock(); },
            [overview] { overview->EndPaintLock(); }, [&store, step] { (store.*step)(); }, *this);
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        RunSteps(
            count, [editor] { editor->LockRedraw(); }, [editor] { editor->UnlockRedraw(); },
            [editor, step] { (editor->UndoOption().*step)(); }, *this);
    }
}

void TQLRMainForm::UndoMultiple(int count) {
    RunHistorySteps(count, &qlr::TtwkUndoRedoRepeat::Undo);
}

void TQLRMainForm::RedoMultiple(int count) {
    RunHistorySteps(count, &qlr::TtwkUndoRedoRepeat::Redo);
}

// ---------------------------------------------------------------------------
// Glyph

void TQLRMainForm::GlyphDelete() {
    if (TMDIChild* overview = OverviewForCommand(true)) {
        if (!ConfirmCloseGlyphEditors())
            return;
        if (overview->Font()->GetNumGlyphs() > 0 && overview->Font()->DeleteGlyphs()) {
            overview->RedrawOverview();
            UpdateMenuItems();
        }
    } else if (TGlyphEditor* editor = ActiveEditor()) {
        editor->DeleteContours();
        UpdateMenuItems();
    }
}

void TQLRMainForm::GlyphClear() {
    TMDIChild* overview = OverviewForCommand(true);
    if (!overview || !ConfirmCloseGlyphEditors())
        return;
    if (overview->Font()->ClearGlyphs())
        overview->RedrawOverview();
    UpdateMenuItems();
}

void TQLRMainForm::GlyphInsert() {
    TMDIChild* overview = OverviewForCommand(true);
    if (!overview || !ConfirmCloseGlyphEditors())
        return;
    TFormInsert dialog(overview->Model().SelectedCount(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (overview->Font()->InsertGlyphs(dialog.Mode(), dialog.Count())) {
        overview->RedrawOverview();
        UpdateMenuItems();
    }
}

void TQLRMainForm::GlyphSelectAll(bool selected) {
    if (TMDIChild* overview = OverviewForCommand(true))
        overview->SelectAllGlyphs(selected);
}

void TQLRMainForm::FixMappings() {
    TMDIChild* overview = OverviewForCommand(true);
    if (!overview)
        return;
    qlr::TFTfont& font = *overview->Font();
    const uint32_t fixed =
        font.HasCmap && font.Cmap ? font.Cmap->RemoveInvalidMappings(font.GetNumGlyphs()) : 0;
    if (fixed == 0) {
        qlr::Messages().Information("All mappings are valid.");
        return;
    }
    font.Modified = true;
    overview->RedrawOverview();
    qlr::Messages().Information("Fixed " + std::to_string(fixed) + " mappings");
}

// ---------------------------------------------------------------------------
// View and window

void TQLRMainForm::RefreshAllWindows() {
    for (QWidget* c : Children())
        if (auto* editor = dynamic_cast<TGlyphEditor*>(c))
            editor->RedrawGlyph();
    for (TMDIChild* overview : Overviews()) {
        overview->UpdateScrollRange();
        overview->RedrawOverview();
    }
}

void TQLRMainForm::ArrangeIcons() {
    // Minimised windows line up along the bottom of the MDI area.
    const QRect area = mdiArea_->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow* w : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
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
    TChangeGridDistanceForm dialog(gridDistance_, this);
    if (dialog.exec() == QDialog::Accepted) {
        gridDistance_ = dialog.GridDistance();
        Item(QStringLiteral("TBShowGrid"))->setChecked(gridDistance_ > 0);
    }
    if (TGlyphEditor* editor = ActiveEditor())
        editor->RedrawGlyph();
}

void TQLRMainForm::ShowFontInfo() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    try {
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
    // "New Version..." leads to the update check, which is not part of the
    // program yet; the dialog keeps that button disabled.
}

void TQLRMainForm::ShowAbout() {
    TAboutBox box(this);
    box.exec();
}

void TQLRMainForm::ShowHelp(const QString& page) {
    THelpWindow::Instance(this)->ShowPage(page);
}

void TQLRMainForm::ShowHelpSearch() {
    THelpWindow::Instance(this)->ShowSearch(QString());
}
