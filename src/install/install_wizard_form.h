#pragma once

#include "install/install_wizard_model.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

// "Font Installation Wizard": three pages over TInstallWizardModel. Install on
// the last page saves the font through the function it was given.
class TFontInstallWizardForm : public QDialog {
    Q_OBJECT
public:
    using TSave = std::function<bool(const std::string& fileName)>;
    TFontInstallWizardForm(QWidget* parent, TInstallWizardModel::TInput input, TSave save);

    const TInstallWizardModel& Model() const { return model_; }
    // Opens the fonts folder in the file browser; tests replace it.
    std::function<void(const QString& folder)> openFolder;
    // What "Help" shows; nothing when unset.
    std::function<void()> showHelp;

    // What the buttons do (the tests press them through these as well).
    void btnNextClick();
    void btnBackClick();

private:
    void ShowPage();

    TInstallWizardModel model_;
    TSave save_;
    QLabel* lbWizardInfo_ = nullptr;
    QLabel* lbHint_ = nullptr;
    QCheckBox* cbCopyFontToFontsFolder_ = nullptr;
    QCheckBox* cbLaunchWindowsFontFolder_ = nullptr;
    QPushButton* btnBack_ = nullptr;
    QPushButton* btnNext_ = nullptr;
};

// The wizard's input for a font file: its full name (name ID 4 of the Windows
// platform in English (US), else of any language), the fonts folder and copy
// option from the settings, and the installed font of the same full name.
TInstallWizardModel::TInput InstallWizardInput(const std::string& fullName,
                                               const std::string& fontFile);
