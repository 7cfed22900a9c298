// The General and Utilities menu entries reach the table dialogs on the
// active font, and the main window leaves the font as the dialog left it.

#include "app/main_window.h"
#include "app/overview_window.h"
#include "font/font.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Presses OK (or closes the dialog with Cancel) once the menu item's modal
// dialog is up, and remembers which dialog it was.
class DialogCloser {
public:
    // Polling starts in the constructor, so the closer must exist before the menu action is
    // triggered: trigger() blocks in the dialog's modal loop, and only a timer queued beforehand
    // can run inside that loop to close it.
    explicit DialogCloser(bool pressOk) : pressOk_(pressOk) { Poll(); }
    QString SeenClass() const { return seen_; }

private:
    void Poll() {
        // Every 20 ms the lambda looks for a modal dialog; until one appears it queues itself
        // again, and once a class is recorded it stops. The lambda holds `this`, so the closer has
        // to outlive the dialog.
        QTimer::singleShot(20, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !seen_.isEmpty()) {
                if (seen_.isEmpty())
                    Poll();
                return;
            }
            seen_ = QString::fromLatin1(dialog->metaObject()->className());
            // For OK, the first visible button whose text reads "OK" once ampersands are removed
            // is clicked, so "&OK" matches too; if there is no such button the code falls through
            // to reject(), as for Cancel.
            if (pressOk_)
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text().remove(QLatin1Char('&')) == QStringLiteral("OK") &&
                        b->isVisible()) {
                        b->click();
                        return;
                    }
            dialog->reject();
        });
    }

    bool pressOk_;
    QString seen_;
};

} // namespace

class TableMenusTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;

private slots:
    // Start runs once for the whole case, and Reset runs before each test function, so every
    // function starts on fresh font copies and an edit in one row cannot show in the next.
    void initTestCase() { QVERIFY(fonts_.Start()); }
    void init() { fonts_.Reset(); }

    void eachGeneralItemOpensItsDialogAndUntouchedLeavesTheFontAlone_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("pressOk");
        // Each pair is a menu item's object name and the class its dialog must have; every item
        // gets a Cancel row and an OK row, giving 16 rows named like "mmHeaderItem OK".
        const std::pair<const char*, const char*> items[] = {
            {"mmHeaderItem", "TFontHeaderForm"},      {"mmGeneralMetricsItem", "TFontMetricsForm"},
            {"mmGeneralKerningItem", "TKerningForm"}, {"mmGeneralGrayscaleItem", "TGaspForm"},
            {"AdvancedNameItem", "TNamingDlg"},       {"AdvancedPlatformItem", "TPlatformDlg"},
            {"AdvancedCmapItem", "TMappingDlg"},      {"AdvancedPostItem", "TPostForm"},
        };
        for (const auto& [item, dialog] : items)
            for (const bool ok : {false, true})
                QTest::addRow("%s %s", item, ok ? "OK" : "Cancel")
                    << QString::fromLatin1(item) << QString::fromLatin1(dialog) << ok;
    }

    void eachGeneralItemOpensItsDialogAndUntouchedLeavesTheFontAlone() {
        QFETCH(QString, item);
        QFETCH(QString, dialog);
        QFETCH(bool, pressOk);
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        qlr::TFTfont& font = *form.ActiveOverview()->Font();
        QVERIFY(form.Item(item)->isEnabled());

        DialogCloser closer(pressOk);
        // trigger() returns only after the closer has closed the modal dialog, so SeenClass() is
        // already filled in on the next line.
        form.Item(item)->trigger();
        QCOMPARE(closer.SeenClass(), dialog);
        // Pressing OK without touching anything must still leave the font unmodified, with no undo
        // step and the Undo menu item disabled.
        QVERIFY(!font.Modified);
        QVERIFY(!font.UndoStore.CanUndo());
        QVERIFY(!form.Item(QStringLiteral("UndoItem"))->isEnabled());
    }

    void theOverviewOpensTheGlyphDialogsOnTheGlyphUnderTheMouse() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        TMDIChild* overview = form.ActiveOverview();
        int aacute = -1;
        // The loop ends at the first glyph whose post name is Aacute, because its condition also
        // checks aacute < 0.
        for (int i = 0; i < overview->Model().GlyphCount() && aacute < 0; ++i)
            if (overview->Model().PostName(i) == QStringLiteral("Aacute"))
                aacute = i;
        QVERIFY(aacute >= 0);
        overview->ToggleGlyphSelection(aacute);
        // The glyph number set here as the hovered glyph is the one OpenGlyph and the popup's
        // Properties act on below.
        TMDIChild::HoverGlyph = aacute;

        // A composite glyph opens the modal composite editor, not an outline editor.
        DialogCloser composite(false);
        overview->OpenGlyph();
        QCOMPARE(composite.SeenClass(), QStringLiteral("TGlyphEditCompositeForm"));
        QVERIFY(form.GlyphEditorsOf(overview->Tag()).isEmpty());

        // Emitting aboutToShow runs the menu's update step without showing it, so the Properties
        // action's enabled state is current before it is checked.
        emit overview->PopupMenu()->aboutToShow();
        QAction* properties = overview->PopupMenu()->findChild<QAction*>("Properties1");
        QVERIFY(properties->isEnabled());
        DialogCloser dialog(true);
        properties->trigger();
        QCOMPARE(dialog.SeenClass(), QStringLiteral("TGlyphPropertiesForm"));
        QVERIFY(!overview->Font()->Modified);
        QVERIFY(!overview->Font()->UndoStore.CanUndo());
    }

    void fixMappingsIsOneStepThatUndoTakesBack() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.DejaVu()));
        qlr::TFTfont& font = *form.ActiveOverview()->Font();
        // This glyph number is five past the last glyph, so the new mapping points at no glyph;
        // with 1000 glyphs it would be 1005. The mapping goes into the platform 3, encoding 1
        // subtable.
        const uint16_t missing = uint16_t(font.GetNumGlyphs() + 5);
        QVERIFY(font.Cmap->AddMapping(3, 1, 0xE000, missing));

        form.Item(QStringLiteral("UtilitiesFixMappingsItem"))->trigger();
        // The fix removes exactly that one dangling mapping, reports the count, marks the font
        // modified and leaves an undo step.
        QCOMPARE(messages.entries.back().text, std::string("Fixed 1 mappings"));
        QVERIFY(font.Modified);
        QVERIFY(font.Cmap->FindCharacter(3, 1, 0xE000) < 0);
        QVERIFY(form.Item(QStringLiteral("UndoItem"))->isEnabled());

        // Undoing puts the removed mapping back, so the whole fix was one step.
        form.Item(QStringLiteral("UndoItem"))->trigger();
        QVERIFY(font.Cmap->FindCharacter(3, 1, 0xE000) >= 0);
    }
};

QTEST_MAIN(TableMenusTest)
#include "table_menus_qtest.moc"
