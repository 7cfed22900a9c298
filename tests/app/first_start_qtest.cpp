// A first start opens the main window at a size that fits the screen it is on,
// centred; a placement stored by an earlier run still wins.

#include "app/first_start_placement.h"
#include "app/main_window.h"
#include "platform/settings_store.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

class FirstStartTest : public QObject {
    Q_OBJECT

private slots:
    void placementFitsTheAvailableArea_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(192, 108, 1536, 864);
        QTest::newRow("1280x800 right of another screen")
            << QRect(1920, 0, 1280, 800) << QRect(2048, 80, 1024, 640);
        QTest::newRow("panel at the top") << QRect(0, 32, 1920, 1048) << QRect(192, 137, 1536, 838);
        // Where 80 % would be smaller than the window always was, the classic
        // size stays, and never more than the screen.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(66, 60, 668, 480);
        QTest::newRow("640x480") << QRect(0, 0, 640, 480) << QRect(0, 3, 640, 474);
        QTest::newRow("no screen") << QRect() << QRect(0, 0, 668, 474);
    }

    void placementFitsTheAvailableArea() {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(FirstStartGeometry(available), expected);
    }

    void theWindowOpensAtThePlacementOfItsScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QStringLiteral("wide") << QSize(1920, 1080);
        QTest::newRow("1280x800") << QStringLiteral("laptop") << QSize(1280, 800);
    }

    void theWindowOpensAtThePlacementOfItsScreen() {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QScreen* where = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == screen)
                where = s;
        QVERIFY(where);
        QCOMPARE(where->size(), size);
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        TQLRMainForm form;
        form.setScreen(where);
        form.RestorePlacement();
        QVERIFY(form.isVisible());
        const QRect expected = FirstStartGeometry(where->availableGeometry());
        QCOMPARE(form.geometry(), expected);
        QVERIFY(where->availableGeometry().contains(form.frameGeometry()));
    }

    void aStoredPlacementWinsOverTheFirstStartOne() {
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        const QRect chosen(150, 120, 700, 500);
        {
            TQLRMainForm form;
            form.RestorePlacement();
            form.setGeometry(chosen);
        } // stores its placement as it goes
        TQLRMainForm again;
        again.RestorePlacement();
        QCOMPARE(again.geometry(), chosen);
    }
};

int main(int argc, char** argv) {
    // Two virtual screens side by side, without window frames so that the
    // window's geometry is the placement itself.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080},
        {"name": "laptop", "x": 1920, "y": 0, "width": 1280, "height": 800}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    QApplication app(argc, argv);
    FirstStartTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "first_start_qtest.moc"
