// Selecting many glyphs in the overview: Shift+click ranges, Shift with the
// movement keys, drags across cells, Ctrl+click for single glyphs; first on
// the model alone, then through the real window's mouse and keys.
#include "app/main_window.h"
#include "app/overview_model.h"
#include "app/overview_window.h"
#include "font/font.h"
#include "platform/settings.h"
#include "support/test_paths.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>
#include <memory>
#include <set>

namespace {

// Returns null when the font can't be loaded, which callers turn into a failed QVERIFY.
std::unique_ptr<qlr::TFTfont> LoadDejaVu() {
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(qlrtest::SystemFont("DejaVuSans.ttf")))
        return nullptr;
    return font;
}

// Collects the selection by asking IsSelected for every index, in ascending order.
std::set<int> Selected(const TOverviewModel& model) {
    std::set<int> selected;
    for (int i = 0; i < model.GlyphCount(); ++i)
        if (model.IsSelected(i))
            selected.insert(i);
    return selected;
}

// Inclusive on both ends; empty when from is greater than to.
std::set<int> Range(int from, int to) {
    std::set<int> range;
    for (int i = from; i <= to; ++i)
        range.insert(i);
    return range;
}

std::set<int> Union(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Sets are compared as comma-separated text so a failing QCOMPARE prints both lists.
QString Text(const std::set<int>& s) {
    QStringList items;
    for (int i : s)
        items << QString::number(i);
    return items.join(QLatin1Char(','));
}

// One step of a selection case.
struct TStep {
    // Click kinds set Click's ctrl and shift flags; Drag and Extend pass their index to DragTo and
    // ExtendTo. An index of -1 is a click on empty space, and Extend may name an index beyond the
    // ends of the font.
    enum Kind { Click, CtrlClick, ShiftClick, CtrlShiftClick, Drag, Extend } kind;
    int index;
};

// The centre of a cell in image coordinates at the current scroll position.
QPoint CellCentre(TOverviewModel& m, int index) {
    return QPoint(m.CellLeft(index) + m.CellWidth() / 2, m.CellTop(index) + m.CellHeight() / 2);
}

} // namespace

// Registering both types lets them serve as data-driven test columns through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::vector<TStep>)
Q_DECLARE_METATYPE(std::set<int>)

class OverviewSelectionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TQLRMainForm> form_;
    TMDIChild* overview_ = nullptr;

    // Opens DejaVuSans in a real main form; the sub-window resize takes effect later, so
    // QTRY_VERIFY waits until the grid holds at least 5 columns and 3 rows.
    void OpenWindow() {
        qlr::CurrentSettings().BackupOriginal = false;
        form_ = std::make_unique<TQLRMainForm>();
        form_->resize(900, 700);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(form_->OpenFontFile(QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"))));
        overview_ = form_->ActiveOverview();
        QVERIFY(overview_);
        qobject_cast<QMdiSubWindow*>(overview_->parentWidget())->resize(600, 450);
        QTRY_VERIFY(overview_->Model().Columns() >= 5 && overview_->Model().VisibleRows() >= 3);
    }

private slots:
    // Marks the font unchanged before the form is destroyed, and drops the window pointer so the
    // next test never sees a stale one.
    void cleanup() {
        if (overview_ && overview_->Font())
            overview_->Font()->Modified = false;
        overview_ = nullptr;
        form_.reset();
    }

    void modelSelectsRanges_data() {
        QTest::addColumn<std::vector<TStep>>("steps");
        QTest::addColumn<std::set<int>>("expected");
        using S = TStep;
        // The click sets anchor 3, and Shift+click on 7 selects 3 to 7.
        QTest::newRow("shift+click after a click")
            << std::vector<S>{{S::Click, 3}, {S::ShiftClick, 7}} << Range(3, 7);
        QTest::newRow("shift+click before the anchor")
            << std::vector<S>{{S::Click, 7}, {S::ShiftClick, 3}} << Range(3, 7);
        // The second Shift+click measures from anchor 3 again, so 6 to 9 are deselected and 3 to 5
        // remain.
        QTest::newRow("a second shift+click keeps the anchor")
            << std::vector<S>{{S::Click, 3}, {S::ShiftClick, 9}, {S::ShiftClick, 5}} << Range(3, 5);
        // The Ctrl+click moves the anchor to 10; the plain Shift+click then drops glyph 2 and
        // selects 10 to 12.
        QTest::newRow("shift+click replaces what ctrl+click added")
            << std::vector<S>{{S::Click, 2}, {S::CtrlClick, 10}, {S::ShiftClick, 12}}
            << Range(10, 12);
        // With Ctrl the range is added: 2 to 4, then, anchored at the Ctrl+clicked 20, 20 to 22.
        QTest::newRow("ctrl+shift+click adds the range") << std::vector<S>{{S::Click, 2},
                                                                           {S::CtrlShiftClick, 4},
                                                                           {S::CtrlClick, 20},
                                                                           {S::CtrlShiftClick, 22}}
                                                         << Union(Range(2, 4), Range(20, 22));
        QTest::newRow("shift+click without an anchor is a plain click")
            << std::vector<S>{{S::ShiftClick, 4}} << Range(4, 4);
        QTest::newRow("ctrl+click toggles single glyphs") << std::vector<S>{{S::Click, 1},
                                                                            {S::CtrlClick, 5},
                                                                            {S::CtrlClick, 9},
                                                                            {S::CtrlClick, 5}}
                                                          << std::set<int>{1, 9};
        // Drags run from the press at 3; the range follows each target, and turning back below the
        // start selects from the target up to the start.
        QTest::newRow("a drag selects the cells it crossed")
            << std::vector<S>{{S::Click, 3}, {S::Drag, 5}, {S::Drag, 16}} << Range(3, 16);
        QTest::newRow("a drag turning back past its start")
            << std::vector<S>{{S::Click, 6}, {S::Drag, 12}, {S::Drag, 1}} << Range(1, 6);
        QTest::newRow("a drag after ctrl+click keeps the earlier glyphs")
            << std::vector<S>{{S::Click, 30}, {S::CtrlClick, 3}, {S::Drag, 6}}
            << Union({30}, Range(3, 6));
        // The click at -1 clears the selection and leaves no drag start, so the later drag selects
        // nothing.
        QTest::newRow("a drag that began on empty space selects nothing")
            << std::vector<S>{{S::Click, 2}, {S::Click, -1}, {S::Drag, 8}} << std::set<int>{};
        // Extend moves the far end from anchor 5: 5 to 6, then 5 to 13, then 2 to 5.
        QTest::newRow("shift+keys extend and shrink from the anchor")
            << std::vector<S>{{S::Click, 5}, {S::Extend, 6}, {S::Extend, 13}, {S::Extend, 2}}
            << Range(2, 5);
        QTest::newRow("shift+keys without a click start at the first glyph")
            << std::vector<S>{{S::Extend, 3}} << Range(0, 3);
        // An Extend to -40 is expected to stop at glyph 0.
        QTest::newRow("shift+keys stop at the ends of the font")
            << std::vector<S>{{S::Click, 2}, {S::Extend, -40}} << Range(0, 2);
    }

    void modelSelectsRanges() {
        QFETCH(std::vector<TStep>, steps);
        QFETCH(std::set<int>, expected);
        auto font = LoadDejaVu();
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetImageSize(7 * 52, 5 * 66);
        for (const TStep& step : steps) {
            // The selection before the step, to check the changes the step reports.
            const std::set<int> before = Selected(model);
            std::vector<int> changed;
            switch (step.kind) {
            case TStep::Click:
                changed = model.Click(step.index, false, false);
                break;
            case TStep::CtrlClick:
                changed = model.Click(step.index, true, false);
                break;
            case TStep::ShiftClick:
                changed = model.Click(step.index, false, true);
                break;
            case TStep::CtrlShiftClick:
                changed = model.Click(step.index, true, true);
                break;
            case TStep::Drag:
                changed = model.DragTo(step.index);
                break;
            case TStep::Extend:
                changed = model.ExtendTo(step.index);
                break;
            }
            // The changes reported are exactly the glyphs whose cells must be inverted.
            const std::set<int> after = Selected(model);
            std::set<int> flipped;
            // The symmetric difference is the set of glyphs whose state flipped in this step.
            std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                          std::inserter(flipped, flipped.end()));
            // Both sides become sets first, so the order of the reported changes doesn't matter.
            QCOMPARE(Text(std::set<int>(changed.begin(), changed.end())), Text(flipped));
        }
        // The final selection is checked both glyph by glyph and against SelectedCount.
        QCOMPARE(Text(Selected(model)), Text(expected));
        QCOMPARE(model.SelectedCount(), int(expected.size()));
    }

    // StartRange is where a Shift+key range begins: at a glyph selected by toggling, and at 0 when
    // there is no anchor and nothing is selected.
    void shiftKeysStartFromTheSelectedGlyph() {
        auto font = LoadDejaVu();
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetImageSize(7 * 52, 5 * 66);
        // Selected by other means (the popup's commands): the range starts there.
        model.ToggleSelection(8);
        QCOMPARE(model.StartRange(), 8);
        model.ExtendTo(10);
        QCOMPARE(Text(Selected(model)), Text(Range(8, 10)));
        // A new font forgets the anchor.
        model.SetFont(font.get());
        QCOMPARE(model.Anchor(), -1);
        model.SelectAll(false);
        QCOMPARE(model.StartRange(), 0);
    }

    void dragsPointAtTheNearestGlyph() {
        auto font = LoadDejaVu();
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetCellSize(52, 52, 14);
        // 394 pixels fit 7 columns with 30 pixels to spare, and the view starts at row 2.
        model.SetImageSize(7 * 52 + 30, 5 * 66);
        model.SetFirstRow(2);
        // Right of the last column: the row's last cell; above the image: the row before.
        QCOMPARE(model.NearestGlyph(7 * 52 + 10, 5), 2 * 7 + 6);
        // (-20, -3) is left of column 0 and above the first visible row, row 2, so row 1's first
        // glyph, 7.
        QCOMPARE(model.NearestGlyph(-20, -3), 1 * 7);
        // (60, 70) is column 1 of the second visible row, row 3 here: glyph 22.
        QCOMPARE(model.NearestGlyph(60, 70), 3 * 7 + 1);
        // Past the end of the font: its last glyph.
        model.SetFirstRow(100000);
        QCOMPARE(model.NearestGlyph(10, 10), model.GlyphCount() - 1);
        // A model with no font has no nearest glyph.
        TOverviewModel empty;
        QCOMPARE(empty.NearestGlyph(10, 10), -1);
    }

    void windowSelectsRangesWithShiftAndDrags() {
        OpenWindow();
        QWidget* image = overview_->ImageWidget();
        TOverviewModel& model = overview_->Model();
        const int columns = model.Columns();
        // Kept to check which cells turn inverted after the clicks.
        const QImage plain = overview_->Image().copy();

        QTest::mouseClick(image, Qt::LeftButton, {}, CellCentre(model, 2));
        QTest::mouseClick(image, Qt::LeftButton, Qt::ShiftModifier, CellCentre(model, 6));
        QCOMPARE(Text(Selected(model)), Text(Range(2, 6)));
        // Every cell of the range shows inverted, the others as they were.
        for (int index : {1, 2, 4, 6, 7}) {
            // Sampled 8 pixels below the cell's centre.
            const QPoint p = CellCentre(model, index) + QPoint(0, 8);
            const bool inverted = index >= 2 && index <= 6;
            QCOMPARE(overview_->Image().pixel(p) & 0xFFFFFF,
                     (inverted ? ~plain.pixel(p) : plain.pixel(p)) & 0xFFFFFF);
        }
        // A non-empty selection enables the Copy item.
        QVERIFY(form_->Item("CopyItem")->isEnabled());

        // Shift+arrows move the range's other end: one glyph, one row.
        QTest::keyClick(overview_, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(Text(Selected(model)), Text(Range(2, 7)));
        QTest::keyClick(overview_, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(Text(Selected(model)), Text(Range(2, 7 + columns)));
        // Up takes back the row, and two Lefts take the far end from 7 to 5.
        QTest::keyClick(overview_, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(overview_, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(overview_, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(Text(Selected(model)), Text(Range(2, 5)));
        // Plain Down still scrolls and leaves the selection alone.
        QTest::keyClick(overview_, Qt::Key_Down);
        QCOMPARE(overview_->ScrollBar()->value(), 1);
        QCOMPARE(Text(Selected(model)), Text(Range(2, 5)));
        // Shift+End runs to the last glyph and scrolls it into view.
        QTest::keyClick(overview_, Qt::Key_End, Qt::ShiftModifier);
        // From anchor 2 to the last glyph leaves only glyphs 0 and 1 unselected.
        QCOMPARE(model.SelectedCount(), model.GlyphCount() - 2);
        // The last glyph's row must lie among the visible rows.
        const int lastRow = (model.GlyphCount() - 1) / columns;
        QVERIFY(lastRow >= model.FirstRow() && lastRow < model.FirstRow() + model.VisibleRows());
        // Back to the top so cell coordinates below refer to the first rows again.
        overview_->ScrollBar()->setValue(0);

        // Ctrl+click still adds one glyph.
        QTest::mouseClick(image, Qt::LeftButton, {}, CellCentre(model, 1));
        QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, CellCentre(model, 9));
        QCOMPARE(Text(Selected(model)), Text({1, 9}));

        // A drag from cell 3 down one row and back a little.
        QTest::mousePress(image, Qt::LeftButton, {}, CellCentre(model, 3));
        // The move event is built by hand so its buttons state holds the left button while the
        // mouse moves.
        const auto move = [image](QPoint at) {
            QMouseEvent event(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(image, &event);
        };
        // Down one row and one to the right: 3 to 4 + columns.
        move(CellCentre(model, 3 + columns + 1));
        QCOMPARE(Text(Selected(model)), Text(Range(3, 4 + columns)));
        // Back to one cell short of that row's start; the release at 2 + columns ends the drag
        // there.
        move(CellCentre(model, 3 + columns - 1));
        QTest::mouseRelease(image, Qt::LeftButton, {}, CellCentre(model, 2 + columns));
        QCOMPARE(Text(Selected(model)), Text(Range(3, 2 + columns)));
        // Moving afterwards, without the button, only hovers.
        QTest::mouseMove(image, CellCentre(model, 20));
        QTest::mouseMove(image, CellCentre(model, 21));
        QCOMPARE(Text(Selected(model)), Text(Range(3, 2 + columns)));
        // Of the two moves, the hover follows the last one.
        QCOMPARE(TMDIChild::HoverGlyph, 21);
    }
};

QTEST_MAIN(OverviewSelectionTest)
#include "overview_selection_qtest.moc"
