#include "update/ui/new_version_form.h"

#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "platform/version_info.h"
#include "update/ui/desktop_proxy.h"
#include "update/ui/proxy_settings_form.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

namespace {

const char* const kInformationFileName = "qlrnewversion.dat";
const char* const kInformationPath = "/cgi-bin/productinfo.cgi";

const char* const kExplanation =
    "Get Info asks the update server for news about Quillara and whether a newer "
    "version can be downloaded.\n\n"
    "Website opens the product's web page in your browser; Download saves the latest "
    "installer in your data folder. Nothing downloaded is ever run by Quillara.\n\n"
    "Settings sets the proxy server used to reach the update server.";

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

QUrl WebAddress(const std::string& text) {
    const QUrl url(QString::fromStdString(text).trimmed(), QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

double NowDayValue() {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 day = QDate(1899, 12, 30).daysTo(now.date());
    return qlr::DayTimeValue(int32_t(day), now.time().msecsSinceStartOfDay());
}

QToolButton* BarButton(const QString& text, const QString& hint, const QString& name,
                       QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

} // namespace

QString UpdateDataFolder() {
    QString folder = QString::fromStdString(qlr::CurrentSettings().UserDataFolder);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

TNewVersionForm::TNewVersionForm(TStatusSink status, QWidget* parent)
    : QDialog(parent), status_(std::move(status)) {
    setWindowTitle(QStringLiteral("Retrieve information about the Quillara"));
    setSizeGripEnabled(true);
    resize(480, 320);

    btnGetInfo_ = BarButton(QStringLiteral("Get Info"),
                            QStringLiteral("Get latest information about the Quillara..."),
                            QStringLiteral("btnGetInfo"), this);
    btnSettings_ = BarButton(QStringLiteral("Settings"), QStringLiteral("Edit Settings..."),
                             QStringLiteral("btnSettings"), this);
    btnWebsite_ = BarButton(QStringLiteral("Website"), QStringLiteral("Jump to our website..."),
                            QStringLiteral("btnWebsite"), this);
    btnDownload_ =
        BarButton(QStringLiteral("Download"), QStringLiteral("Download latest version..."),
                  QStringLiteral("btnDownload"), this);
    btnWebsite_->setEnabled(false);
    btnDownload_->setEnabled(false);
    connect(btnGetInfo_, &QToolButton::clicked, this, &TNewVersionForm::GetInfoClick);
    connect(btnSettings_, &QToolButton::clicked, this, &TNewVersionForm::SettingsClick);
    connect(btnWebsite_, &QToolButton::clicked, this, &TNewVersionForm::WebsiteClick);
    connect(btnDownload_, &QToolButton::clicked, this, &TNewVersionForm::DownloadClick);

    news_ = new QTextEdit(this);
    news_->setObjectName(QStringLiteral("NewsText"));
    news_->setReadOnly(true);
    news_->setAcceptRichText(false);
    news_->setFocusPolicy(Qt::NoFocus);
    news_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    news_->setPlainText(QString::fromLatin1(kExplanation));

    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {btnGetInfo_, btnSettings_, btnWebsite_, btnDownload_})
        bar->addWidget(b);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(news_, 1);

    manager_ = new QNetworkAccessManager(this);
    dataFolder_ = UpdateDataFolder();
    infoFile_ = dataFolder_ + QString::fromLatin1(kInformationFileName);
    if (QFileInfo::exists(infoFile_))
        ShowInformation(infoFile_);
}

TNewVersionForm::~TNewVersionForm() = default;

QUrl TNewVersionForm::InformationAddress(QString* why) const {
    std::string server;
    qlr::CurrentSettingsStore().ReadSettingString(qlr::SettingKeys::LiveUpdate,
                                                  kUpdateServerSetting, server);
    const QString text = QString::fromStdString(server).trimmed();
    if (text.isEmpty()) {
        if (why)
            *why = QStringLiteral(
                "No update server is configured, so nothing was contacted.\n\n"
                "To check for a new version, set \"Update Server\" in the group "
                "\"2.0\\Live Update\" of the settings file to the server's http or https "
                "address.");
        return QUrl();
    }
    QUrl url(text, QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        if (why)
            *why = QStringLiteral("The update server \"%1\" is not an http or https address, "
                                  "so nothing was contacted.")
                       .arg(text);
        return QUrl();
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QString::fromLatin1(kInformationPath));
    url.setQuery(QStringLiteral("quillara"));
    url.setFragment(QString());
    return url;
}

QNetworkRequest TNewVersionForm::Request(const QUrl& url) const {
    QNetworkRequest request(url);
    const QByteArray agent = QByteArray("Name:Comp:Vers:") +
                             QByteArray::fromStdString(qlr::ProgramVersionInfo().FileVersion);
    request.setHeader(QNetworkRequest::UserAgentHeader, agent);
    request.setRawHeader("Referer", agent);
    request.setRawHeader("From", "Tessmark New Version Checker");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    return request;
}

void TNewVersionForm::GetInfoClick() {
    QString why;
    const QUrl url = InformationAddress(&why);
    if (url.isEmpty()) {
        news_->setPlainText(why);
        return;
    }
    manager_->setProxy(UpdateCheckProxy());
    if (DownloadFile(*manager_, Request(url), infoFile_, qint64(qlr::kMaxNewVersionFileSize),
                     status_, this))
        ShowInformation(infoFile_);
}

void TNewVersionForm::ShowInformation(const QString& fileName) {
    QFile file(fileName);
    // A file far larger than any information file is not read at all.
    if (file.size() > qint64(qlr::kMaxNewVersionFileSize) || !file.open(QIODevice::ReadOnly)) {
        UpdateButtons();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const qlr::TNewVersionFile parsed = qlr::ParseNewVersionFile(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())),
        NowDayValue());
    switch (parsed.status) {
    case qlr::TNewVersionStatus::Expired:
        QFile::remove(fileName);
        return;
    case qlr::TNewVersionStatus::Unusable:
        break;
    case qlr::TNewVersionStatus::Usable:
        info_ = parsed.info;
        if (parsed.news)
            news_->setPlainText(
                QString::fromUtf8(parsed.news->data(), qsizetype(parsed.news->size())));
        break;
    }
    UpdateButtons();
}

void TNewVersionForm::UpdateButtons() {
    btnWebsite_->setEnabled(!info_.webPage.empty());
    btnDownload_->setEnabled(!info_.downloadAddress.empty());
    const QString hint = QString::fromStdString(qlr::DownloadHint(info_));
    btnDownload_->setToolTip(hint);
    btnDownload_->setStatusTip(hint);
}

void TNewVersionForm::SettingsClick() {
    TEditProxySettingsForm form(this);
    form.exec();
}

void TNewVersionForm::WebsiteClick() {
    // Only a web address is handed to the desktop; anything else could name
    // a local program or file.
    const QUrl url = WebAddress(info_.webPage);
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

QString TNewVersionForm::InstallerTarget() const {
    const std::string name = qlr::PlainFileName(info_.installerName);
    if (name.empty())
        return QString();
    return dataFolder_ + QString::fromStdString(name);
}

void TNewVersionForm::DownloadClick() {
    const QUrl url = WebAddress(info_.downloadAddress);
    if (url.isEmpty()) {
        qlr::Messages().Error("The download address \"" + info_.downloadAddress +
                              "\" is not an http or https address.");
        return;
    }
    const QString target = InstallerTarget();
    if (target.isEmpty()) {
        qlr::Messages().Error("The update information names no usable file name for the "
                              "download.");
        return;
    }
    if (QFileInfo::exists(target) &&
        !qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                 "Overwrite " + target.toStdString(), qlr::MessageButtons::YesNo))
        return;
    manager_->setProxy(UpdateCheckProxy());
    if (!DownloadFile(*manager_, Request(url), target, 0, status_, this))
        return;
    qlr::Messages().Information(
        "Download completed. To install the latest version, you have to close this "
        "application and run " +
        target.toStdString() + ".");
}
