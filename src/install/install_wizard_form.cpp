/*
 * Builds the font installation wizard dialog and drives it from TInstallWizardModel.
 * InstallWizardInput gathers the model's starting input from settings and fontconfig. The widgets
 * only mirror the model: each click changes the model, then ShowPage rereads the page text, the
 * captions and both check boxes from it. Next asks the model for an action, which either shows a
 * page (opening the fonts folder first when asked) or installs through InstallFont with the save
 * callback. A successful install stores the copy choice and accepts the dialog; openFolder and
 * showHelp are function members that are called only when set.
 */
#include "install/install_wizard_form.h"

#include "install/font_config.h"
#include "install/font_installer.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The hourglass while the font is saved and the cache rebuilt.
class WaitCursor {
public:
    // The override cursor is restored when the object leaves scope, even on an exception; copying
    // is deleted so each set gets exactly one restore.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

TInstallWizardModel::TInput InstallWizardInput(const std::string& fullName,
                                               const std::string& fontFile) {
    const qlr::Settings& settings = qlr::CurrentSettings();
    TInstallWizardModel::TInput input;
    input.fullName = fullName;
    input.fontFile = fontFile;
    input.fontsFolder = settings.WindowsFontsFolder;
    // A folder setting of "fonts" becomes "fonts/"; an empty setting stays empty.
    if (!input.fontsFolder.empty() && input.fontsFolder.back() != '/')
        input.fontsFolder += '/';
    input.copyToFontsFolder = settings.CopyToFontsFolder;
    // This is empty when no installed face has this full name; List rereads fontconfig's
    // configuration for the lookup.
    input.installedFile = font_config::InstalledFileOf(fullName);
    return input;
}

TFontInstallWizardForm::TFontInstallWizardForm(QWidget* parent, TInstallWizardModel::TInput input,
                                               TSave save)
    : QDialog(parent), model_(std::move(input)), save_(std::move(save)) {
    setWindowTitle(QStringLiteral("Font Installation Wizard"));
    setObjectName(QStringLiteral("TFontInstallWizardForm"));
    // The default opener; it can be replaced before the dialog runs.
    openFolder = [](const QString& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };

    auto* picture = new QFrame(this);
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setFixedWidth(110);
    picture->setAutoFillBackground(true);
    picture->setBackgroundRole(QPalette::Dark);

    lbWizardInfo_ = new QLabel(this);
    lbWizardInfo_->setObjectName(QStringLiteral("lbWizardInfo"));
    lbWizardInfo_->setWordWrap(true);
    lbWizardInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a '<' in the model's page text from being read as markup.
    lbWizardInfo_->setTextFormat(Qt::PlainText);
    lbHint_ = new QLabel(this);
    lbHint_->setObjectName(QStringLiteral("lbHint"));
    lbHint_->setWordWrap(true);
    cbCopyFontToFontsFolder_ =
        new QCheckBox(QStringLiteral("Install the font in fonts folder"), this);
    cbCopyFontToFontsFolder_->setObjectName(QStringLiteral("cbCopyFontToFontsFolder"));
    cbLaunchWindowsFontFolder_ = new QCheckBox(QStringLiteral("Launch fonts folder"), this);
    cbLaunchWindowsFontFolder_->setObjectName(QStringLiteral("cbLaunchWindowsFontFolder"));

    btnBack_ = new QPushButton(QStringLiteral("< &Back"), this);
    btnBack_->setObjectName(QStringLiteral("btnBack"));
    btnNext_ = new QPushButton(QStringLiteral("&Next >"), this);
    btnNext_->setObjectName(QStringLiteral("btnNext"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    // With auto-default off everywhere, Enter always means Next, whichever button has focus.
    for (QPushButton* b : {btnBack_, btnNext_, cancel, help})
        b->setAutoDefault(false);
    btnNext_->setDefault(true);

    auto* text = new QVBoxLayout;
    text->addWidget(lbWizardInfo_, 1);
    text->addWidget(cbCopyFontToFontsFolder_);
    text->addWidget(cbLaunchWindowsFontFolder_);
    text->addWidget(lbHint_);
    auto* upper = new QHBoxLayout;
    upper->addWidget(picture);
    upper->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnBack_);
    buttons->addWidget(btnNext_);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper, 1);
    layout->addLayout(buttons);
    resize(405, 300);

    connect(btnNext_, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack_, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        if (showHelp)
            showHelp();
    });
    // clicked fires only on user action and not on the setChecked calls in ShowPage, so refreshing
    // the page never feeds back into the model.
    connect(cbCopyFontToFontsFolder_, &QCheckBox::clicked, this, [this](bool on) {
        model_.SetCopyToFontsFolder(on);
        ShowPage();
    });
    connect(cbLaunchWindowsFontFolder_, &QCheckBox::clicked, this,
            [this](bool on) { model_.SetLaunchFontsFolder(on); });

    // The enabled state is set only here, once, from the model's input.
    cbCopyFontToFontsFolder_->setEnabled(model_.CopyEnabled());
    ShowPage();
    btnNext_->setFocus();
}

void TFontInstallWizardForm::ShowPage() {
    lbWizardInfo_->setText(QString::fromStdString(model_.PageText()));
    lbHint_->setText(QString::fromStdString(model_.Hint()));
    btnNext_->setText(QString::fromStdString(model_.NextCaption()));
    btnBack_->setVisible(model_.BackVisible());
    // Only one check box is visible per page, but both are set from the model so a hidden one
    // shows the right state when it reappears.
    const TInstallWizardModel::TCheckBox shown = model_.CheckBoxShown();
    cbCopyFontToFontsFolder_->setVisible(shown == TInstallWizardModel::TCheckBox::Copy);
    cbCopyFontToFontsFolder_->setChecked(model_.CopyToFontsFolder());
    cbLaunchWindowsFontFolder_->setVisible(shown == TInstallWizardModel::TCheckBox::Launch);
    cbLaunchWindowsFontFolder_->setChecked(model_.LaunchFontsFolder());
}

void TFontInstallWizardForm::btnNextClick() {
    switch (model_.Next()) {
    case TInstallWizardModel::TNextAction::OpenFontsFolderThenShowPage:
        if (openFolder)
            openFolder(QString::fromStdString(model_.Input().fontsFolder));
        // Falls through so that the next page is still shown after the folder is opened.
        [[fallthrough]];
    case TInstallWizardModel::TNextAction::ShowPage:
        ShowPage();
        return;
    case TInstallWizardModel::TNextAction::Install:
        break;
    }
    bool installed = false;
    {
        WaitCursor wait;
        // The wait cursor covers the save and the cache rebuild and ends with this block.
        installed = InstallFont(model_, save_);
    }
    // On failure InstallFont has already told the user why (or the overwrite was declined), and
    // the dialog stays on its page.
    if (!installed)
        return;
    const bool copy = model_.CopyToFontsFolder();
    // The choice goes both to the settings in memory and to the store, so the next
    // InstallWizardInput starts with it.
    qlr::CurrentSettings().CopyToFontsFolder = copy;
    qlr::CurrentSettingsStore().WriteSettingString(qlr::SettingKeys::DefaultSettings,
                                                   "Copy to Fonts Folder", qlr::SettingText(copy));
    accept();
}

void TFontInstallWizardForm::btnBackClick() {
    // The model steps back first, so ShowPage shows the previous page.
    model_.Back();
    ShowPage();
}
