// The samples strip: its size rules, its pop-up, docking and floating in the
// real main window (offscreen), the samples font and its fall-back, the drag
// data of a sample and its drop into a glyph editor.

#include "app/main_window.h"
#include "app/samples_fit.h"
#include "app/samples_font.h"
#include "app/samples_window.h"
#include "font/font.h"
#include "font/glyf.h"
#include "font/template_fonts.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/contour_block.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "support/sfnt_builder.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>
#include <memory>

// Registers the dock enum with Qt's meta-type system so that QTest::addColumn and QFETCH can carry
// it in data rows.
Q_DECLARE_METATYPE(TSamplesDock)

namespace {

// W and H are the sample cell width and height. init() writes them into the settings before every
// test, and the expected sizes below are written in terms of them.
constexpr int W = 64;
constexpr int H = 56;

// Gives the dock part of a data row's name. The "?" after the switch covers a value that matches
// none of the three enumerators.
const char* DockName(TSamplesDock dock) {
    switch (dock) {
    case TSamplesDock::Left:
        return "left";
    case TSamplesDock::Top:
        return "top";
    case TSamplesDock::Floating:
        return "floating";
    }
    return "?";
}

// Pixels of the glyph colour in a picture of the strip.
int NavyPixels(const QImage& image) {
    // Only exact matches of qRgb(0, 0, 128) are counted, so blended edge pixels add nothing. The
    // tests therefore compare the count with thresholds (above 100, above 0) or with exactly 0 for
    // an empty font.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(0, 0, 128);
    return count;
}

// Loads the built-in samples template into a font of its own, apart from any strip. Returns
// nullptr when the template cannot be loaded, so callers QVERIFY the result before use.
std::unique_ptr<qlr::TFTfont> BuiltInSamples() {
    auto font = std::make_unique<qlr::TFTfont>();
    if (!qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Samples))
        return nullptr;
    return font;
}

// Finds a popup action by its object name among the children of the strip's popup menu. It returns
// null when no action carries that name.
QAction* PopupAction(TSamplesWindow& strip, const QString& name) {
    return strip.PopupMenu()->findChild<QAction*>(name);
}

} // namespace

// Each test starts from the settings init() writes and from a fixture folder emptied by Reset().
// Window tests build a fresh main window, so no strip state carries over between tests.
class SamplesStripTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;

    // A samples file in the fixture's folder.
    QString WriteSamples(const QString& name, const qlrtest::Bytes& bytes) {
        // On a failed write this returns an empty QString. LoadSamplesFont treats that like the
        // "no name" row and falls back to the built-in font.
        const QString path = fonts_.FilePath(name);
        if (!qlrtest::WriteFile(path.toStdString(), bytes))
            return {};
        return path;
    }

    // The fixed 1000x700 size gives the docked strip a predictable height. A window that is never
    // exposed yields nullptr, which callers QVERIFY.
    std::unique_ptr<TQLRMainForm> ShownMainWindow() {
        auto form = std::make_unique<TQLRMainForm>();
        form->resize(1000, 700);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return nullptr;
        return form;
    }

private slots:
    // Starts the font copy fixture once for the whole run; init() below only resets it between
    // tests.
    void initTestCase() { QVERIFY(fonts_.Start()); }
    void init() {
        fonts_.Reset();
        qlr::Settings& s = qlr::CurrentSettings();
        // An empty samples file name makes the strip load the built-in samples font.
        s.SamplesFilename.clear();
        s.SamplesSingleWidth = W;
        s.SamplesSingleHeight = H;
        // The glyph size is set as well, so every picture is drawn at the same scale.
        s.SamplesGlyphSize = 28;
    }

    // ---- The size rules

    void fitRulesKeepWholeCells_data() {
        QTest::addColumn<TSamplesDock>("dock");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("fitted");
        struct Case {
            TSamplesDock dock;
            QSize client, cell, fitted;
            const char* why;
        };
        // Worked numbers, with the 16-pixel panel added to the width: at the left, (200 - 16) / 64
        // is 2.875, so 2 columns give 2 * 64 + 16 = 144. At the top, 130 / 56 gives 2 rows of 112.
        // Floating 80x70 with 32-pixel cells gives (80 - 16) / 32 = 2 columns, so 80, and 70 / 32
        // = 2 rows, so 64. A client too small for one cell grows to exactly one cell plus the
        // panel.
        const Case cases[] = {
            // At the left only the width follows the cells; the height is the dock's.
            {TSamplesDock::Left, {73, 268}, {W, H}, {80, 268}, "narrower than a cell grows"},
            {TSamplesDock::Left, {200, 268}, {W, H}, {144, 268}, "a part column is cut off"},
            {TSamplesDock::Left, {144, 300}, {W, H}, {144, 300}, "whole columns stay"},
            // At the top only the height.
            {TSamplesDock::Top, {500, 30}, {W, H}, {500, 56}, "lower than a cell grows"},
            {TSamplesDock::Top, {501, 130}, {W, H}, {501, 112}, "a part row is cut off"},
            // Floating, both.
            {TSamplesDock::Floating, {100, 100}, {W, H}, {80, 56}, "both sides cut"},
            {TSamplesDock::Floating, {10, 10}, {W, H}, {80, 56}, "no room for the panel"},
            {TSamplesDock::Floating, {80, 70}, {32, 32}, {80, 64}, "small cells"},
            {TSamplesDock::Floating, {272, 256}, {256, 256}, {272, 256}, "large cells fit"},
        };
        // Row names read "dock: reason", such as "left: a part column is cut off".
        for (const Case& c : cases)
            QTest::addRow("%s: %s", DockName(c.dock), c.why)
                << c.dock << c.client << c.cell << c.fitted;
    }
    void fitRulesKeepWholeCells() {
        QFETCH(TSamplesDock, dock);
        QFETCH(QSize, client);
        QFETCH(QSize, cell);
        QFETCH(QSize, fitted);
        // Checks that fitting is idempotent: feeding the fitted size back in must return it
        // unchanged. Otherwise each resize event could shrink the strip step by step.
        const QSize result = FitSamplesClient(dock, client, cell.width(), cell.height());
        QCOMPARE(result, fitted);
        // What the rule gives, it keeps.
        QCOMPARE(FitSamplesClient(dock, result, cell.width(), cell.height()), result);
    }

    void dockingStartsWithOneRowOrColumn_data() {
        QTest::addColumn<TSamplesDock>("dock");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("docked");
        // Docking at the top keeps the width and cuts the height to one cell.
        QTest::addRow("top") << TSamplesDock::Top << QSize(300, 250) << QSize(300, H);
        // At the left the width becomes one column plus the 16-pixel panel, 64 + 16 = 80, and the
        // height is kept. Floating keeps the whole client size.
        QTest::addRow("left") << TSamplesDock::Left << QSize(300, 250) << QSize(W + 16, 250);
        QTest::addRow("floating") << TSamplesDock::Floating << QSize(300, 250) << QSize(300, 250);
    }
    void dockingStartsWithOneRowOrColumn() {
        QFETCH(TSamplesDock, dock);
        QFETCH(QSize, client);
        QFETCH(QSize, docked);
        QCOMPARE(DockedSamplesClient(dock, client, W, H), docked);
    }

    void popupSizesGiveExactlyThatManyCells_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cellWidth");
        QTest::addColumn<int>("cellHeight");
        // Each of the six counts is paired with three cell sizes, so the test runs with 18 rows.
        for (const int n : {1, 2, 3, 4, 6, 12})
            for (const auto& [w, h] :
                 std::initializer_list<std::pair<int, int>>{{W, H}, {32, 32}, {100, 256}})
                QTest::addRow("%d, cell %dx%d", n, w, h) << n << w << h;
    }
    void popupSizesGiveExactlyThatManyCells() {
        QFETCH(int, count);
        QFETCH(int, cellWidth);
        QFETCH(int, cellHeight);
        const QSize start(200, 300);
        const QSize rows = SamplesRowsClient(start, count, cellHeight);
        // Asking for rows changes only the height, to count times the cell height. For 3 rows of
        // 56 that is 168.
        QCOMPARE(rows, QSize(200, count * cellHeight));
        // The top fit takes no panel off the height, so the fitted image holds exactly that many
        // rows.
        QCOMPARE(SamplesImageSize(FitSamplesClient(TSamplesDock::Top, rows, cellWidth, cellHeight))
                     .height(),
                 count * cellHeight);
        // Columns ask for one cell more than shown: the fit rule takes the
        // scroll bar panel's share back off.
        const QSize columns = SamplesColumnsClient(start, count, cellWidth);
        // Worked example for 3 columns of 64: the request is 4 * 64 = 256. The left fit gives (256
        // - 16) / 64 = 3.75, so 3 whole columns, and the image width is 3 * 64 = 192.
        QCOMPARE(columns, QSize((count + 1) * cellWidth, 300));
        QCOMPARE(
            SamplesImageSize(FitSamplesClient(TSamplesDock::Left, columns, cellWidth, cellHeight))
                .width(),
            count * cellWidth);
    }

    // Only the axis a dock leaves free can be set from the popup: columns at the left, rows at the
    // top, and both when floating.
    void popupItemsFollowTheDock() {
        const struct {
            TSamplesDock dock;
            bool rows, columns;
        } cases[] = {{TSamplesDock::Left, false, true},
                     {TSamplesDock::Top, true, false},
                     {TSamplesDock::Floating, true, true}};
        for (const auto& c : cases) {
            QCOMPARE(SamplesRowsEnabled(c.dock), c.rows);
            QCOMPARE(SamplesColumnsEnabled(c.dock), c.columns);
        }
    }

    // Worked numbers with 48 kept visible: a 120-wide frame at x = -500 moves to 48 - 120 = -72,
    // so its right 48 pixels stay on the screen. At exactly that limit nothing moves. Past the
    // right edge, x is pulled to 1280 - 48 = 1232.
    void aFloatingStripStaysReachable_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("expected");
        const QRect screen(0, 0, 1280, 800);
        QTest::addRow("almost off the left")
            << QRect(-500, 100, 120, 300) << screen << QPoint(48 - 120, 100);
        QTest::addRow("48 pixels left are enough")
            << QRect(-72, 100, 120, 300) << screen << QPoint(-72, 100);
        QTest::addRow("past the right")
            << QRect(1270, 100, 120, 300) << screen << QPoint(1280 - 48, 100);
        QTest::addRow("at the right limit")
            << QRect(1232, 100, 120, 300) << screen << QPoint(1232, 100);
        QTest::addRow("past the bottom")
            << QRect(100, 790, 120, 300) << screen << QPoint(100, 800 - 48);
        QTest::addRow("off both right and bottom")
            << QRect(5000, 5000, 120, 300) << screen << QPoint(1232, 752);
        QTest::addRow("in view") << QRect(100, 100, 120, 300) << screen << QPoint(100, 100);
        // The limits come from the given screen rectangle, not from the origin. A frame whose
        // right edge reaches only 40 pixels into the second screen moves to 1280 + 48 - 120 =
        // 1208.
        QTest::addRow("second screen, off its left")
            << QRect(1200, 100, 120, 300) << QRect(1280, 0, 1920, 1080) << QPoint(1280 - 72, 100);
    }
    void aFloatingStripStaysReachable() {
        QFETCH(QRect, frame);
        QFETCH(QRect, screen);
        QFETCH(QPoint, expected);
        QCOMPARE(KeepSamplesReachable(frame, screen), expected);
    }

    // ---- The strip in the main window

    void theStripStartsAtTheLeftShowingWholeColumnsOfTheBuiltInSamples() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        // SamplesWindow() gives the strip the main window built for itself.
        TSamplesWindow* strip = form->SamplesWindow();
        QVERIFY(strip && strip->isVisible());
        QCOMPARE(strip->objectName(), QStringLiteral("ToolbarWindowSamples"));
        QCOMPARE(strip->windowTitle(), QStringLiteral("Samples"));
        QCOMPARE(strip->Dock(), TSamplesDock::Left);
        QCOMPARE(strip->SamplesSource(), TSamplesSource::BuiltIn);
        QCOMPARE(int(strip->SamplesFont()->GetNumGlyphs()), 10);
        // QTRY_COMPARE waits, because the image size settles only after the layout events of the
        // first show have run.
        QTRY_COMPARE(strip->ImageSize().width(), W);
        QCOMPARE(strip->ClientSize().width(), W + kSamplesPanelWidth);
        // One column of 10 samples is taller than the strip: the bar scrolls.
        const int rows = strip->ImageSize().height() / H;
        QCOMPARE(strip->ScrollBar()->isEnabled(), rows < 10);
        QVERIFY(NavyPixels(strip->Picture()) > 100);
        // Scrolling shows other samples.
        if (strip->ScrollBar()->isEnabled()) {
            const QImage before = strip->Picture();
            strip->ScrollBar()->setValue(strip->ScrollBar()->maximum());
            // The grid's first visible row follows the scroll bar value, so scrolling to the
            // maximum must change the picture.
            QCOMPARE(strip->Grid().FirstRow(), strip->ScrollBar()->maximum());
            QVERIFY(strip->Picture() != before);
        }
    }

    void threeColumnsAtTheLeftShowExactlyThreeColumns() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        // Emitting aboutToShow lets the menu set its items' enabled state, as it would just before
        // the real popup opens.
        emit strip->PopupMenu()->aboutToShow();
        QVERIFY(!PopupAction(*strip, "PMSamplesRows")->isEnabled());
        QVERIFY(PopupAction(*strip, "PMSamplesColumns")->isEnabled());
        QVERIFY(PopupAction(*strip, "Hide1")->isEnabled());
        // The ampersand in the text marks the menu mnemonic.
        QCOMPARE(PopupAction(*strip, "PMSamplesColumns3")->text(), QStringLiteral("&3 columns"));
        PopupAction(*strip, "PMSamplesColumns3")->trigger();
        QTRY_COMPARE(strip->Grid().Columns(), 3);
        QTRY_COMPARE(strip->ImageSize().width(), 3 * W);
        // Scrolls back to the top, so the first grid row holds sample 0 and the hit tests below
        // can be counted from it.
        strip->ScrollBar()->setValue(0);
        // With 3 columns, a sample's index is row * 3 + column. The middle of column 2 in row 0 is
        // sample 2, and the middle of column 0 in row 1 is sample 3.
        QCOMPARE(strip->SampleAt({2 * W + W / 2, H / 2}), 2);
        QCOMPARE(strip->SampleAt({W / 2, H + H / 2}), 3);
        PopupAction(*strip, "Hide1")->trigger();
        QVERIFY(strip->isHidden());
    }

    void aFloatingStripTakesRowsAndColumnsAndComesBackIntoReach() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        // The strip is shown again after it leaves its dock, and the test waits for its own window
        // to be exposed.
        strip->setFloating(true);
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip));
        emit strip->PopupMenu()->aboutToShow();
        QVERIFY(PopupAction(*strip, "PMSamplesRows")->isEnabled());
        QVERIFY(PopupAction(*strip, "PMSamplesColumns")->isEnabled());
        PopupAction(*strip, "PMSamplesRows2")->trigger();
        PopupAction(*strip, "PMSamplesColumns4")->trigger();
        // Two rows then four columns give an image of 4 * 64 by 2 * 56, that is 256x112.
        QTRY_COMPARE(strip->ImageSize(), QSize(4 * W, 2 * H));
        QCOMPARE(strip->Grid().Columns(), 4);
        QCOMPARE(strip->Grid().VisibleRows(), 2);
        // Ten samples in rows of four: three rows, one of them hidden.
        QVERIFY(strip->ScrollBar()->isEnabled());
        QCOMPARE(strip->ScrollBar()->maximum(), 1);

        // Moves the strip far past the left edge of the screen. The checks below expect it to be
        // pulled back into reach.
        strip->move(-2000, 50);
        // 48 pixels of it stay on the screen. The offscreen platform puts a
        // moved window's frame off by its frame margin, so that much more may show.
        const int margin = strip->frameGeometry().width() - strip->geometry().width();
        // right() + 1 is the first x past the frame. It must be at least the kept-visible width,
        // and at most that plus the margin.
        QTRY_VERIFY(strip->frameGeometry().right() + 1 >= kSamplesKeepVisible);
        QVERIFY(strip->frameGeometry().right() + 1 <= kSamplesKeepVisible + margin);
    }

    void dockingAtTheTopGivesOneRow() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        strip->setFloating(true);
        strip->show();
        QVERIFY(QTest::qWaitForWindowExposed(strip));
        // Starts from three floating rows, so the drop to a single row on docking can be seen.
        strip->ShowRows(3);
        QTRY_COMPARE(strip->ImageSize().height(), 3 * H);
        // Docking the way a drag ends: the window leaves the floating state at the top.
        form->addDockWidget(Qt::TopDockWidgetArea, strip);
        strip->setFloating(false);
        QTRY_COMPARE(strip->Dock(), TSamplesDock::Top);
        QTRY_COMPARE(strip->ImageSize().height(), H);
        // The 1000-pixel main window gives a top strip wider than four cells. The grid's column
        // count must match the whole cells in the image width.
        QTRY_VERIFY(strip->ImageSize().width() > 4 * W);
        QCOMPARE(strip->Grid().Columns(), strip->ImageSize().width() / W);
        emit strip->PopupMenu()->aboutToShow();
        QVERIFY(PopupAction(*strip, "PMSamplesRows")->isEnabled());
        QVERIFY(!PopupAction(*strip, "PMSamplesColumns")->isEnabled());
        PopupAction(*strip, "PMSamplesRows2")->trigger();
        // At the top only the row items act, and choosing 2 rows doubles the image height to 112.
        QTRY_COMPARE(strip->ImageSize().height(), 2 * H);
    }

    void theStripsPlaceIsStoredWithTheToolbars() {
        // For this test's scope, placements go to an in-memory settings store, so the second
        // window reads what the first one stored.
        qlr::MemorySettingsStore store;
        qlr::ScopedSettingsStore installStore(store);
        {
            // The inner block ends the first form's life before the second form is built and
            // restores its placement.
            TQLRMainForm form;
            form.RestorePlacement();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.addDockWidget(Qt::TopDockWidgetArea, form.SamplesWindow());
            QTRY_COMPARE(form.SamplesWindow()->Dock(), TSamplesDock::Top);
        }
        TQLRMainForm again;
        again.RestorePlacement();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        // The restored strip must come back docked at the top, and visible.
        QCOMPARE(again.SamplesWindow()->Dock(), TSamplesDock::Top);
        QVERIFY(again.SamplesWindow()->isVisible());
    }

    void theViewMenuAndTheToolbarsPopupShowAndHideTheStrip() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        // Item() looks up a menu action by its object name. Triggering it once hides the strip,
        // because the strip starts out shown.
        QAction* item = form->Item("ViewTBSamplesItem");
        QVERIFY(item->isEnabled());
        QCOMPARE(item->text(), QStringLiteral("&Samples"));
        item->trigger();
        QVERIFY(strip->isHidden());
        // The check mark is read only after the View menu's aboutToShow, which refreshes the item
        // state.
        emit form->Menu("View1")->aboutToShow();
        QVERIFY(!item->isChecked());

        auto* popup = form->findChild<QMenu*>("PMToolbars");
        QVERIFY(popup);
        QStringList order;
        for (QAction* a : popup->actions())
            order << a->text();
        // The empty string stands for the separator's text between the toolbars and the status
        // bar.
        QCOMPARE(order, (QStringList{"&Menu", "&Drawing", "&Samples", "&Transformation", "",
                                     "Statusbar"}));
        // The toolbars popup has an item of its own, with the PM prefix, apart from the View menu
        // item, and it must follow the same state.
        QAction* popupItem = popup->findChild<QAction*>("PMViewTBSamplesItem");
        emit popup->aboutToShow();
        QVERIFY(!popupItem->isChecked());
        popupItem->trigger();
        QVERIFY(strip->isVisible());
        emit popup->aboutToShow();
        QVERIFY(popupItem->isChecked());
        // The menu rules leave it on, font or no font.
        form->UpdateMenuItems();
        QVERIFY(item->isEnabled());
        QVERIFY(popupItem->isEnabled());
    }

    // ---- The samples font

    void theSamplesFontFallsBackSilently_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("glyphs");
        QTest::addRow("no name") << QString() << false << 10;
        QTest::addRow("missing file") << fonts_.FilePath("none.smp") << false << 10;
        // FilePath("") names the fixture folder itself, not a file.
        QTest::addRow("a folder") << fonts_.FilePath("") << false << 10;
        QTest::addRow("empty file") << WriteSamples("empty.smp", {}) << false << 10;
        QTest::addRow("not a font")
            << WriteSamples("text.smp", qlrtest::Bytes(400, uint8_t('x'))) << false << 10;
        // Keeps only the first third of a valid font, so the tables are cut off.
        qlrtest::Bytes cut = qlrtest::MinimalFont();
        cut.resize(cut.size() / 3);
        QTest::addRow("cut short") << WriteSamples("cut.smp", cut) << false << 10;
        // The minimal font has 4 glyphs. In the row below, -1 skips the glyph count check, as the
        // installed font's count is not fixed here.
        QTest::addRow("a TrueType file")
            << WriteSamples("minimal.smp", qlrtest::MinimalFont()) << true << 4;
        QTest::addRow("an installed font") << fonts_.DejaVu() << true << -1;
    }
    void theSamplesFontFallsBackSilently() {
        QFETCH(QString, file);
        QFETCH(bool, fromFile);
        QFETCH(int, glyphs);
        qlr::RecordingMessages messages;
        qlr::ScopedMessages install(messages);
        const TLoadedSamples loaded = LoadSamplesFont(file);
        QVERIFY(loaded.font);
        QCOMPARE(loaded.source, fromFile ? TSamplesSource::File : TSamplesSource::BuiltIn);
        if (glyphs >= 0)
            QCOMPARE(int(loaded.font->GetNumGlyphs()), glyphs);
        QVERIFY(messages.entries.empty());
    }

    void refreshingAllWindowsReloadsTheSamplesFile() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        QCOMPARE(strip->SamplesSource(), TSamplesSource::BuiltIn);
        const QImage builtIn = strip->Picture();
        // The file name is changed after the window is built. Only RefreshAllWindows makes the
        // strip load it.
        qlr::CurrentSettings().SamplesFilename =
            WriteSamples("refresh.smp", qlrtest::MinimalFont()).toStdString();
        form->RefreshAllWindows();
        QCOMPARE(strip->SamplesSource(), TSamplesSource::File);
        QCOMPARE(int(strip->SamplesFont()->GetNumGlyphs()), 4);
        QVERIFY(strip->Picture() != builtIn);
        QVERIFY(NavyPixels(strip->Picture()) > 0);
        // Four samples fit the strip: nothing to scroll.
        QTRY_VERIFY(strip->ImageSize().height() >= 4 * H);
        QVERIFY(!strip->ScrollBar()->isEnabled());
    }

    void aSamplesFontWithoutGlyphsShowsAnEmptyStrip() {
        // Copies the minimal font's tables except those that describe glyphs. They are then
        // replaced by an hhea and a maxp that count 0 glyphs, and an empty hmtx.
        std::vector<qlrtest::TableSpec> tables;
        for (const qlrtest::TableSpec& t : qlrtest::MinimalFontTables())
            if (t.tag != "glyf" && t.tag != "loca" && t.tag != "maxp" && t.tag != "hmtx" &&
                t.tag != "hhea")
                tables.push_back(t);
        tables.push_back({"hhea", qlrtest::HheaTable(0)});
        tables.push_back({"maxp", qlrtest::MaxpTable(0)});
        tables.push_back({"hmtx", {}});
        qlr::CurrentSettings().SamplesFilename =
            WriteSamples("none.smp", qlrtest::BuildSfnt(tables)).toStdString();
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        QCOMPARE(strip->SamplesSource(), TSamplesSource::File);
        QCOMPARE(int(strip->SamplesFont()->GetNumGlyphs()), 0);
        QVERIFY(!strip->ScrollBar()->isEnabled());
        QCOMPARE(NavyPixels(strip->Picture()), 0);
        // With no glyphs, any point hits no sample (-1) and has no tooltip.
        QCOMPARE(strip->SampleAt({5, 5}), -1);
        QVERIFY(strip->ToolTipAt({5, 5}).isEmpty());
    }

    // ---- Drag data and drop

    void theDragDataIsTheSamplesContours_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<bool>("carries");
        // The small font: .notdef box, a box, an empty glyph, a composite.
        QTest::addRow("simple .notdef") << 0 << true;
        QTest::addRow("simple box") << 1 << true;
        QTest::addRow("empty glyph") << 2 << false;
        QTest::addRow("composite") << 3 << false;
        QTest::addRow("past the last") << 4 << false;
        QTest::addRow("none") << -1 << false;
    }
    void theDragDataIsTheSamplesContours() {
        QFETCH(int, sample);
        QFETCH(bool, carries);
        const TLoadedSamples loaded =
            LoadSamplesFont(WriteSamples("drag.smp", qlrtest::MinimalFont()));
        QCOMPARE(loaded.source, TSamplesSource::File);
        const qlr::TFTfont& font = *loaded.font;
        // SampleMimeData returns null or a new object, which the unique_ptr takes over.
        std::unique_ptr<QMimeData> data(SampleMimeData(font, sample));
        QCOMPARE(data != nullptr, carries);
        if (!carries)
            return;
        QVERIFY(TGlyphEditForm::CarriesSample(data.get()));
        // The block is read back from the MIME data under the contour block format and must parse
        // with status Ok.
        const QByteArray bytes = data->data(qlr::kContourBlockFormat);
        qlr::TContourSet set;
        QCOMPARE(qlr::ReadContourBlock(
                     std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              size_t(bytes.size())),
                     set),
                 qlr::TContourBlockStatus::Ok);
        qlr::TGlyphOutline outline;
        QVERIFY(font.Glyf->GetGlyphOutline(sample + 1, outline));
        // The block must carry the font's units per em, so a drop can scale to the target.
        QCOMPARE(set.UnitsPerEm, int32_t(font.Head->UnitsPerEm));
        QVERIFY(set.EndPoints == outline.EndPoints);
        QVERIFY(set.Points == outline.Points);
        // The size is a 12-byte header, then 2 bytes per contour end and 20 per point. One contour
        // of four points would take 12 + 2 + 80 = 94 bytes.
        QCOMPARE(size_t(bytes.size()), 12 + 2 * set.EndPoints.size() + 20 * set.Points.size());
    }

    void everyBuiltInSampleCarriesItsContoursAndName() {
        const auto font = BuiltInSamples();
        QVERIFY(font);
        // The built-in font's units per em are fixed at 1204, and each block below must carry that
        // value.
        QCOMPARE(int(font->Head->UnitsPerEm), 1204);
        // Every built-in sample must give a block that parses, holds at least one contour and has
        // a name, so each cell can be dragged and can show a tooltip.
        for (int i = 0; i < int(font->GetNumGlyphs()); ++i) {
            const std::vector<uint8_t> block = SampleDragBlock(*font, i);
            qlr::TContourSet set;
            QCOMPARE(qlr::ReadContourBlock(block, set), qlr::TContourBlockStatus::Ok);
            QVERIFY(set.ContourCount() > 0);
            QCOMPARE(set.UnitsPerEm, 1204);
            QVERIFY(!SampleName(*font, i).isEmpty());
        }
    }

    void theToolTipNamesTheSample() {
        auto form = ShownMainWindow();
        QVERIFY(form);
        TSamplesWindow* strip = form->SamplesWindow();
        const auto font = BuiltInSamples();
        qlr::TNameFormat2 name;
        QVERIFY(font->Post && font->Post->GetGlyphName(2, name));
        QCOMPARE(strip->ToolTipAt({W / 2, H + H / 2}), QString::fromStdString(name.Text));
        // The second column's first cell lies outside the single left column, so no sample is hit
        // there and no tooltip shows.
        QVERIFY(strip->ToolTipAt({W + 5, 5}).isEmpty());
        // A font without glyph names gives the glyph index.
        const TLoadedSamples minimal =
            LoadSamplesFont(WriteSamples("names.smp", qlrtest::MinimalFont()));
        // The minimal font has no glyph names, so the name falls back to "Glyph" and the index.
        QCOMPARE(SampleName(*minimal.font, 1), QStringLiteral("Glyph 1"));
    }

    void aDroppedSampleIsOneUndoableDragSampleStep() {
        qlr::TFTfont target;
        // The test works on a copy of the DejaVu font made by the fixture.
        QVERIFY(target.LoadFromFile(fonts_.CopyOfDejaVu("target.ttf").toStdString()));
        const auto samples = BuiltInSamples();
        // The first letter with an outline of its own.
        int glyph = 30;
        while (target.Glyf->GetGlyphType(glyph) != 0 ||
               target.Glyf->GetGlyphBounds(glyph) == qlr::TIntBox{})
            ++glyph;
        TGlyphEditForm editor(target, glyph);
        editor.resize(500, 400);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Records the contour count before the drop, so the drop's exact gain can be checked.
        const int before = editor.Model().ContourCount();
        // Reads sample 4's block directly to learn how many contours a drop of it should add.
        const std::vector<uint8_t> block = SampleDragBlock(*samples, 4);
        qlr::TContourSet sample;
        QCOMPARE(qlr::ReadContourBlock(block, sample), qlr::TContourBlockStatus::Ok);

        // Data without a contour block is no sample and changes nothing.
        QMimeData text;
        text.setText("A");
        QVERIFY(!editor.DropSample(&text));
        QVERIFY(!editor.UndoOption().CanUndo());

        std::unique_ptr<QMimeData> data(SampleMimeData(*samples, 4));
        QVERIFY(editor.DropSample(data.get()));
        QCOMPARE(editor.Model().ContourCount(), before + int(sample.ContourCount()));
        QCOMPARE(QString::fromStdString(editor.UndoOption().GetUndoName()),
                 QStringLiteral("Drag Sample"));
        // A single undo must restore the old count and leave nothing more to undo, so the whole
        // drop was one step.
        editor.UndoEdit();
        QCOMPARE(editor.Model().ContourCount(), before);
        QVERIFY(!editor.UndoOption().CanUndo());
    }
};

// QTEST_MAIN supplies main(), builds the application object and runs every private slot as a test.
QTEST_MAIN(SamplesStripTest)
#include "samples_strip_qtest.moc"
