// File > Print, its toolbar button and Edit > Options in the real main window.

#include "app/main_window.h"
#include "app/overview_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/options_number_edit.h"
#include "font/font.h"
#include "platform/settings.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Runs a function on the modal dialog once it is up, and remembers its class.
class WhenModal {
public:
    // Polling starts in the constructor, so the object must be built before the trigger call that
    // opens the dialog. That call blocks in the dialog's own event loop, and the pending timer
    // fires inside that loop.
    explicit WhenModal(std::function<void(QDialog&)> act) : act_(std::move(act)) { Poll(); }
    QString SeenClass() const { return seen_; }

private:
    void Poll() {
        // Checks every 20 ms and schedules itself again until some modal QDialog is active. The
        // lambda captures this, so the WhenModal object has to stay alive until the dialog
        // appears.
        QTimer::singleShot(20, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                Poll();
                return;
            }
            // The class name is stored before act_ runs, so SeenClass still reports it when act_
            // closes the dialog.
            seen_ = QString::fromLatin1(dialog->metaObject()->className());
            act_(*dialog);
        });
    }

    std::function<void(QDialog&)> act_;
    QString seen_;
};

} // namespace

class PrintMenusTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;
    // Used only where a test installs it with ScopedSettingsStore. init replaces it, so values
    // written by one test are gone in the next.
    qlr::MemorySettingsStore store_;

private slots:
    void initTestCase() { QVERIFY(fonts_.Start()); }
    void init() {
        fonts_.Reset();
        store_ = qlr::MemorySettingsStore();
        // Set again before every test, so each form starts with file association off whatever an
        // earlier test left.
        qlr::CurrentSettings().AssociateQLRFiles = false;
    }

    // With no font open, both Print entries (menu item and toolbar button) are disabled; opening
    // one enables them. Options stays enabled either way.
    void printFollowsOpenFontsAndOptionsIsAlwaysOffered() {
        TQLRMainForm form;
        const QStringList print{"FilePrintItem", "TBButtonPrint"};
        for (const QString& name : print)
            QVERIFY2(!form.Item(name)->isEnabled(), qPrintable(name));
        QVERIFY(form.Item(QStringLiteral("mmEditOptionsItem"))->isEnabled());
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        for (const QString& name : print)
            QVERIFY2(form.Item(name)->isEnabled(), qPrintable(name));
        QVERIFY(form.Item(QStringLiteral("mmEditOptionsItem"))->isEnabled());
    }

    void printShowsItsOptionsAndCancelPrintsNothing() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        // Built before trigger() below, so its timer is already pending when the print dialog's
        // modal loop starts; reject() plays the Cancel button.
        WhenModal cancel([](QDialog& d) { d.reject(); });
        form.Item(QStringLiteral("TBButtonPrint"))->trigger();
        QCOMPARE(cancel.SeenClass(), QStringLiteral("TPrintingDlg"));
        QVERIFY(messages.entries.empty());
        QVERIFY(!form.ActiveOverview()->Font()->Modified);
    }

    // OK in Preferences hands the new undo limits to every open store.
    void optionsOkAppliesTheUndoLimits() {
        // Settings written by OK go to the in-memory store_ for the length of this test.
        qlr::ScopedSettingsStore scoped(store_);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        // The store pointer is taken before Options opens, so the checks below prove the already
        // open store receives the new limits.
        qlr::TtwkUndoRedoRepeat* store = form.ActiveOverview()->UndoStore();
        QVERIFY(store);
        WhenModal ok([](QDialog& d) {
            auto& options = static_cast<TQLROptionsForm&>(d);
            options.NumberEdit(QStringLiteral("edMaxCount"))->SetValue(7);
            options.NumberEdit(QStringLiteral("edMaxSize"))->SetValue(3);
            options.accept();
        });
        form.Item(QStringLiteral("mmEditOptionsItem"))->trigger();
        QCOMPARE(ok.SeenClass(), QStringLiteral("TQLROptionsForm"));
        QCOMPARE(qlr::CurrentSettings().UndoOptionOverviewMaxCount, 7);
        QCOMPARE(store->MaxCount(), 7);
        // The edMaxSize field was set to 3, and the store holds that value multiplied by 1024.
        QCOMPARE(store->MaxSize(), 3 * 1024);
    }
};

QTEST_MAIN(PrintMenusTest)
#include "print_menus_qtest.moc"
