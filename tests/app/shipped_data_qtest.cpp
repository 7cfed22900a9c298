// The build tree holds the shipped data beside the programs, as an installation
// does (bin/../share/quillara), and the program reads it from there: tips, help
// pages and the samples font.

#include "app/help_window.h"
#include "app/tip_of_the_day.h"
#include "platform/qt/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextBrowser>
#include <QtTest>

class ShippedDataTest : public QObject {
    Q_OBJECT

private slots:
    void theDataFolderLiesBesideTheProgramAndHoldsEveryShippedFile() {
        const QString folder = ProgramDataFolder();
        QCOMPARE(folder, QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../share/quillara")));
        for (const char* file : {"qlr.tip", "Samples.smp", "help/index.html",
                                 "help/getting-started.html", "help/style.css"})
            QVERIFY2(QFile::exists(folder + QLatin1Char('/') + QLatin1String(file)), file);
        QVERIFY(QDir(folder + QStringLiteral("/templates")).exists());
        QVERIFY(QString::fromStdString(ProgramSettingsEnvironment().samplesFilename)
                    .startsWith(folder + QLatin1Char('/')));
    }

    void tipsAndHelpComeFromTheDataFolder() {
        const QString folder = ProgramDataFolder();
        QCOMPARE(TTipList::ProgramTips().Count(),
                 TTipList::FromFile(folder + QStringLiteral("/qlr.tip")).Count());
        THelpWindow help;
        help.ShowPage(QStringLiteral("getting-started.html"));
        const QUrl source = help.Browser()->source();
        QVERIFY2(source.isLocalFile(), qPrintable(source.toString()));
        QCOMPARE(source.toLocalFile(), folder + QStringLiteral("/help/getting-started.html"));
        // The style sheet beside the page is found too, and the page is the real one.
        QVERIFY(help.Browser()->toPlainText().contains(QStringLiteral("Your first few minutes")));
    }
};

QTEST_MAIN(ShippedDataTest)
#include "shipped_data_qtest.moc"
