/*
 * Holds the font installation wizard's state and wording apart from any window, and the form only
 * shows what it reports. The page starts at 1. Next goes from 1 to 2 when a font of the same full
 * name is installed, else straight to 3, then from 2 to 3, and on 3 it asks for the install
 * instead of moving. Back retraces that path. Target depends on the copy option, and
 * ReplacesInstalledFile compares resolved paths of the installed and target files; it chooses the
 * wording of page 2 and the starting value of the launch option there.
 */
#include "install/install_wizard_model.h"

#include "app/font_files.h"

#include <filesystem>

namespace {

// Separates the paragraphs of each page's text.
const char kTwoBreaks[] = "\n\n";

// weakly_canonical resolves links and "." or ".." in the part of the path that exists. On an error
// the path is returned as given, so the comparison falls back to plain text.
std::filesystem::path Resolved(const std::string& file) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(file, ec);
    return ec ? std::filesystem::path(file) : p;
}

} // namespace

// Members initialize in declaration order, so input_ is filled before copy_ reads the settings'
// copy option from it.
TInstallWizardModel::TInstallWizardModel(TInput input)
    : input_(std::move(input)), copy_(input_.copyToFontsFolder) {}

bool TInstallWizardModel::CopyEnabled() const {
    return !IsInFolder(input_.fontFile, input_.fontsFolder);
}

std::string TInstallWizardModel::Target() const {
    if (!copy_)
        return input_.fontFile;
    // Plain concatenation relies on the folder's trailing '/': folder "/home/u/.fonts/" and file
    // "/tmp/A.ttf" give "/home/u/.fonts/A.ttf".
    return input_.fontsFolder + std::filesystem::path(input_.fontFile).filename().string();
}

std::string TInstallWizardModel::LinkName() const {
    // The same path Target gives when copying, whatever copy_ holds.
    return input_.fontsFolder + std::filesystem::path(input_.fontFile).filename().string();
}

bool TInstallWizardModel::ReplacesInstalledFile() const {
    // False when nothing of that name is installed. True also when the installed file is a link
    // that resolves to the target.
    return AlreadyInstalled() && Resolved(input_.installedFile) == Resolved(Target());
}

std::string TInstallWizardModel::PageText() const {
    const std::string& n = input_.fullName;
    switch (page_) {
    case 1:
        return std::string("This wizard will guide you through the font installation process.") +
               kTwoBreaks +
               "After this installiation is completed, you will be able to use the specified "
               "font on your computer using a word processor." +
               kTwoBreaks + "The font named \"" + n + "\" will be installed and located at: \"" +
               Target() + "\"." + kTwoBreaks;
    case 2: {
        const std::string& l = input_.installedFile;
        std::string text = "The font \"" + n +
                           "\" is already installed. Currently the file is located at: \"" + l +
                           "\"." + kTwoBreaks;
        // The same text as page 1 only when the new file lands elsewhere; otherwise it says the
        // old location is reused.
        if (!ReplacesInstalledFile())
            text +=
                "This wizard will install the new version as: \"" + Target() + "\"" + kTwoBreaks;
        else
            text += std::string("This wizard will install the new version at the same location "
                                "as the previous version.") +
                    kTwoBreaks;
        return text +
               "When installing a new version, it is recommended to first remove the old "
               "version even when you are 'just' going to overwrite it." +
               kTwoBreaks + "You can try to remove the previous font through the fonts folder.";
    }
    default:
        return std::string("The wizard is ready to install the font.") + kTwoBreaks +
               "If you are trying to install a font that is already being used by another "
               "process or you encounter other problems related to installing a font, you'll "
               "have (at least) three options:" +
               kTwoBreaks + "-> Close all applications that use the specific font file.\n" +
               "-> Change the font naming via QLR (see the help file).\n" +
               "-> Log out, or restart the computer, and manually delete the font file.\n";
    }
}

std::string TInstallWizardModel::Hint() const {
    switch (page_) {
    case 1:
        return "Click Next to continue with the installation, or click Cancel to exit this "
               "Wizard.";
    case 2:
        return "Click Next to continue with the installation, or click Back if you want to "
               "review any settings.";
    default:
        return "Click Install to continue with the installation, or click Back if you want to "
               "review or change any settings.";
    }
}

std::string TInstallWizardModel::NextCaption() const {
    // Page 3 is the last page, so its button starts the install.
    return page_ == 3 ? "&Install" : "&Next >";
}

TInstallWizardModel::TCheckBox TInstallWizardModel::CheckBoxShown() const {
    switch (page_) {
    case 1:
        return TCheckBox::Copy;
    case 2:
        return TCheckBox::Launch;
    default:
        return TCheckBox::None;
    }
}

void TInstallWizardModel::ShowPage(int page) {
    // Every page change passes here, so arriving at page 2 again resets launch_ and drops an
    // earlier choice of the user.
    page_ = page;
    // The folder is worth a look when the old version lies elsewhere.
    if (page_ == 2)
        launch_ = !ReplacesInstalledFile();
}

TInstallWizardModel::TNextAction TInstallWizardModel::Next() {
    switch (page_) {
    case 1:
        ShowPage(AlreadyInstalled() ? 2 : 3);
        return TNextAction::ShowPage;
    case 2: {
        // Reads the option as the user left it on page 2; ShowPage(3) leaves it alone.
        const bool launch = launch_;
        ShowPage(3);
        return launch ? TNextAction::OpenFontsFolderThenShowPage : TNextAction::ShowPage;
    }
    default:
        // The page stays 3; the caller performs the install.
        return TNextAction::Install;
    }
}

void TInstallWizardModel::Back() {
    // Mirrors Next: page 3 returns to 2 only when a font of that name is installed. On page 1
    // nothing changes.
    if (page_ == 2)
        ShowPage(1);
    else if (page_ == 3)
        ShowPage(AlreadyInstalled() ? 2 : 1);
}
