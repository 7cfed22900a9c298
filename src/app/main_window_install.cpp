// The Font menu's Test and Install and File > Open > Installed Font: the
// commands that connect the edited font with the system's font list.

#include "app/main_window.h"
#include "app/overview_window.h"
#include "font/font.h"
#include "font/name.h"
#include "install/font_config.h"
#include "install/font_test_run.h"
#include "install/install_wizard_form.h"
#include "install/installed_fonts_form.h"
#include "platform/font_folders.h"
#include "platform/user_messages.h"

#include <QAction>
#include <QFileInfo>

namespace {

const char kOldFormat[] = "The Quillara does not support this old TrueType font format.\n"
                          "But you are allowed to perform certain operations.";

// The font's full name: the Windows-platform record of name ID 4 in English
// (US), else the first full-name record of the Windows platform.
std::string FullNameOf(const qlr::TFTfont& font) {
    std::string name;
    if (!font.Name)
        return name;
    if (font.Name->GetMicrosoftName(4, 1033, name))
        return name;
    for (int i = 1; i <= font.Name->GetRecordCount(); ++i) {
        const qlr::TOneRec r = font.Name->GetRecord(i);
        if (r.PlatformID == 3 && r.NameID == 4)
            return r.Text;
    }
    return name;
}

} // namespace

void TQLRMainForm::ConnectInstallCommands() {
    const auto on = [this](const char* name, auto slot) {
        connect(Item(QString::fromLatin1(name)), &QAction::triggered, this, slot);
    };
    on("FileInstalledFontItem", [this] { FileInstalledFont(); });
    on("TBButtonOpenInstalledFont", [this] { FileInstalledFont(); });
    on("FontTestItem", [this] { FontTest(); });
    on("TBButtonTestInstallFont", [this] { FontTest(); });
    on("FontInstallItem", [this] { FontInstall(); });
    on("TBButtonPermanentInstallFont", [this] { FontInstall(); });
    // Opening or saving a font the font list reads puts its backups elsewhere;
    // which folders those are is fontconfig's to say.
    qlr::FontScanFolders() = font_config::ScannedFolders();
}

void TQLRMainForm::FontTest() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    TestFont(this, *overview->Font());
    UpdateMenuItems();
}

void TQLRMainForm::FontInstall() {
    TMDIChild* overview = ActiveOverview();
    if (!overview || !overview->Font())
        return;
    qlr::TFTfont& font = *overview->Font();
    // A font made from a template is installed from a file of its own.
    if (font.Untitled && !overview->SaveAs())
        return;
    if (!font.HasOS2) {
        qlr::Messages().Warning(kOldFormat);
        return;
    }
    const QString ownFile = overview->FileName();
    TFontInstallWizardForm wizard(this, InstallWizardInput(FullNameOf(font), ownFile.toStdString()),
                                  [overview, ownFile](const std::string& fileName) {
                                      if (QString::fromStdString(fileName) == ownFile)
                                          return overview->SaveFile(ownFile);
                                      return overview->Font()->SaveToFile(fileName);
                                  });
    wizard.showHelp = [this] { ShowHelp(); };
    const bool installed = wizard.exec() == QDialog::Accepted;
    UpdateMenuItems();
    if (installed)
        qlr::Messages().Information("Font succesfully installed.");
}

void TQLRMainForm::FileInstalledFont() {
    TFInstFo chooser(this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString fileName = chooser.ChosenFile();
    if (!QFileInfo(fileName).isFile()) {
        qlr::Messages().Error("File not found: " + fileName.toStdString());
        return;
    }
    OpenFontFile(fileName);
}
