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

const char kToolbarStateName[] = "State";

QMdiSubWindow* SubWindowOf(QWidget* child) {
    return child ? qobject_cast<QMdiSubWindow*>(child->parentWidget()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up and end

void TQLRMainForm::RestorePlacement() {
    qlr::SettingsStore& store = qlr::CurrentSettingsStore();
    LoadWindowPlacement(*this, store, qlr::SettingKeys::MainWindow, "Position", true);
    std::string state;
    if (store.ReadSettingString(qlr::SettingKeys::Toolbars, kToolbarStateName, state))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
}

void TQLRMainForm::StoreStateAtExit() {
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
    if (!firstIdle_)
        return;
    firstIdle_ = false;
    if (!arguments.isEmpty())
        OpenFontFile(arguments.first());
    QCoreApplication::processEvents();
    if (qlr::CurrentSettings().ShowOnStartup != 0)
        ShowTipOfTheDay();
}

void TQLRMainForm::ReceiveHandOver(const single_instance::TMessage& message) {
    if (!ready_ || message.marker != single_instance::kMarker)
        return;
    const QString path = message.Path();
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
    event->ignore();
    const QList<QWidget*> children = Children();
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        auto* overview = qobject_cast<TMDIChild*>(children[i]);
        QMdiSubWindow* sub = SubWindowOf(overview);
        if (!sub)
            continue;
        const qsizetype before = Children().size();
        sub->close();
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
    for (QAction* item : reopenItems_)
        item->setVisible(false);
    const std::vector<std::string>& entries = reopenList_.Entries();
    for (size_t i = 0; i < entries.size() && i < reopenItems_.size(); ++i) {
        const QString name = QString::fromStdString(entries[i]);
        // A name with '&' would otherwise show an accelerator.
        QString caption = name;
        reopenItems_[i]->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        reopenItems_[i]->setData(name);
        reopenItems_[i]->setVisible(true);
    }
    Menu(QStringLiteral("RecentClosedFilesMenuItem"))->setEnabled(!entries.empty());
}

void TQLRMainForm::ReopenFile(const QString& fileName) {
    if (QFileInfo(fileName).isFile()) {
        OpenFontFile(fileName);
        return;
    }
    qlr::Messages().Error("File not found: " + fileName.toStdString());
    RemoveFromReopenList(fileName);
}

// ---------------------------------------------------------------------------
// Opening

void TQLRMainForm::WatchClosing(QMdiSubWindow* sub) {
    // However a window goes (its close button included), the menus follow once it is gone.
    connect(sub, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { UpdateMenuItems(); }); });
}

TMDIChild* TQLRMainForm::CreateOverviewWindow(const QString& fileName) {
    std::vector<int> tags;
    for (QWidget* c : Children())
        tags.push_back(TagOf(c));
    auto* child = new TMDIChild(this, window_tags::NextFreeOverviewTag(tags), fileName);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(child);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    WatchClosing(sub);
    // Most of the free area, and at least a few rows of cells.
    const QSize area = mdiArea_->viewport()->size();
    sub->resize(std::max(child->width(), area.width() * 3 / 4),
                std::max(child->height(), area.height() * 3 / 4));
    child->show();
    mdiArea_->setActiveSubWindow(sub);
    return child;
}

bool TQLRMainForm::OpenFontFile(const QString& fileName) {
    RemoveFromReopenList(fileName);
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(fileName.toStdString()))
        return false;
    if (!BackupOriginal(fileName.toStdString()))
        qlr::Messages().Information("Could not backup " + fileName.toStdString());
    TMDIChild* child = CreateOverviewWindow(fileName);
    child->SetFont(std::move(font));
    UpdateMenuItems();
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
        loaded = qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Unicode);
        break;
    }
    if (!loaded)
        return;
    font->Untitled = true;
    TMDIChild* child = CreateOverviewWindow(QStringLiteral("Noname.ttf"));
    child->SetFont(std::move(font));
    UpdateMenuItems();
}

void TQLRMainForm::FileOpen() {
    const QString name =
        fileDialogs_.open
            ? fileDialogs_.open()
            : QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                           QStringLiteral("Font files (*.ttf);;All files (*)"));
    if (!name.isEmpty())
        OpenFontFile(name);
}

// ---------------------------------------------------------------------------
// Saving

bool TQLRMainForm::SaveOverview(TMDIChild& overview) {
    qlr::TFTfont* font = overview.Font();
    if (!font || !font->SaveToFile(overview.FileName().toStdString()))
        return false;
    font->Modified = false;
    return true;
}

bool TQLRMainForm::FileSave() {
    TMDIChild* overview = ActiveOverview();
    return overview && SaveOverview(*overview);
}

void TQLRMainForm::FileSaveAll() {
    const QList<TMDIChild*> overviews = Overviews();
    for (qsizetype i = overviews.size() - 1; i >= 0; --i)
        SaveOverview(*overviews[i]);
}

bool TQLRMainForm::FileSaveAs() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return false;
    qlr::TFTfont& font = *overview->Font();
    const qlr::Settings& settings = qlr::CurrentSettings();
    const std::string fontsFolder = settings.WindowsFontsFolder;
    const QString oldName = overview->FileName();
    // A font of the fonts folder is proposed for the user's data folder instead.
    QString name =
        IsInFolder(oldName.toStdString(), fontsFolder)
            ? QString::fromStdString(settings.UserDataFolder) + QFileInfo(oldName).fileName()
            : oldName;
    for (;;) {
        const bool chosen = fileDialogs_.save ? fileDialogs_.save(name) : [&name, this] {
            QFileDialog dialog(this, QStringLiteral("Save As"), name,
                               QStringLiteral("Font files (*.ttf)"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // The dialog then asks before overwriting the name the font is
            // really saved under.
            dialog.setDefaultSuffix(QStringLiteral("ttf"));
            dialog.selectFile(name);
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return false;
            name = dialog.selectedFiles().first();
            return true;
        }();
        if (!chosen)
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
    name = QString::fromStdString(WithFontExtension(name.toStdString()));
    // A font made from a template had no file to reopen.
    if (!font.Untitled)
        AddToReopenList(oldName);
    font.Untitled = false;
    const bool saved = font.SaveToFile(name.toStdString());
    if (saved)
        font.Modified = false;
    overview->SetFileName(name);
    return saved;
}

// ---------------------------------------------------------------------------
// Closing

void TQLRMainForm::FileClose() {
    QWidget* active = ActiveChild();
    TMDIChild* overview = ActiveOverview();
    if (!active || !overview)
        return;
    const int editorTag = TagOf(active) + 1;
    if (!SubWindowOf(overview)->close())
        return;
    for (QWidget* c : Children())
        if (TagOf(c) == editorTag)
            delete SubWindowOf(c);
    UpdateMenuItems();
}

void TQLRMainForm::FileCloseAll() {
    QList<QPointer<TMDIChild>> overviews;
    const QList<TMDIChild*> all = Overviews();
    for (qsizetype i = all.size() - 1; i >= 0; --i)
        overviews << all[i];
    for (const QPointer<TMDIChild>& o : overviews)
        if (o)
            SubWindowOf(o)->close();
    UpdateMenuItems();
}
