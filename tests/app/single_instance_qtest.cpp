#include "app/main_window.h"
#include "app/single_instance.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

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
    void Start(QProcess& process, const QString& argument,
               QProcessEnvironment env = QProcessEnvironment::systemEnvironment()) {
        if (!env.contains("XDG_RUNTIME_DIR"))
            env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("XDG_CONFIG_HOME", config_.path());
        env.insert("XDG_DATA_HOME", config_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(qlrtest::BinPath("quillara")), {argument});
        QVERIFY(process.waitForStarted());
    }

    // A process that went on to run as an instance of its own: still running
    // after the time a hand-over takes. Ended afterwards.
    static bool RunsOnItsOwn(QProcess& process) {
        const bool running = !process.waitForFinished(8000);
        process.kill();
        process.waitForFinished(10000);
        return running;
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
        // Such a path is not handed over at all.
        QVERIFY(!single_instance::FitsMessage(longPath));
        QVERIFY(single_instance::FitsMessage(QString(255, 'y')));
        QVERIFY(!single_instance::FitsMessage(QString(254, 'y') + QString::fromUtf8("\xC3\xA9")));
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
        server.SetAcceptance([&form](const single_instance::TMessage&) { return form.Ready(); });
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

        // A path longer than the message carries is not cut and handed over:
        // the starting instance opens the file itself.
        QTemporaryDir deep;
        QString longFolder = deep.path();
        while (longFolder.toUtf8().size() <= 300)
            longFolder += "/" + QString(60, 'n');
        QVERIFY(QDir().mkpath(longFolder));
        const QString longPath = longFolder + "/font.ttf";
        QVERIFY(QFile::copy(font_, longPath));
        QProcess third;
        Start(third, longPath);
        QVERIFY(RunsOnItsOwn(third));
        QCOMPARE(received.size(), 1);

        // A running instance that declines the name (its window is not ready)
        // leaves the file to the starting one, which opens it itself.
        form.SetReady(false);
        QProcess fourth;
        Start(fourth, font_);
        QVERIFY(RunsOnItsOwn(fourth));
        QCOMPARE(received.size(), 1);
        QCOMPARE(form.Children().size(), 1);
    }

    void withoutAPrivateRuntimeFolderThereIsNoHandOver() {
        // No XDG_RUNTIME_DIR, and Qt's own fallback in the temporary folder is
        // taken by a file: no private folder to be had.
        QTemporaryDir temp;
        const passwd* user = ::getpwuid(::getuid());
        QVERIFY(user);
        QFile blocker(temp.filePath("runtime-" + QString::fromLocal8Bit(user->pw_name)));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTemporaryDir work;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("XDG_RUNTIME_DIR", "");
        env.insert("TMPDIR", temp.path());
        QProcess first, second;
        first.setWorkingDirectory(work.path());
        second.setWorkingDirectory(work.path());
        Start(first, font_, env);
        Start(second, font_, env);
        // Both run: neither could hand over, neither took a lock or a socket
        // in the current folder or under a bare name in the temporary folder.
        QVERIFY(RunsOnItsOwn(second));
        QVERIFY(RunsOnItsOwn(first));
        QVERIFY(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!QFile::exists(temp.filePath("quillara-2.0.instance")));
        QVERIFY(!QFile::exists(QDir::tempPath() + "/quillara-2.0.instance"));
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
