#pragma once

#include <string>

// The pages of the font installation wizard and what each shows, without a
// window: the wizard form only mirrors this state.
class TInstallWizardModel {
public:
    struct TInput {
        std::string fullName;    // the font's full name
        std::string fontFile;    // where the font's file is now
        std::string fontsFolder; // the user's fonts folder, with a trailing '/'
        bool copyToFontsFolder = true;
        // The file of an installed font with the same full name; empty when none.
        std::string installedFile;
    };

    enum class TCheckBox { Copy, Launch, None };
    // What pressing Next asks the wizard to do.
    enum class TNextAction { ShowPage, OpenFontsFolderThenShowPage, Install };

    explicit TInstallWizardModel(TInput input);

    const TInput& Input() const { return input_; }
    int Page() const { return page_; }
    bool AlreadyInstalled() const { return !input_.installedFile.empty(); }

    // The copy option, and whether the user may change it: not for a font that
    // lies in the fonts folder already.
    bool CopyToFontsFolder() const { return copy_; }
    bool CopyEnabled() const;
    void SetCopyToFontsFolder(bool on) { copy_ = on; }
    bool LaunchFontsFolder() const { return launch_; }
    void SetLaunchFontsFolder(bool on) { launch_ = on; }

    // Where the font ends up: the fonts folder + its file name when copying,
    // else its own file (which the fonts folder then links to).
    std::string Target() const;
    // The name the fonts folder gets for a font installed without copying.
    std::string LinkName() const;
    // Whether the installed version lies where this one goes (through links too).
    bool ReplacesInstalledFile() const;

    std::string PageText() const;
    std::string Hint() const;
    std::string NextCaption() const;
    bool BackVisible() const { return page_ > 1; }
    TCheckBox CheckBoxShown() const;

    // Navigation. Next on the last page changes no page: it asks for the install.
    TNextAction Next();
    void Back();

private:
    void ShowPage(int page);

    TInput input_;
    int page_ = 1;
    bool copy_ = true;
    bool launch_ = false;
};
