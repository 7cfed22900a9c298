#include "app/main_window.h"
#include "app/single_instance.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A runtime folder as the desktop gives one: private to the user.
QString PrivateFolder(QTemporaryDir& dir) {
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir.path();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir config_;
    QString font_;

    // Starts the real program with one argument, sharing our runtime folder.
    void Start(QProcess& process, const QString& argument) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_CONFIG_HOME", config_.path());
        env.insert("XDG_DATA_HOME", config_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(qlrtest::BinPath("quillara")), {argument});
        QVERIFY(process.waitForStarted());
    }

private slots:
    void initTestCase() {
        PrivateFolder(runtime_);
        font_ = QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(!font_.isEmpty());
        QVERIFY(QFile::exists(QString::fromStdString(qlrtest::BinPath("quillara"))));
    }

    void messageHoldsTheMarkerAndAtMost255BytesOfThePath() {
        const QByteArray m = single_instance::EncodeMessage("/fonts/a.ttf");
        QCOMPARE(m.size(), single_instance::kMessageSize);
        const auto decoded = single_instance::DecodeMessage(m);
        QVERIFY(decoded);
        QCOMPARE(decoded->marker, 12321);
        QCOMPARE(decoded->Path(), QString("/fonts/a.ttf"));

        const QString longPath = "/" + QString(300, 'x');
        QCOMPARE(single_instance::DecodeMessage(single_instance::EncodeMessage(longPath))->Path(),
                 longPath.left(255));
        // A cut never splits a character: 254 ASCII bytes then a two-byte letter.
        const QString accented = QString(254, 'a') + QString::fromUtf8("\xC3\xA9") + "tail";
        QCOMPARE(single_instance::DecodeMessage(single_instance::EncodeMessage(accented))->Path(),
                 QString(254, 'a'));
        QVERIFY(!single_instance::DecodeMessage(m.left(100)));
        // The socket lives in the runtime folder under a full path.
        QVERIFY(single_instance::SocketPath(runtime_.path()).startsWith(runtime_.path() + "/"));
    }

    void aSecondStartHandsItsFileToTheRunningInstance() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        qlr::CurrentSettings().BackupOriginal = false;
        TQLRMainForm form;
        single_instance::TInstanceServer server(runtime_.path());
        QVERIFY(server.Claim());
        QVERIFY(server.Listen());
        QList<single_instance::TMessage> received;
        connect(&server, &single_instance::TInstanceServer::MessageReceived, &form,
                [&](const single_instance::TMessage& m) {
                    received << m;
                    form.ReceiveHandOver(m);
                });
        form.SetReady(true);

        QProcess second;
        Start(second, font_);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 60000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(received.first().Path(), font_);
        QCOMPARE(form.Children().size(), 1);
        QVERIFY(messages.entries.empty());

        // A path longer than 255 bytes arrives cut.
        const QString longPath = runtime_.path() + "/" + QString(300, 'n') + ".ttf";
        QProcess third;
        Start(third, longPath);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(third.state(), QProcess::NotRunning, 60000);
        QCOMPARE(third.exitCode(), 0);
        QCOMPARE(received.last().Path(), longPath.left(255));

        // Until the main window is ready, names are ignored.
        form.SetReady(false);
        QProcess fourth;
        Start(fourth, font_);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 3, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(fourth.state(), QProcess::NotRunning, 60000);
        QCOMPARE(form.Children().size(), 1);
    }

    void withoutARunningOneFileInstanceTheProgramRunsItself() {
        QProcess first;
        Start(first, font_);
        // It becomes the receiving instance itself: it listens, holds the lock
        // and takes names from later starts.
        const QString socket = single_instance::SocketPath(runtime_.path());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 60000);
        QCOMPARE(first.state(), QProcess::Running);
        single_instance::TInstanceServer probe(runtime_.path());
        QVERIFY(!probe.Claim());
        QVERIFY(single_instance::SendFileName(socket, font_, 50, 100));
        first.kill();
        QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 10000);
        // Its process gone, the lock is free for the next instance.
        QVERIFY(probe.Claim());
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_qtest.moc"
