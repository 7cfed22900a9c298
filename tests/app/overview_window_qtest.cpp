/*
 * Drives a real overview window inside the main form: init opens DejaVuSans, resizes the
 * overview's sub-window and waits for the grid, and cleanup marks the font unchanged and destroys
 * the form. The tests go through clicks, hover, right-click and the popup's items, the scroll bar
 * and keys, the paint lock, and opening glyphs from the overview. They check the model's state and
 * the image the window shows.
 */
#include "app/document_window.h"
#include "app/main_window.h"
#include "app/overview_window.h"
#include "dialogs/empty_glyph_dialog.h"
#include "font/font.h"
#include "font/glyf.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

// Centre of a cell in the image widget's coordinates at the current scroll position.
QPoint CellCentre(TMDIChild& overview, int index) {
    TOverviewModel& m = overview.Model();
    return QPoint(m.CellLeft(index) + m.CellWidth() / 2, m.CellTop(index) + m.CellHeight() / 2);
}

// Returns -1 when no glyph has that PostScript name.
int FindGlyphNamed(TOverviewModel& model, const QString& name) {
    for (int i = 0; i < model.GlyphCount(); ++i)
        if (model.PostName(i) == name)
            return i;
    return -1;
}

// Answers the next modal dialog when it shows.
void AnswerNextDialog(bool accept) {
    // Posts itself again on each turn of the event loop until a modal dialog is active, so it must
    // be called before the code that opens the dialog; the answer then comes from inside that
    // dialog's own event loop.
    QTimer::singleShot(0, [accept] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            accept ? dialog->accept() : dialog->reject();
        else
            AnswerNextDialog(accept);
    });
}

} // namespace

class OverviewWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TQLRMainForm> form_;
    TMDIChild* overview_ = nullptr;

private slots:
    void init() {
        qlr::CurrentSettings().BackupOriginal = false;
        form_ = std::make_unique<TQLRMainForm>();
        form_->resize(900, 700);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QVERIFY(form_->OpenFontFile(QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"))));
        overview_ = form_->ActiveOverview();
        QVERIFY(overview_);
        qobject_cast<QMdiSubWindow*>(overview_->parentWidget())->resize(600, 450);
        // The resize takes effect later, so QTRY_VERIFY waits until the grid holds at least 5
        // columns and 3 rows.
        QTRY_VERIFY(overview_->Model().Columns() >= 5 && overview_->Model().VisibleRows() >= 3);
    }
    void cleanup() {
        // Marks the font unchanged before the form is destroyed.
        if (overview_ && overview_->Font())
            overview_->Font()->Modified = false;
        form_.reset();
    }

    void clicksSelectOneGlyphAndCtrlClicksToggle() {
        QWidget* image = overview_->ImageWidget();
        TOverviewModel& model = overview_->Model();
        const QImage before = overview_->Image().copy();
        QTest::mouseClick(image, Qt::LeftButton, {}, CellCentre(*overview_, 3));
        QCOMPARE(model.SelectedCount(), 1);
        QVERIFY(model.IsSelected(3));
        // The cell is inverted in place.
        const QPoint p = CellCentre(*overview_, 3) + QPoint(0, 10);
        // Only the low 24 bits are compared, leaving the alpha byte out.
        QCOMPARE(overview_->Image().pixel(p) & 0xFFFFFF, ~before.pixel(p) & 0xFFFFFF);
        QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, CellCentre(*overview_, 5));
        QCOMPARE(model.SelectedCount(), 2);
        QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier, CellCentre(*overview_, 3));
        QCOMPARE(model.SelectedCount(), 1);
        QVERIFY(model.IsSelected(5));
        QVERIFY(form_->Item("CopyItem")->isEnabled());
        // A plain click selects just the one glyph.
        QTest::mouseClick(image, Qt::LeftButton, {}, CellCentre(*overview_, 7));
        QCOMPARE(model.SelectedCount(), 1);
        QVERIFY(model.IsSelected(7));
        // A click on empty space below the last glyph clears the selection.
        overview_->ScrollBar()->setValue(overview_->ScrollBar()->maximum());
        const int last = model.GlyphCount() - 1;
        const QPoint below(model.CellLeft(last) + model.CellWidth() + 2,
                           model.CellTop(last) + model.CellHeight() / 2);
        QVERIFY(model.HitTest(below.x(), below.y()) < 0);
        QTest::mouseClick(image, Qt::LeftButton, {}, below);
        QCOMPARE(model.SelectedCount(), 0);
        // With nothing selected, the Copy and Delete items are disabled.
        QVERIFY(!form_->Item("CopyItem")->isEnabled());
        QVERIFY(!form_->Item("GlyphDeleteItem")->isEnabled());
    }

    void hoveringShowsTheGlyphInTheStatusBar() {
        QWidget* image = overview_->ImageWidget();
        const int a = FindGlyphNamed(overview_->Model(), "A");
        // Scrolls A's row to the top so its cell is in view.
        overview_->ScrollBar()->setValue(a / overview_->Model().Columns());
        // The first move only notices the mouse.
        QTest::mouseMove(image, CellCentre(*overview_, a));
        QTest::mouseMove(image, CellCentre(*overview_, a) + QPoint(1, 1));
        QCOMPARE(TMDIChild::HoverGlyph, a);
        QCOMPARE(form_->StatusPanel(0)->text(), QString("Simple glyph with dependancy: A"));
    }

    void rightClickSelectsTheGlyphForThePopup() {
        TOverviewModel& model = overview_->Model();
        overview_->ToggleGlyphSelection(2);
        overview_->ToggleGlyphSelection(4);
        // On a selected glyph the selection stays.
        overview_->ImageMousePress(CellCentre(*overview_, 4), Qt::RightButton, {});
        QCOMPARE(model.SelectedCount(), 2);
        // Emitting aboutToShow lets the popup set its items' states without the menu being shown.
        emit overview_->PopupMenu()->aboutToShow();
        const auto item = [this](const char* name) {
            return overview_->PopupMenu()->findChild<QAction*>(name);
        };
        // With two glyphs selected, Edit and Properties are off while Delete and Add stay on.
        QVERIFY(!item("Edit1")->isEnabled());
        QVERIFY(item("Delete1")->isEnabled());
        QVERIFY(item("Add1")->isEnabled());
        QVERIFY(!item("Properties1")->isEnabled());
        // On another glyph, just that one.
        overview_->ImageMousePress(CellCentre(*overview_, 6), Qt::RightButton, {});
        QCOMPARE(model.SelectedCount(), 1);
        QVERIFY(model.IsSelected(6));
        emit overview_->PopupMenu()->aboutToShow();
        QVERIFY(item("Edit1")->isEnabled());
        QVERIFY(item("Properties1")->isEnabled());
        overview_->SelectAllGlyphs(false);
        emit overview_->PopupMenu()->aboutToShow();
        QVERIFY(!item("Delete1")->isEnabled());
        QVERIFY(!item("ClearSelection1")->isEnabled());
    }

    void scrollingShowsLaterRows() {
        TOverviewModel& model = overview_->Model();
        QVERIFY(overview_->ScrollBar()->isEnabled());
        // The maximum is the row count, by ceiling division, minus the visible rows.
        QCOMPARE(overview_->ScrollBar()->maximum(),
                 (model.GlyphCount() - 1) / model.Columns() + 1 - model.VisibleRows());
        overview_->ScrollBar()->setValue(10);
        QCOMPARE(model.FirstRow(), 10);
        // (1, 1) is inside the top-left cell, the first glyph of row 10.
        QCOMPARE(model.HitTest(1, 1), 10 * model.Columns());

        // The keyboard scrolls too.
        QScrollBar* bar = overview_->ScrollBar();
        QTest::keyClick(overview_, Qt::Key_Down);
        QCOMPARE(bar->value(), 11);
        QTest::keyClick(overview_, Qt::Key_PageDown);
        QCOMPARE(bar->value(), 11 + bar->pageStep());
        QTest::keyClick(overview_, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(overview_, Qt::Key_Home);
        QCOMPARE(model.FirstRow(), 0);
    }

    void paintLockHoldsRedrawsUntilReleased() {
        const QImage before = overview_->Image().copy();
        // Locks nest: two begins need two ends before anything is drawn.
        overview_->BeginPaintLock();
        overview_->BeginPaintLock();
        overview_->Model().SelectAll(true);
        overview_->RedrawOverview();
        QCOMPARE(overview_->Image(), before);
        overview_->EndPaintLock();
        QCOMPARE(overview_->Image(), before);
        overview_->EndPaintLock();
        QCOMPARE(overview_->PaintLock(), 0);
        const QPoint p = CellCentre(*overview_, 0);
        // After the last end the held redraw shows the selected cells inverted.
        QCOMPARE(overview_->Image().pixel(p) & 0xFFFFFF, ~before.pixel(p) & 0xFFFFFF);
    }

    void doubleClickOnAnEmptyGlyphAsksWhatItBecomes() {
        TOverviewModel& model = overview_->Model();
        qlr::TFTfont& font = *overview_->Font();
        const int space = FindGlyphNamed(model, "space");
        QVERIFY(space >= 0);
        QCOMPARE(model.Kind(space), TGlyphKind::Empty);
        overview_->ScrollBar()->setValue(space / model.Columns());
        // OpenGlyph acts on HoverGlyph, so the test sets it instead of moving the mouse.
        TMDIChild::HoverGlyph = space;
        // Queued before OpenGlyph, since the dialog runs modally inside that call.
        AnswerNextDialog(false);
        overview_->OpenGlyph();
        // Cancel: the glyph stays empty and the font as it was.
        QCOMPARE(model.Kind(space), TGlyphKind::Empty);
        QVERIFY(!font.Modified);
        // Only the overview is open: no editor was created.
        QCOMPARE(form_->Children().size(), 1);
        // OK ("simple"): the font counts as changed and the editor opens;
        // closed without a contour, the glyph is empty again.
        AnswerNextDialog(true);
        overview_->OpenGlyph();
        QVERIFY(font.Modified);
        QCOMPARE(form_->Children().size(), 2);
        QCOMPARE(overview_->EditorCount(), 1);
        form_->ActiveDocument()->CloseWindow();
        // Runs the deferred deletions so the closed editor is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(overview_->EditorCount(), 0);
        // The font numbers glyphs one above the model's index, hence space + 1.
        QCOMPARE(font.Glyf->GetGlyphType(space + 1), qlr::kGlyphEmpty);

        // A simple glyph opens its editor without a question.
        TMDIChild::HoverGlyph = FindGlyphNamed(model, "A");
        overview_->OpenGlyph();
        QCOMPARE(form_->Children().size(), 2);
        // The editor reports the font's glyph number, one above the hovered index.
        QCOMPARE(form_->ActiveDocument()->EditedGlyph(), TMDIChild::HoverGlyph + 1);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(OverviewWindowTest)
#include "overview_window_qtest.moc"
