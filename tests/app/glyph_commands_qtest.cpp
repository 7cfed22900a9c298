// The overview's glyph commands as a user runs them from the main window:
// whole glyphs through the real clipboard, the questions the font asks, and
// Undo and Redo taking every change back and forth.
#include "app/main_window.h"
#include "app/overview_window.h"
#include "font/font.h"
#include "font/glyf.h"
#include "font/glyph_clipboard.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "support/test_paths.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// The MIME type under which whole glyphs go on the clipboard, held as a QString for hasFormat,
// data and setData.
const QString kFormat = QLatin1String(qlr::kGlyphSelectionFormat);

// Each overview sits in a QMdiSubWindow, its parent widget, which is made active; processEvents
// lets the main form react before the next command is run.
void Activate(TQLRMainForm& form, TMDIChild* overview) {
    form.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(overview->parentWidget()));
    QCoreApplication::processEvents();
}

// Clears the current selection first, so the result holds exactly the given glyphs; an empty list
// leaves nothing selected.
void SelectOnly(qlr::TFTfont& font, std::initializer_list<int> glyphs) {
    for (int g : font.Glyf->GetSelection())
        font.Glyf->SetSelected(g, false);
    for (int g : glyphs)
        font.Glyf->SetSelected(g, true);
}

// Accepts the next modal dialog as it comes up, with what it proposes.
void AcceptNextDialog() {
    // A zero-time single shot runs only once an event loop turns, which is the modal dialog's own
    // loop, so it must be set up just before the command that opens the dialog; if no modal widget
    // is active then, it does nothing.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
}

// Returns the outline points of a simple glyph, and an empty vector for a missing or non-simple
// entry, so two such glyphs compare as equal.
std::vector<qlr::TGlyphPoint> PointsOf(const qlr::TFTfont& font, int glyph) {
    const qlr::TGlyphEntry* entry = font.Glyf->Entry(glyph);
    return entry && entry->Simple ? entry->Simple->Points : std::vector<qlr::TGlyphPoint>{};
}

// Points must match in number and, one by one, in X, Y and OnCurve.
bool SamePoints(const std::vector<qlr::TGlyphPoint>& a, const std::vector<qlr::TGlyphPoint>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].X != b[k].X || a[k].Y != b[k].Y || a[k].OnCurve != b[k].OnCurve)
            return false;
    return true;
}

} // namespace

class GlyphCommandsTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;

private slots:
    // Runs once before all tests; the fixture must start or every test is meaningless.
    void initTestCase() { QVERIFY(fonts_.Start()); }
    // Runs before each test function, so each one starts from a reset fixture.
    void init() { fonts_.Reset(); }

    // Two copies of DejaVuSans are opened; each open makes its overview the active one.
    void glyphsTravelBetweenFontsThroughTheClipboardAndUndoTakesThemBack() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("source.ttf")));
        TMDIChild* source = form.ActiveOverview();
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("target.ttf")));
        TMDIChild* target = form.ActiveOverview();
        QVERIFY(source != target);

        // Glyphs 37 and 38 of the source over glyphs 70 and 71 of the target.
        Activate(form, source);
        // Copying glyphs 37 and 38 puts a non-empty block of kFormat on the system clipboard.
        SelectOnly(*source->Font(), {37, 38});
        form.EditCopy();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(kFormat));
        QVERIFY(!data->data(kFormat).isEmpty());

        qlr::TFTfont& font = *target->Font();
        const auto before70 = PointsOf(font, 70);
        // The whole font image is kept before the paste so Undo can be checked byte for byte.
        const std::vector<uint8_t> original = font.BuildFontImage();
        Activate(form, target);
        // QTRY_VERIFY keeps processing events until the Paste item is enabled or a timeout passes,
        // since its state follows the clipboard and the active window.
        QTRY_VERIFY(form.Item("PasteItem")->isEnabled());
        // Two selected glyphs receive the two copied ones in order: 37 to 70 and 38 to 71.
        SelectOnly(font, {70, 71});
        form.EditPaste();
        QVERIFY(SamePoints(PointsOf(font, 70), PointsOf(*source->Font(), 37)));
        QVERIFY(SamePoints(PointsOf(font, 71), PointsOf(*source->Font(), 38)));
        QVERIFY(font.Modified);
        QVERIFY(form.Item("UndoItem")->isEnabled());

        // Undo gives back the exact earlier image and Redo pastes again, with no question asked on
        // the way.
        form.EditUndo();
        QVERIFY(SamePoints(PointsOf(font, 70), before70));
        QVERIFY(font.BuildFontImage() == original);
        form.EditRedo();
        QVERIFY(SamePoints(PointsOf(font, 70), PointsOf(*source->Font(), 37)));
        // Nothing was asked on the way.
        QCOMPARE(messages.entries.size(), size_t(0));
    }

    // Pastes serif glyphs into the sans font and keeps a picture of the overview to compare with
    // later.
    void aDeleteCancelledAtTheTableQuestionKeepsPastedGlyphsOnScreen() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        form.show();
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("sans.ttf")));
        TMDIChild* sans = form.ActiveOverview();
        const QString serifPath = QString::fromStdString(qlrtest::SystemFont("DejaVuSerif.ttf"));
        // An empty path means the font was not found, so the test is skipped.
        if (serifPath.isEmpty())
            QSKIP("DejaVuSerif.ttf is not installed");
        QVERIFY(form.OpenFontFile(serifPath));
        TMDIChild* serif = form.ActiveOverview();
        SelectOnly(*serif->Font(), {37, 38});
        form.EditCopy();
        Activate(form, sans);
        SelectOnly(*sans->Font(), {37, 38});
        form.EditPaste();
        sans->RedrawOverview();
        const QImage pasted = sans->Image().copy();

        SelectOnly(*sans->Font(), {39});
        // Ok answers the first question and Cancel the second; both are recorded, so the delete
        // stops at the second.
        messages.queuedAnswers = {qlr::MessageAnswer::Ok, qlr::MessageAnswer::Cancel};
        form.GlyphDelete();
        QCOMPARE(messages.entries.size(), size_t(2));
        // Clearing and then selecting 37 and 38 again, with a redraw after each, gives the picture
        // the same selection as the one kept, so it must match if the cancelled delete left the
        // pasted glyphs on screen.
        SelectOnly(*sans->Font(), {});
        QCoreApplication::processEvents();
        sans->RedrawOverview();
        SelectOnly(*sans->Font(), {37, 38});
        sans->RedrawOverview();
        QVERIFY(sans->Image() == pasted);
    }

    // Cut copies first and then deletes, asking about the layout tables.
    void cutAsksAboutLayoutTablesAndUndoRestoresTheFont() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("cut.ttf")));
        TMDIChild* overview = form.ActiveOverview();
        qlr::TFTfont& font = *overview->Font();
        const int glyphs = font.GetNumGlyphs();
        const std::vector<uint8_t> original = font.BuildFontImage();
        const auto cutPoints = PointsOf(font, 40);

        // Declined: the clipboard has the glyphs, the font's contents are untouched.
        SelectOnly(font, {40, 41});
        // Cancel to every question still leaves the glyphs on the clipboard, but the font is
        // unchanged down to its image.
        messages.AnswerAlways(qlr::MessageAnswer::Cancel);
        form.EditCut();
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat(kFormat));
        QCOMPARE(int(font.GetNumGlyphs()), glyphs);
        QVERIFY(font.BuildFontImage() == original);
        QVERIFY(!messages.entries.empty());

        // OK to every question: the glyphs go, the layout tables with them.
        messages.entries.clear();
        // Ok to every question removes both glyphs and names the step in the Undo item.
        messages.AnswerAlways(qlr::MessageAnswer::Ok);
        SelectOnly(font, {40, 41});
        form.EditCut();
        QCOMPARE(int(font.GetNumGlyphs()), glyphs - 2);
        QVERIFY(font.Modified);
        QCOMPARE(form.Item("UndoItem")->text(), QStringLiteral("&Undo Delete Glyphs"));
        QVERIFY(!messages.entries.empty());

        // Undo brings back the glyph count, glyph 40's points and the whole image.
        form.EditUndo();
        QCOMPARE(int(font.GetNumGlyphs()), glyphs);
        QVERIFY(SamePoints(PointsOf(font, 40), cutPoints));
        QVERIFY(font.BuildFontImage() == original);
    }

    void aBlockThatIsNotAValidOnePastesNothing() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("paste.ttf")));
        qlr::TFTfont& font = *form.ActiveOverview()->Font();
        const std::vector<uint8_t> original = font.BuildFontImage();
        SelectOnly(font, {50});
        // Three blocks in the glyph format that must all be refused.
        for (const QByteArray& block :
             {QByteArray(12, '\0'), QByteArray("\x64\0\0\0\0\0\0\0\x01\0\0\0", 12),
              QByteArray(3, '\x64')}) {
            // The clipboard takes ownership of each new QMimeData.
            auto* data = new QMimeData;
            data->setData(kFormat, block);
            QGuiApplication::clipboard()->setMimeData(data);
            // The Paste item is enabled by the format alone, yet the paste must leave the font
            // unmodified.
            QTRY_VERIFY(form.Item("PasteItem")->isEnabled());
            form.EditPaste();
            QVERIFY(!font.Modified);
            QVERIFY(font.BuildFontImage() == original);
        }
    }

    void clearAndInsertAreUndoneAndCopyWithNothingSelectedKeepsTheClipboard() {
        qlr::RecordingMessages messages;
        messages.AnswerAlways(qlr::MessageAnswer::Ok);
        qlr::ScopedMessages install(messages);
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("clear.ttf")));
        qlr::TFTfont& font = *form.ActiveOverview()->Font();
        const int glyphs = font.GetNumGlyphs();

        // Clearing empties glyph 60, and Undo makes it simple again.
        SelectOnly(font, {60});
        form.GlyphClear();
        QCOMPARE(font.Glyf->GetGlyphType(60), qlr::kGlyphEmpty);
        form.EditUndo();
        QCOMPARE(font.Glyf->GetGlyphType(60), qlr::kGlyphSimple);

        SelectOnly(font, {60});
        // Set up before GlyphInsert so its dialog is accepted with what it proposes, which adds
        // glyphs; Undo removes them.
        AcceptNextDialog();
        form.GlyphInsert();
        QVERIFY(int(font.GetNumGlyphs()) > glyphs);
        form.EditUndo();
        QCOMPARE(int(font.GetNumGlyphs()), glyphs);

        // Copy with nothing selected leaves the text already on the clipboard.
        QGuiApplication::clipboard()->setText("kept");
        SelectOnly(font, {});
        form.EditCopy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // Menu items follow the selection of the active font after a refresh: with nothing selected in
    // the first font, Cut, Copy, Delete and Clear are disabled, and after switching to the second
    // font, with glyph 5 selected, Cut is enabled.
    void selectionCommandsFollowTheActiveFontAfterARefresh() {
        TQLRMainForm form;
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("first.ttf")));
        TMDIChild* first = form.ActiveOverview();
        QVERIFY(form.OpenFontFile(fonts_.CopyOfDejaVu("second.ttf")));
        TMDIChild* second = form.ActiveOverview();
        SelectOnly(*second->Font(), {5});
        Activate(form, first);
        SelectOnly(*first->Font(), {});
        form.RefreshAllWindows();
        for (const char* item : {"CutItem", "CopyItem", "GlyphDeleteItem", "GlyphClearItem"})
            QVERIFY2(!form.Item(item)->isEnabled(), item);
        Activate(form, second);
        form.RefreshAllWindows();
        QVERIFY(form.Item("CutItem")->isEnabled());
    }

    // The dialog proposes the first of its sorted list, the Symbol template.
    void newFontStartsFromATemplateWithoutAFile() {
        // The accepted template gives an untitled font of 226 glyphs named Noname.ttf.
        TQLRMainForm form;
        AcceptNextDialog();
        form.FileNew();
        TMDIChild* overview = form.ActiveOverview();
        QVERIFY(overview);
        QCOMPARE(int(overview->Font()->GetNumGlyphs()), 226);
        QVERIFY(overview->Font()->Untitled);
        QCOMPARE(QFileInfo(overview->FileName()).fileName(), QStringLiteral("Noname.ttf"));
    }
};

// QTEST_MAIN makes the application object and runs the slots; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(GlyphCommandsTest)
#include "glyph_commands_qtest.moc"
