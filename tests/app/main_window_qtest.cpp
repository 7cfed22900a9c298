#include "app/main_menu.h"
#include "app/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void titleCarriesTheVersion() {
        TQLRMainForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Quillara 2.0"));
    }

    void everyMenuItemExistsWithItsCaptionShortcutAndHint() {
        TQLRMainForm form;
        for (const MenuItemSpec& spec : MainMenuItems()) {
            QAction* a = form.Item(QString::fromLatin1(spec.name));
            QVERIFY2(a, spec.name);
            QCOMPARE(a->text(), QString::fromUtf8(spec.caption));
            QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(spec.shortcut)));
            QCOMPARE(a->statusTip(), QString::fromUtf8(spec.hint));
        }
        QCOMPARE(form.menuBar()->actions().size(), 11);
        QCOMPARE(form.Item("FileInstalledFontItem")->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(form.Item("ViewUpdateWindowsItem")->shortcut(), QKeySequence(Qt::Key_F5));
    }

    void separatorsStandWhereTheMenuSaysAndThreeItemsStartHidden() {
        TQLRMainForm form;
        QMenu* file = form.Menu("File1");
        QStringList layout;
        for (QAction* a : file->actions())
            layout << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(layout,
                 QStringList({"&New...", "&Open", "&Reopen", "&Save", "Save &As...", "Sa&ve All",
                              "&Close", "C&lose All", "-", "&Print...", "-", "E&xit"}));
        for (const char* hidden : {"mmEditPasteSpecialItem", "mmN11", "mmGlyphMakeSimpleItem"})
            QVERIFY2(!form.Item(hidden)->isVisible(), hidden);
        QVERIFY(form.Item("GlyphDeleteItem")->isVisible());
    }

    void unbuiltCommandsAreDisabledAndExitCloses() {
        TQLRMainForm form;
        form.show();
        QVERIFY(!form.Item("FilePrintItem")->isEnabled());
        QVERIFY(!form.Item("UndoItem")->isEnabled());
        QVERIFY(form.Item("FileExitItem")->isEnabled());
        QVERIFY(form.StatusPanel(0) && form.StatusPanel(1));
        form.Item("FileExitItem")->trigger();
        QVERIFY(!form.isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
