#pragma once

#include "update/new_version_info.h"
#include "update/ui/abort_download_form.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;
class QTextEdit;
class QToolButton;

// "Retrieve information about the Quillara": asks the configured update
// server for its information file, shows the news it carries and offers the
// product's web page and the latest installer. Everything it writes goes to
// the user's data folder.
class TNewVersionForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewVersionForm(TStatusSink status, QWidget* parent = nullptr);
    ~TNewVersionForm() override;

    // The information file ("qlrnewversion.dat" in the user's data folder).
    QString InformationFile() const { return infoFile_; }
    // The address asked for the information file; empty (with the reason in
    // `why`) when no usable update server is configured.
    QUrl InformationAddress(QString* why = nullptr) const;
    // Where "Download" saves the installer; empty when the information file
    // names none that can be used.
    QString InstallerTarget() const;
    const qlr::TNewVersionInfo& Info() const { return info_; }

    QToolButton* GetInfoButton() const { return btnGetInfo_; }
    QToolButton* SettingsButton() const { return btnSettings_; }
    QToolButton* WebsiteButton() const { return btnWebsite_; }
    QToolButton* DownloadButton() const { return btnDownload_; }
    QTextEdit* NewsText() const { return news_; }

    void GetInfoClick();
    void SettingsClick();
    void WebsiteClick();
    void DownloadClick();
    // Reads the information file and brings the window up to date; a file
    // that cannot be used changes nothing, an expired one is deleted.
    void ShowInformation(const QString& fileName);

private:
    QNetworkRequest Request(const QUrl& url) const;
    void UpdateButtons();

    TStatusSink status_;
    QNetworkAccessManager* manager_ = nullptr;
    QString infoFile_;
    QString dataFolder_;
    qlr::TNewVersionInfo info_;
    QToolButton* btnGetInfo_ = nullptr;
    QToolButton* btnSettings_ = nullptr;
    QToolButton* btnWebsite_ = nullptr;
    QToolButton* btnDownload_ = nullptr;
    QTextEdit* news_ = nullptr;
};

// The user's data folder, with a trailing '/', created when missing.
QString UpdateDataFolder();
// The setting that names the update server ("Update Server" under the live
// update key).
inline constexpr const char* kUpdateServerSetting = "Update Server";
