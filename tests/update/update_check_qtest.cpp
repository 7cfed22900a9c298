// The update check against a real HTTP server on 127.0.0.1: what the server
// sends is outside input, so whatever it says, files land only in the user's
// data folder, whole or not at all, and nothing is contacted without a
// configured server.

#include "app/main_window.h"
#include "app/tip_of_the_day.h"
#include "platform/day_number.h"
#include "platform/qt/qsettings_store.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "platform/version_info.h"
#include "update/new_version_info.h"
#include "update/ui/abort_download_form.h"
#include "update/ui/desktop_proxy.h"
#include "update/ui/new_version_form.h"
#include "update/ui/proxy_settings_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A small HTTP/1.1 server: answers each path (with its query) from a table,
// and remembers every request it got. A stalled answer announces more bytes
// than it sends and then holds the connection open.
class TTestHttpServer {
public:
    struct Answer {
        QByteArray status = "200 OK";
        QByteArray body;
        bool stall = false;
    };

    TTestHttpServer() {
        QVERIFY(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, buffer] { Read(socket, *buffer); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString Address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }
    quint16 Port() const { return server_.serverPort(); }
    void Set(const QByteArray& target, Answer answer) { answers_[target] = std::move(answer); }
    const QList<QByteArray>& Requests() const { return requests_; }

private:
    void Read(QTcpSocket* socket, QByteArray& buffer) {
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        buffer.clear();
        requests_ << head;
        // "GET /path?query HTTP/1.1", or through a proxy "GET http://host/path HTTP/1.1".
        QByteArray target = head.split('\n').value(0).split(' ').value(1);
        if (target.startsWith("http://"))
            target = target.mid(target.indexOf('/', 7));
        const auto found = answers_.find(target);
        const Answer answer =
            found != answers_.end() ? found.value() : Answer{"404 Not Found", "nothing here"};
        const qsizetype announced = answer.stall ? answer.body.size() * 100 : answer.body.size();
        socket->write("HTTP/1.1 " + answer.status +
                      "\r\nContent-Type: application/octet-stream\r\n" +
                      "Content-Length: " + QByteArray::number(announced) + "\r\n" +
                      (answer.stall ? "" : "Connection: close\r\n") + "\r\n");
        socket->write(answer.body);
        socket->flush();
        if (!answer.stall)
            socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QByteArray, Answer> answers_;
    QList<QByteArray> requests_;
};

const QByteArray kInfoTarget = "/cgi-bin/productinfo.cgi?quillara";

double Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return qlr::DayTimeValue(int32_t(QDate(1899, 12, 30).daysTo(now.date())),
                             now.time().msecsSinceStartOfDay());
}

struct InfoFields {
    int32_t minimumSize = 632;
    double expiry = Now() + 30;
    std::string webPage = "https://quillara.example/";
    std::string installer = "QuillaraSetup.exe";
    std::string download;
    std::string news = "Quillara 2.1b is out.";
};

void PutI32(QByteArray& b, int at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(uint32_t(v) >> (8 * i));
}

void PutText(QByteArray& b, int at, const std::string& text) {
    b[at] = char(text.size());
    std::memcpy(b.data() + at + 1, text.data(), text.size());
}

QByteArray InfoFile(const InfoFields& f) {
    QByteArray b(int(qlr::kNewVersionRecordSize + qlr::kNewVersionBlockHeaderSize + f.news.size()),
                 '\0');
    PutI32(b, 0, f.minimumSize);
    PutI32(b, 4, 1);
    PutI32(b, 52, 2);
    PutI32(b, 56, 1);
    PutText(b, 60, "b");
    std::memcpy(b.data() + 92, &f.expiry, 8);
    PutText(b, 383, f.webPage);
    PutText(b, 464, f.installer);
    PutText(b, 545, f.download);
    PutI32(b, 636, 2);
    PutI32(b, 640, int32_t(f.news.size()));
    PutI32(b, 644, int32_t(qlr::kNewVersionBlockHeaderSize));
    std::memcpy(b.data() + qlr::kNewVersionRecordSize + qlr::kNewVersionBlockHeaderSize,
                f.news.data(), f.news.size());
    return b;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones too.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs `act` on the modal dialog of class `className` once it is up and `ready` holds.
void WhenModal(const char* className, std::function<bool(QDialog*)> ready,
               std::function<void(QDialog*)> act) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->inherits(className) && ready(dialog)) {
            act(dialog);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
}

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data_;
    qlr::MemorySettingsStore store_;
    std::unique_ptr<qlr::ScopedSettingsStore> installStore_;
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> installMessages_;
    QStringList status_;
    QList<QUrl> opened_;
    qlr::Settings saved_;

    QString Data() const { return data_->path() + QLatin1Char('/'); }
    TStatusSink Sink() {
        return [this](const QString& text) { status_ << text; };
    }
    void UseServer(const QString& address) {
        store_.WriteSettingString(qlr::SettingKeys::LiveUpdate, kUpdateServerSetting,
                                  address.toStdString());
    }

public slots:
    void Open(const QUrl& url) { opened_ << url; }

private slots:
    void initTestCase() {
        saved_ = qlr::CurrentSettings();
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
    }
    void cleanupTestCase() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    void init() {
        data_ = std::make_unique<QTemporaryDir>();
        store_ = qlr::MemorySettingsStore();
        installStore_ = std::make_unique<qlr::ScopedSettingsStore>(store_);
        messages_ = qlr::RecordingMessages();
        messages_.AnswerAlways(qlr::MessageAnswer::Yes);
        installMessages_ = std::make_unique<qlr::ScopedMessages>(messages_);
        qlr::CurrentSettings() = saved_;
        qlr::CurrentSettings().UserDataFolder = Data().toStdString();
        qlr::CurrentSettings().ProxyUse = false;
        ForgetProxyCredentials();
        status_.clear();
        opened_.clear();
    }
    void cleanup() {
        installMessages_.reset();
        installStore_.reset();
    }

    void getInfoShowsTheServersNewsAndOffersItsDownload() {
        TTestHttpServer server;
        InfoFields fields;
        fields.download = "https://quillara.example/QuillaraSetup.exe";
        server.Set(kInfoTarget, {"200 OK", InfoFile(fields)});
        UseServer(server.Address() + QStringLiteral("/"));

        TNewVersionForm form(Sink());
        QCOMPARE(form.windowTitle(), QString("Retrieve information about the Quillara"));
        QVERIFY(!form.WebsiteButton()->isEnabled());
        QVERIFY(!form.DownloadButton()->isEnabled());
        form.GetInfoButton()->click();

        QCOMPARE(server.Requests().size(), 1);
        const QByteArray request = server.Requests().first();
        QVERIFY2(request.startsWith("GET " + kInfoTarget + " HTTP/1.1"), request.constData());
        const QByteArray agent =
            "Name:Comp:Vers:" + QByteArray::fromStdString(qlr::ProgramVersionInfo().FileVersion);
        QVERIFY(request.contains("User-Agent: " + agent + "\r\n"));
        QVERIFY(request.contains("Referer: " + agent + "\r\n"));
        QVERIFY(request.contains("From: Tessmark New Version Checker"));
        QCOMPARE(form.NewsText()->toPlainText(), QString("Quillara 2.1b is out."));
        QVERIFY(form.WebsiteButton()->isEnabled());
        QVERIFY(form.DownloadButton()->isEnabled());
        QCOMPARE(form.DownloadButton()->toolTip(), QString("Download Quillara version 2.1b."));
        QVERIFY(status_.contains("Loading..."));
        QCOMPARE(status_.last(), QString("Done."));
        QCOMPARE(ReadFile(Data() + "qlrnewversion.dat"), InfoFile(fields));

        // The file is kept: the next window shows it at once.
        TNewVersionForm again(Sink());
        QCOMPARE(again.NewsText()->toPlainText(), QString("Quillara 2.1b is out."));
        QVERIFY(again.DownloadButton()->isEnabled());
        QCOMPARE(server.Requests().size(), 1);
        QVERIFY(messages_.entries.empty());
    }

    void withoutAUsableServerNothingIsContacted_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("says");
        QTest::newRow("none") << QString() << "No update server is configured";
        QTest::newRow("blank") << QString("   ") << "No update server is configured";
        QTest::newRow("file address")
            << QString("file:///etc") << "is not an http or https address";
        QTest::newRow("no host") << QString("http://") << "is not an http or https address";
    }
    void withoutAUsableServerNothingIsContacted() {
        QFETCH(QString, server);
        QFETCH(QString, says);
        if (!server.isNull())
            UseServer(server);
        TNewVersionForm form(Sink());
        form.GetInfoButton()->click();
        QVERIFY2(form.NewsText()->toPlainText().contains(says),
                 qPrintable(form.NewsText()->toPlainText()));
        QVERIFY(Entries(Data()).isEmpty());
        QVERIFY(status_.isEmpty());
        QVERIFY(messages_.entries.empty());
    }

    void anHttpErrorIsReportedAndKeepsTheOldFile() {
        TTestHttpServer server; // answers 404 to everything
        UseServer(server.Address());
        const QByteArray old = InfoFile({});
        QVERIFY(WriteFile(Data() + "qlrnewversion.dat", old));
        TNewVersionForm form(Sink());
        form.GetInfoButton()->click();
        QCOMPARE(server.Requests().size(), 1);
        QCOMPARE(messages_.entries.size(), size_t(1));
        QCOMPARE(messages_.entries[0].text, std::string("Failed : 404 Not Found"));
        QCOMPARE(messages_.entries[0].icon, qlr::MessageIcon::Error);
        QCOMPARE(status_.last(), QString("Failed : 404 Not Found"));
        QCOMPARE(ReadFile(Data() + "qlrnewversion.dat"), old);
        QCOMPARE(Entries(Data()), QStringList{"qlrnewversion.dat"});
        QCOMPARE(form.NewsText()->toPlainText(), QString("Quillara 2.1b is out."));
    }

    void theInstallerLandsUnderAPlainNameInTheDataFolder_data() {
        QTest::addColumn<QString>("installer");
        QTest::addColumn<QString>("saved");
        QTest::newRow("climbing out") << "../../.bashrc"
                                      << "bashrc";
        QTest::newRow("absolute") << "/etc/x"
                                  << "x";
        QTest::newRow("plain") << "QuillaraSetup.exe"
                               << "QuillaraSetup.exe";
    }
    void theInstallerLandsUnderAPlainNameInTheDataFolder() {
        QFETCH(QString, installer);
        QFETCH(QString, saved);
        TTestHttpServer server;
        InfoFields fields;
        fields.installer = installer.toStdString();
        fields.download = (server.Address() + "/files/setup").toStdString();
        server.Set(kInfoTarget, {"200 OK", InfoFile(fields)});
        server.Set("/files/setup", {"200 OK", "installer bytes"});
        UseServer(server.Address());
        // The data folder sits two levels below a folder the name would climb to.
        const QString home = Data() + "home/";
        qlr::CurrentSettings().UserDataFolder = (home + "share/quillara/").toStdString();

        TNewVersionForm form(Sink());
        form.GetInfoButton()->click();
        QVERIFY(form.DownloadButton()->isEnabled());
        form.DownloadButton()->click();
        const QString target = home + "share/quillara/" + saved;
        QCOMPARE(form.InstallerTarget(), target);
        QCOMPARE(ReadFile(target), QByteArray("installer bytes"));
        QCOMPARE(Entries(home), QStringList{"share"});
        QCOMPARE(Entries(home + "share"), QStringList{"quillara"});
        QStringList expected{saved, "qlrnewversion.dat"};
        expected.sort();
        QCOMPARE(Entries(home + "share/quillara"), expected);
        QCOMPARE(messages_.entries.back().text,
                 "Download completed. To install the latest version, you have to close this "
                 "application and run " +
                     target.toStdString() + ".");
        // A second download asks first; No keeps the file as it is.
        QVERIFY(WriteFile(target, "kept"));
        messages_.entries.clear();
        messages_.queuedAnswers = {qlr::MessageAnswer::No};
        form.DownloadButton()->click();
        QCOMPARE(messages_.entries.size(), size_t(1));
        QCOMPARE(messages_.entries[0].text, "Overwrite " + target.toStdString());
        QCOMPARE(ReadFile(target), QByteArray("kept"));
    }

    void aFileThatCannotBeUsedIsIgnored_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        const QByteArray valid = InfoFile({});
        QTest::newRow("truncated") << valid.left(600) << true;
        QByteArray oversized = valid;
        oversized.resize(3 * 1024 * 1024);
        QTest::newRow("oversized") << oversized << true;
        QByteArray version = valid;
        PutI32(version, 4, 7);
        QTest::newRow("other format") << version << true;
        InfoFields expired;
        expired.expiry = Now() - 1;
        QTest::newRow("expired") << InfoFile(expired) << false;
    }
    void aFileThatCannotBeUsedIsIgnored() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        const QString file = Data() + "qlrnewversion.dat";
        QVERIFY(WriteFile(file, bytes));
        TNewVersionForm form(Sink());
        QCOMPARE(QFile::exists(file), kept);
        QVERIFY(!form.WebsiteButton()->isEnabled());
        QVERIFY(!form.DownloadButton()->isEnabled());
        QVERIFY(form.NewsText()->toPlainText().startsWith("Get Info asks"));
    }

    void anOversizedReplyIsNotSaved() {
        TTestHttpServer server;
        server.Set(kInfoTarget, {"200 OK", QByteArray(int(qlr::kMaxNewVersionFileSize) + 10, 'x')});
        UseServer(server.Address());
        TNewVersionForm form(Sink());
        form.GetInfoButton()->click();
        QVERIFY(Entries(Data()).isEmpty());
        QCOMPARE(messages_.entries.size(), size_t(1));
        QVERIFY(!form.DownloadButton()->isEnabled());
    }

    void buttonsAndHintsFollowTheFile_data() {
        QTest::addColumn<int>("minimumSize");
        QTest::addColumn<QString>("webPage");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("hint");
        QTest::newRow("latest") << 632 << "https://quillara.example/"
                                << ""
                                << "This is the latest version.";
        QTest::newRow("says nothing") << 0 << ""
                                      << ""
                                      << "Get latest information about The Quillara";
        QTest::newRow("download") << 632 << ""
                                  << "http://x.example/s"
                                  << "Download Quillara version 2.1b.";
    }
    void buttonsAndHintsFollowTheFile() {
        QFETCH(int, minimumSize);
        QFETCH(QString, webPage);
        QFETCH(QString, download);
        QFETCH(QString, hint);
        InfoFields fields;
        fields.minimumSize = minimumSize;
        fields.webPage = webPage.toStdString();
        fields.download = download.toStdString();
        QVERIFY(WriteFile(Data() + "qlrnewversion.dat", InfoFile(fields)));
        TNewVersionForm form(Sink());
        QCOMPARE(form.WebsiteButton()->isEnabled(), !webPage.isEmpty());
        QCOMPARE(form.DownloadButton()->isEnabled(), !download.isEmpty());
        QCOMPARE(form.DownloadButton()->toolTip(), hint);
    }

    void websiteOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("webPage");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://quillara.example/news" << true;
        QTest::newRow("http") << "http://quillara.example/" << true;
        QTest::newRow("local file") << "file:///usr/bin/xterm" << false;
        QTest::newRow("command") << "xterm -e sh" << false;
    }
    void websiteOpensOnlyWebAddresses() {
        QFETCH(QString, webPage);
        QFETCH(bool, opens);
        InfoFields fields;
        fields.webPage = webPage.toStdString();
        QVERIFY(WriteFile(Data() + "qlrnewversion.dat", InfoFile(fields)));
        TNewVersionForm form(Sink());
        QVERIFY(form.WebsiteButton()->isEnabled());
        form.WebsiteButton()->click();
        QCOMPARE(opened_, opens ? QList<QUrl>{QUrl(webPage)} : QList<QUrl>{});
    }

    void abortDuringASlowDownloadLeavesNoFile() {
        TTestHttpServer server;
        InfoFields fields;
        fields.download = (server.Address() + "/slow").toStdString();
        QVERIFY(WriteFile(Data() + "qlrnewversion.dat", InfoFile(fields)));
        server.Set("/slow", {"200 OK", QByteArray(4096, 's'), true});
        TNewVersionForm form(Sink());
        bool aborted = false;
        WhenModal(
            "TAbortDownloadForm",
            [](QDialog* d) {
                return static_cast<TAbortDownloadForm*>(d)->TextLabel()->text().contains(
                    "received");
            },
            [&aborted](QDialog* d) {
                aborted = true;
                static_cast<TAbortDownloadForm*>(d)->AbortButton()->click();
            });
        form.DownloadButton()->click();
        QVERIFY(aborted);
        QCOMPARE(Entries(Data()), QStringList{"qlrnewversion.dat"});
        QVERIFY(messages_.entries.empty());
    }

    void systemProxyValuesAreReadAndThePasswordIsNeverStored_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port");
        QTest::newRow("address with port") << QByteArray("http://host:8080/") << "host" << 8080;
        QTest::newRow("bare host") << QByteArray("host") << "host" << 80;
        QTest::newRow("port not a number") << QByteArray("host:abc") << "host" << 80;
        QTest::newRow("with credentials")
            << QByteArray("http://user:pw@host:3128/") << "host" << 3128;
    }
    void systemProxyValuesAreReadAndThePasswordIsNeverStored() {
        QFETCH(QByteArray, value);
        QFETCH(QString, server);
        QFETCH(int, port);
        qputenv("http_proxy", value);
        TEditProxySettingsForm form;
        QVERIFY(!form.ProxyUseBox()->isChecked());
        form.LoadButton()->click();
        qunsetenv("http_proxy");
        QCOMPARE(form.ProxyServerEdit()->text(), server);
        QCOMPARE(form.ProxyPortEdit()->value(), port);
        QVERIFY(form.ProxyUseBox()->isChecked());
        form.accept();
        QCOMPARE(qlr::CurrentSettings().ProxyServer, server.toStdString());
        QCOMPARE(qlr::CurrentSettings().ProxyPort, port);
        QVERIFY(qlr::CurrentSettings().ProxyUse);

        // What the program stores at its end, in the real settings file.
        const QString ini = Data() + "Quillara.ini";
        {
            QSettingsStore file(ini);
            qlr::SaveSettingsAtExit(file, qlr::CurrentSettings());
        }
        const QByteArray stored = ReadFile(ini);
        QVERIFY(stored.contains("ProxyServer=host"));
        QVERIFY(!stored.contains("pw"));
        // The credentials serve this run's requests through that proxy.
        const QNetworkProxy proxy = UpdateCheckProxy();
        QCOMPARE(proxy.hostName(), server);
        QCOMPARE(proxy.password(), value.contains("pw") ? QString("pw") : QString());
    }

    void aPasswordTypedIntoTheServerFieldIsNotKept() {
        TEditProxySettingsForm form;
        form.ProxyUseBox()->setChecked(true);
        form.ProxyServerEdit()->setText("http://me:secret@proxy.example:3129");
        form.ProxyPortEdit()->setValue(8000);
        form.accept();
        QCOMPARE(qlr::CurrentSettings().ProxyServer, std::string("proxy.example"));
        QCOMPARE(qlr::CurrentSettings().ProxyPort, 3129);
        QCOMPARE(UpdateCheckProxy().password(), QString("secret"));
        // Cancel changes nothing.
        TEditProxySettingsForm again;
        QCOMPARE(again.ProxyServerEdit()->text(), QString("proxy.example"));
        again.ProxyServerEdit()->setText("other");
        again.reject();
        QCOMPARE(qlr::CurrentSettings().ProxyServer, std::string("proxy.example"));
    }

    void getInfoGoesThroughTheProxyOnlyWhenItIsOn() {
        TTestHttpServer proxy;
        proxy.Set(kInfoTarget, {"200 OK", InfoFile({})});
        // Nothing listens on port 1: only the proxy can answer.
        UseServer(QStringLiteral("http://127.0.0.1:1"));
        qlr::CurrentSettings().ProxyServer = "127.0.0.1";
        qlr::CurrentSettings().ProxyPort = proxy.Port();
        qlr::CurrentSettings().ProxyUse = true;
        TNewVersionForm form(Sink());
        form.GetInfoButton()->click();
        QCOMPARE(proxy.Requests().size(), 1);
        QVERIFY(proxy.Requests()[0].startsWith("GET http://127.0.0.1:1" + kInfoTarget));
        QVERIFY(QFile::exists(Data() + "qlrnewversion.dat"));

        // Off: the request goes to the server itself, which refuses it.
        qlr::CurrentSettings().ProxyUse = false;
        form.GetInfoButton()->click();
        QCOMPARE(proxy.Requests().size(), 1);
        QCOMPARE(messages_.entries.size(), size_t(1));
        QVERIFY(messages_.entries[0].text.starts_with("Failed : "));
    }

    void theHelpMenuAndTheTipOfTheDayOpenTheWindow() {
        TQLRMainForm main;
        qlr::CurrentSettings().LatestVersion = 0;
        QVERIFY(main.Item("NewVersion1")->isEnabled());
        bool shown = false;
        WhenModal(
            "TNewVersionForm", [](QDialog*) { return true; },
            [&shown](QDialog* d) {
                shown = true;
                d->reject();
            });
        main.Item("NewVersion1")->trigger();
        QVERIFY(shown);
        QCOMPARE(qlr::CurrentSettings().LatestVersion, qlr::TodayDayNumber());
        int32_t stored = 0;
        QVERIFY(store_.ReadSettingInt(qlr::SettingKeys::LiveUpdate, "LatestVersion", stored));
        QCOMPARE(stored, qlr::TodayDayNumber());

        shown = false;
        WhenModal(
            "TTipOfTheDayForm", [](QDialog*) { return true; },
            [](QDialog* d) { static_cast<TTipOfTheDayForm*>(d)->NewVersionButton()->click(); });
        WhenModal(
            "TNewVersionForm", [](QDialog*) { return true; },
            [&shown](QDialog* d) {
                shown = true;
                d->reject();
            });
        main.Item("TipoftheDay1")->trigger();
        QVERIFY(shown);
    }
};

int main(int argc, char** argv) {
    // Private home and XDG folders: nothing of the user's is read or written.
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, (home.path() + QLatin1Char('/') + QString::fromLatin1(name)).toLocal8Bit());
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
    QApplication app(argc, argv);
    UpdateCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "update_check_qtest.moc"
