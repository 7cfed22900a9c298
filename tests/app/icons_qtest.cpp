// The toolbars and menus show icons that draw on any desktop (our own drawings
// stand in where the icon theme has nothing), and every window carries the
// program's own icon instead of the toolkit's.

#include "app/app_icons.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "support/font_copy_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Share of the pixmap's pixels that are not transparent.
double Ink(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 64)
                ++inked;
    return double(inked) / (image.width() * image.height());
}

QImage Picture(const QIcon& icon) {
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;
    QString startTheme_;

private slots:
    void initTestCase() {
        QVERIFY(fonts_.Start());
        startTheme_ = QIcon::themeName();
    }
    void init() { fonts_.Reset(); }
    void cleanup() { QIcon::setThemeName(startTheme_); }

    void everyToolbarButtonShowsAnIconWithInkAndItsHintAsTooltip_data() {
        QTest::addColumn<QString>("theme");
        // The desktop's theme as the test finds it; a desktop without any icon
        // theme, where only our own drawings are left; a full desktop theme.
        QTest::newRow("as found") << QString();
        QTest::newRow("no icon theme") << QStringLiteral("no-such-icon-theme");
        QTest::newRow("Adwaita") << QStringLiteral("Adwaita");
    }

    void everyToolbarButtonShowsAnIconWithInkAndItsHintAsTooltip() {
        QFETCH(QString, theme);
        if (theme == QLatin1String("Adwaita") &&
            !QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
            QSKIP("the Adwaita icon theme is not installed");
        if (!theme.isEmpty())
            QIcon::setThemeName(theme);
        TQLRMainForm form;
        int buttons = 0;
        for (QToolBar* bar : {form.ToolbarMenu(), form.ToolbarDrawing()}) {
            for (QAction* a : bar->actions()) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
                if (a->isSeparator() || !button)
                    continue; // separators and the zoom box
                ++buttons;
                const QString name = a->objectName();
                QVERIFY2(!a->icon().isNull(), qPrintable(name));
                // Most buttons start disabled, so the greyed form must draw too.
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                    const double ink = Ink(a->icon().pixmap(QSize(24, 24), mode));
                    QVERIFY2(ink > 0.04 && ink < 0.95,
                             qPrintable(QStringLiteral("%1: ink %2").arg(name).arg(ink)));
                }
                QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
                QVERIFY2(!a->toolTip().isEmpty() && a->toolTip() == a->statusTip(),
                         qPrintable(name));
            }
        }
        QCOMPARE(buttons, 16 + 10);
    }

    void everyIconEntryNamesAnExistingItemAndADrawingThatLoads() {
        TQLRMainForm form;
        for (const app_icons::TCommandIcon& entry : app_icons::CommandIcons()) {
            const QString item = QString::fromLatin1(entry.item);
            QVERIFY2(form.Item(item), qPrintable(item));
            QVERIFY2(entry.theme[0] || entry.bundled[0], qPrintable(item));
            if (!entry.bundled[0])
                continue;
            const QString path =
                QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(entry.bundled));
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QVERIFY2(Ink(QIcon(path).pixmap(QSize(24, 24))) > 0.04, qPrintable(path));
            // Menu items share their toolbar button's picture.
            QVERIFY2(!form.Item(item)->icon().isNull(), qPrintable(item));
        }
        // Toggles keep their check marks readable: no icon on them.
        for (const char* toggle :
             {"mmModeContourItem", "mmModePointItem", "ViewTBMenuItem", "ViewStatusBar"})
            QVERIFY2(form.Item(QString::fromLatin1(toggle))->icon().isNull(), toggle);
    }

    void windowsAndFontWindowsCarryTheProgramIcon() {
        const QImage program = Picture(app_icons::ProgramIcon());
        QVERIFY(Ink(app_icons::ProgramIcon().pixmap(QSize(48, 48))) > 0.5);
        TQLRMainForm form;
        QCOMPARE(Picture(form.windowIcon()), program);
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu(QStringLiteral("icon.ttf"))));
        QCOMPARE(form.Overviews().size(), 1);
        auto* sub = qobject_cast<QMdiSubWindow*>(form.Overviews().first()->parentWidget());
        QVERIFY(sub);
        QCOMPARE(Picture(sub->windowIcon()), program);
    }
};

QTEST_MAIN(IconsTest)
#include "icons_qtest.moc"
