// The glyph editor window driven by real mouse, wheel and key events
// (offscreen): every gesture goes through the window's widgets into the
// outline model and ends in the model's state, its undo store and the picture.
#include "font/font.h"
#include "glyphedit/editor_canvas.h"
#include "glyphedit/editor_context_menus.h"
#include "glyphedit/editor_painter.h"
#include "glyphedit/editor_ruler.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/glyph_fill.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "glyphedit/model/interaction.h"
#include "glyphedit/ruler_scale.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

namespace ts = qlr::tool_state;
using Contour = std::vector<qlr::TGlyphPoint>;

qlr::TGlyphPoint On(double x, double y) {
    return {1, x, y};
}
qlr::TGlyphPoint Off(double x, double y) {
    return {0, x, y};
}
Contour Square(double x, double y, double s) {
    return {On(x, y), On(x + s, y), On(x + s, y + s), On(x, y + s)};
}

qlr::TGlyphOutline OutlineOf(const std::vector<Contour>& contours) {
    qlr::TGlyphOutline o;
    for (const Contour& c : contours) {
        o.Points.insert(o.Points.end(), c.begin(), c.end());
        o.EndPoints.push_back(uint16_t(o.Points.size() - 1));
    }
    return o;
}

// What the editor tells the window around it.
class RecordingHost : public TEditorHost {
public:
    int grid = -50;
    bool bearings = true;
    QString position, text;
    QStringList texts; // every status text shown, in order
    int commandsChanged = 0;
    QList<QPair<int, int>> toolStates;
    int zoomChanges = 0;
    TTransformInputs inputs;
    qlr::TTransformToolbarState transform;
    int closings = 0;
    bool closedEmpty = false;

    int GridDistance() const override { return grid; }
    bool ShowBearings() const override { return bearings; }
    void ShowStatus(const QString& p, const QString& t) override {
        position = p;
        text = t;
        if (texts.isEmpty() || texts.back() != t)
            texts << t;
    }
    void EditorCommandsChanged(TGlyphEditForm&) override { ++commandsChanged; }
    void EditorToolStateChanged(TGlyphEditForm&, uint8_t from, uint8_t to) override {
        toolStates << qMakePair(int(from), int(to));
    }
    void EditorZoomChanged(TGlyphEditForm&) override { ++zoomChanges; }
    TTransformInputs TransformInputs() const override { return inputs; }
    void ShowTransformState(TGlyphEditForm&, const qlr::TTransformToolbarState& s) override {
        transform = s;
    }
    void EditorClosing(TGlyphEditForm&, bool empty) override {
        ++closings;
        closedEmpty = empty;
    }
};

bool Near(const qlr::TGlyphPoint& p, double x, double y, double tolerance = 1e-6) {
    return std::abs(p.X - x) <= tolerance && std::abs(p.Y - y) <= tolerance;
}

} // namespace

class GlyphEditFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qlr::TFTfont> font_;
    std::unique_ptr<RecordingHost> host_;
    std::unique_ptr<TGlyphEditForm> form_;
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scoped_;
    qlr::Settings saved_;

    qlr::TGlyphEditModel& Model() { return form_->Model(); }
    QWidget* Canvas() { return form_->Canvas(); }
    std::vector<qlr::TGlyphPoint> Points() { return Model().Outline().Points; }
    // The drawing-area pixel of a font position.
    QPoint At(double x, double y) {
        const qlr::TDevicePoint p = Model().View().FontToPixel(x, y);
        return QPoint(p.X, p.Y);
    }

    // Glyph 2 gets the contours; the editor opens on it at one pixel per font
    // unit with font (0, 0) in the middle of the drawing area.
    void Open(const std::vector<Contour>& contours) {
        form_.reset();
        font_->Glyf->SetGlyphOutline(2, OutlineOf(contours));
        host_ = std::make_unique<RecordingHost>();
        form_ = std::make_unique<TGlyphEditForm>(*font_, 2, host_.get());
        form_->resize(660, 560);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        Model().SetZoom(1000);
        Model().ScrollTo(0, 0);
        Model().RedrawGlyph();
        QVERIFY(Canvas()->width() >= 600 && Canvas()->height() >= 500);
    }
    // Contour 1: the square (0, 0)-(100, 100); contour 2: a small square to the left.
    void OpenTwo() { Open({Square(0, 0, 100), Square(-150, 120, 30)}); }
    // A glyph keeps its origin at x = 0, where the square's corner (0, 0)
    // lies; a click there would take the origin line before the point.
    void MoveOriginLineAway() {
        QVERIFY(font_->SetGlyphOrigin(2, -400));
        Model().RedrawGlyph();
    }

    void Press(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(Canvas(), b, m, p);
    }
    void MoveTo(QPoint p) { QTest::mouseMove(Canvas(), p); }
    void Release(QPoint p, Qt::KeyboardModifiers m = {}, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(Canvas(), b, m, p);
    }
    void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
        Press(p, m);
        Release(p, m);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
        Press(from, m);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to, m);
    }
    QString UndoName() { return QString::fromStdString(Model().UndoOption().GetUndoName()); }
    void Wheel(QPoint p, QPoint delta, Qt::KeyboardModifiers m) {
        QWheelEvent e(QPointF(p), QPointF(Canvas()->mapToGlobal(p)), QPoint(), delta, Qt::NoButton,
                      m, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Canvas(), &e);
    }
    void CloseMenus() {
        form_->ContextMenus()->PointMenu()->hide();
        form_->ContextMenus()->ContourMenu()->hide();
    }

private slots:
    void initTestCase() {
        saved_ = qlr::CurrentSettings();
        scoped_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void init() {
        qlr::CurrentSettings() = saved_;
        qlr::CurrentSettings().SnapToGridlines = false;
        qlr::CurrentSettings().RedrawWhileMoving = false;
        qlr::CurrentSettings().UndoOptionSimpleEditMaxCount = 0;
        qlr::CurrentSettings().UndoOptionSimpleEditMaxSize = 0;
        font_ = std::make_unique<qlr::TFTfont>();
        QVERIFY(font_->LoadFromMemory(qlrtest::MinimalFont()));
    }
    void cleanup() {
        form_.reset();
        host_.reset();
        font_.reset();
    }
    void cleanupTestCase() {
        qlr::CurrentSettings() = saved_;
        scoped_.reset();
    }

    // A press turns into a drag beyond 4 pixels horizontally or at 5 vertically.
    void dragThreshold_data() {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("moves");
        QTest::newRow("4 right: click") << QPoint(4, 0) << false;
        QTest::newRow("5 right: drag") << QPoint(5, 0) << true;
        QTest::newRow("4 left: click") << QPoint(-4, 0) << false;
        QTest::newRow("4 down: click") << QPoint(0, 4) << false;
        QTest::newRow("5 down: drag") << QPoint(0, 5) << true;
        QTest::newRow("5 up: drag") << QPoint(0, -5) << true;
    }
    void dragThreshold() {
        QFETCH(QPoint, offset);
        QFETCH(bool, moves);
        OpenTwo();
        const QPoint from = At(50, 50);
        Press(from);
        QCOMPARE(int(Model().ToolState()), int(ts::kPressedContour));
        MoveTo(from + offset);
        QCOMPARE(int(Model().ToolState()), int(moves ? ts::kMovingContours : ts::kPressedContour));
        Release(from + offset);
        QCOMPARE(int(Model().ToolState()), int(ts::kIdle));
        QCOMPARE(Model().UndoOption().CanUndo(), moves);
        if (moves) {
            QCOMPARE(UndoName(), QStringLiteral("Move contours"));
            QVERIFY(Near(Points()[0], offset.x(), -offset.y()));
        } else {
            QVERIFY(Near(Points()[0], 0, 0));
        }
    }

    // First click selects with stretch handles, a second click on the
    // selection shows the rotation and skew handles, a third the stretch ones.
    void clickCycleOfHandles() {
        OpenTwo();
        const QPoint inside = At(50, 50);
        QList<int> frames;
        for (int k = 0; k < 3; ++k) {
            Click(inside);
            QCOMPARE(Model().SelectedContours().ToVector(), (std::vector<uint16_t>{1}));
            frames << Model().FrameType();
        }
        QCOMPARE(frames,
                 (QList<int>{qlr::kFrameStretch, qlr::kFrameRotateSkew, qlr::kFrameStretch}));
        QCOMPARE(host_->text, QStringLiteral("Contour : [1] with 4 Points"));
        // The stretch frame's top-left handle is a solid square, inverted over white.
        const qlr::TSelectionFrame frame = Model().SelectionFrame();
        const QImage& picture = form_->Canvas()->RenderFrame();
        QCOMPARE(picture.pixel(frame.Rect.Left - 4, frame.Rect.Top - 4) & 0xFFFFFF, 0u);
        Click(At(250, -150)); // nothing there
        QVERIFY(Model().SelectedContours().Empty());
        QCOMPARE(host_->text, QString());
        QCOMPARE(form_->Canvas()->RenderFrame().pixel(frame.Rect.Left - 4, frame.Rect.Top - 4) &
                     0xFFFFFF,
                 0xFFFFFFu);
    }

    // Shift-clicks toggle one contour or point; a rubber band toggles all it
    // encloses, in point mode hidden off-curve points too.
    void shiftClickAndRubberBand() {
        Open({Square(0, 0, 100), Square(-150, 120, 30), {On(150, 0), Off(200, 50), On(250, 0)}});
        MoveOriginLineAway();
        // Contour mode.
        Click(At(50, 50));
        Click(At(-135, 135), Qt::ShiftModifier);
        QCOMPARE(Model().SelectedContours().ToVector(), (std::vector<uint16_t>{1, 2}));
        QCOMPARE(host_->text, QStringLiteral("2 contours selected"));
        Click(At(50, 50), Qt::ShiftModifier);
        QCOMPARE(Model().SelectedContours().ToVector(), (std::vector<uint16_t>{2}));
        // A band round contours 1 and 2 toggles both: 1 joins, 2 leaves.
        Drag(At(-170, 170), At(120, -20), Qt::ShiftModifier);
        QCOMPARE(Model().SelectedContours().ToVector(), (std::vector<uint16_t>{1}));
        // Without Shift the press on empty space clears the selection first.
        Drag(At(-170, 170), At(120, -20));
        QCOMPARE(Model().SelectedContours().ToVector(), (std::vector<uint16_t>{1, 2}));

        // Point mode, off-curve points hidden: the band still takes point 10.
        form_->SetEditMode(false);
        form_->SetShowAllPoints(false);
        QVERIFY(Model().SelectedContours().Empty());
        Click(At(0, 0));
        QCOMPARE(Model().SelectedPoints().ToVector(), (std::vector<uint16_t>{1}));
        QCOMPARE(host_->text, QStringLiteral("Point on Curve: [0,0]"));
        Click(At(100, 0), Qt::ShiftModifier);
        QCOMPARE(Model().SelectedPoints().ToVector(), (std::vector<uint16_t>{1, 2}));
        Click(At(0, 0), Qt::ShiftModifier); // deselects only that point
        QCOMPARE(Model().SelectedPoints().ToVector(), (std::vector<uint16_t>{2}));
        Drag(At(180, 70), At(270, -20), Qt::ShiftModifier);
        QCOMPARE(Model().SelectedPoints().ToVector(), (std::vector<uint16_t>{2, 10, 11}));
        Click(At(300, 200)); // empty space clears
        QVERIFY(Model().SelectedPoints().Empty());
    }

    // A new window shows the whole glyph, also after it was resized, until
    // the user first works in it; from then on the zoom stays.
    void resizeRefitsUntilTheUserWorks() {
        font_->Glyf->SetGlyphOutline(2, OutlineOf({Square(0, 0, 100)}));
        host_ = std::make_unique<RecordingHost>();
        form_ = std::make_unique<TGlyphEditForm>(*font_, 2, host_.get());
        form_->resize(400, 300);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        const auto fitted = [this] {
            return std::min(Canvas()->width() * 1000.0 * 0.95 / 100,
                            Canvas()->height() * 1000.0 * 0.95 / 100);
        };
        // (The first fit read the glyph's old box; its first redraw stored the new one.)
        form_->resize(700, 500);
        QTRY_VERIFY(Canvas()->height() > 400);
        QCOMPARE(Model().Zoom(), fitted());
        QCOMPARE(At(50, 50), QPoint(Canvas()->width() / 2, Canvas()->height() / 2));
        QTest::mouseClick(Canvas(), Qt::LeftButton, {}, QPoint(3, 3));
        const double zoom = Model().Zoom();
        form_->resize(450, 350);
        QTRY_VERIFY(Canvas()->width() < 450);
        QCOMPARE(Model().Zoom(), zoom);
    }

    // A drag of each kind ends in one undo step of its name; undo restores.
    void dragsEndInTheirUndoStep_data() {
        QTest::addColumn<int>("frameType"); // 0: point mode
        QTest::addColumn<int>("handle");    // 0: the contour (or point) itself
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("status"); // the drag's status text, as it ends
        QTest::newRow("move contour") << 1 << 0 << QPoint(30, -20) << "Move contours"
                                      << "";
        QTest::newRow("stretch corner")
            << 1 << int(qlr::kHandleBottomRight) << QPoint(50, 50) << "Stretch contours"
            << "Scale: (150.0 , 150.0)";
        QTest::newRow("stretch edge")
            << 1 << int(qlr::kHandleLeft) << QPoint(-50, 0) << "Stretch contours"
            << "Scale: (150.0 , 100.0)";
        QTest::newRow("rotate corner")
            << 2 << int(qlr::kHandleTopRight) << QPoint(0, 120) << "Rotate contours"
            << "rotating: ";
        QTest::newRow("skew edge") << 2 << int(qlr::kHandleTop) << QPoint(40, 0) << "Skew contours"
                                   << "stretch: 40.0";
        QTest::newRow("move point") << 0 << 0 << QPoint(10, 10) << "Move points"
                                    << "";
    }
    void dragsEndInTheirUndoStep() {
        QFETCH(int, frameType);
        QFETCH(int, handle);
        QFETCH(QPoint, offset);
        QFETCH(QString, action);
        QFETCH(QString, status);
        OpenTwo();
        const std::vector<qlr::TGlyphPoint> before = Points();
        QPoint from;
        if (frameType == 0) {
            form_->SetEditMode(false);
            from = At(100, 100);
        } else {
            Click(At(50, 50));
            if (frameType == 2)
                Click(At(50, 50));
            QCOMPARE(Model().FrameType(), frameType);
            if (handle == 0) {
                from = At(50, 50);
            } else {
                const qlr::TSelectionFrame f = Model().SelectionFrame();
                const int mx = f.Centre.X, my = f.Centre.Y;
                const QPoint spots[] = {{},
                                        {f.Rect.Left - 5, f.Rect.Top - 5},
                                        {mx, f.Rect.Top - 5},
                                        {f.Rect.Right + 5, f.Rect.Top - 5},
                                        {f.Rect.Right + 5, my},
                                        {f.Rect.Right + 5, f.Rect.Bottom + 5},
                                        {mx, f.Rect.Bottom + 5},
                                        {f.Rect.Left - 5, f.Rect.Bottom + 5},
                                        {f.Rect.Left - 5, my}};
                from = spots[handle];
                QCOMPARE(Model().HandleAt(from.x(), from.y()), handle);
            }
        }
        Press(from);
        MoveTo(from + offset / 2);
        MoveTo(from + offset);
        if (!status.isEmpty())
            QVERIFY2(host_->text.startsWith(status), qPrintable(host_->text));
        Release(from + offset);
        QCOMPARE(UndoName(), action);
        const std::vector<qlr::TGlyphPoint> after = Points();
        QVERIFY(after != before);
        QCOMPARE(after[4], before[4]); // contour 2 stays
        if (action == QLatin1String("Stretch contours") && handle == qlr::kHandleBottomRight)
            QVERIFY(Near(after[2], 150, 100, 2)); // anchored at the top-left corner
        if (action == QLatin1String("Rotate contours")) {
            // Turned about the centre: the corners keep their distance from it.
            const double r0 = std::hypot(before[0].X - 50, before[0].Y - 50);
            QVERIFY(std::abs(std::hypot(after[0].X - 50, after[0].Y - 50) - r0) < 2);
        }
        if (action == QLatin1String("Move points"))
            QVERIFY(Near(after[2], 110, 90));
        form_->UndoEdit();
        for (size_t i = 0; i < before.size(); ++i)
            QVERIFY(Near(Points()[i], before[i].X, before[i].Y, 1e-9));
        form_->RedoEdit();
        for (size_t i = 0; i < after.size(); ++i)
            QVERIFY(Near(Points()[i], after[i].X, after[i].Y, 1e-9));
    }

    // With live redraw the glyph itself follows the mouse; the font changes
    // only on release.
    void liveRedrawShowsTheMovedGlyph() {
        qlr::CurrentSettings().RedrawWhileMoving = true;
        OpenTwo();
        Click(At(50, 50));
        Press(At(50, 50));
        MoveTo(At(90, 50));
        QVERIFY(Model().LiveOffset().has_value());
        QVERIFY(Near(Points()[0], 0, 0));
        // The picture shows the square at its new place: black at font (120, 50).
        const QImage& picture = form_->Canvas()->RenderFrame();
        QCOMPARE(picture.pixel(At(120, 50)) & 0xFFFFFF, 0u);
        QCOMPARE(picture.pixel(At(20, 50)) & 0xFFFFFF, 0xFFFFFFu);
        Release(At(90, 50));
        QVERIFY(!Model().LiveOffset().has_value());
        QVERIFY(Near(Points()[0], 40, 0));
    }

    // Guides come out of the rulers, move, and leave over the window's edge.
    void guidesFromTheRulers() {
        OpenTwo();
        TEditorRuler* top = form_->HorizontalRuler();
        const QPoint toCanvas = Canvas()->pos() - top->pos();
        // Pulled from the top ruler down to font y = 150.
        QTest::mousePress(top, Qt::LeftButton, {}, QPoint(At(200, 0).x(), 9));
        QTest::mouseMove(top, At(200, 150) + toCanvas);
        QCOMPARE(form_->Interaction().Preview().Shape, qlr::TDragPreview::Kind::NewGuide);
        QTest::mouseRelease(top, Qt::LeftButton, {}, At(200, 150) + toCanvas);
        QCOMPARE(Model().Guides().Horizontal(), (std::vector<int32_t>{150}));
        // From the left ruler: a vertical guide at x = -200.
        TEditorRuler* left = form_->VerticalRuler();
        const QPoint toCanvasLeft = Canvas()->pos() - left->pos();
        QTest::mousePress(left, Qt::LeftButton, {}, QPoint(9, At(0, -100).y()));
        QTest::mouseRelease(left, Qt::LeftButton, {}, At(-200, -100) + toCanvasLeft);
        QCOMPARE(Model().Guides().Vertical(), (std::vector<int32_t>{-200}));
        // Released outside the drawing area: no guide.
        QTest::mousePress(top, Qt::LeftButton, {}, QPoint(At(200, 0).x(), 9));
        QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(At(200, 0).x(), 5));
        QCOMPARE(Model().Guides().Horizontal().size(), size_t(1));

        // Moved: more than 3 pixels both ways from where it was taken.
        Press(At(200, 150));
        MoveTo(At(220, 130));
        QCOMPARE(int(form_->Interaction().LineDragState()), 3);
        Release(At(220, 130));
        QCOMPARE(Model().Guides().Horizontal(), (std::vector<int32_t>{130}));
        QVERIFY(!Model().UndoOption().CanUndo()); // guides are not part of the glyph
        // Dragged above the window: removed.
        Press(At(200, 130));
        MoveTo(At(220, 100));
        Release(QPoint(At(220, 0).x(), -10));
        QVERIFY(Model().Guides().Horizontal().empty());
        QCOMPARE(Model().Guides().Vertical(), (std::vector<int32_t>{-200}));
    }

    // The advance line dragged past the origin line: a positive advance and
    // the origin at the dropped place, as one undoable step.
    void metricLineDragPastTheOtherLine_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("dropX");
        QTest::addColumn<int>("advance");
        QTest::addColumn<int>("lsb");
        // The glyph: square from x = 50, advance 250, lsb 50: origin 0, advance line 250.
        QTest::newRow("advance right") << int(qlr::kMetricAdvance) << 280 << 280 << 50;
        QTest::newRow("advance past origin") << int(qlr::kMetricAdvance) << -100 << 100 << 150;
        QTest::newRow("origin right") << int(qlr::kMetricOrigin) << 20 << 230 << 30;
        QTest::newRow("origin past advance") << int(qlr::kMetricOrigin) << 280 << 30 << -200;
    }
    void metricLineDragPastTheOtherLine() {
        QFETCH(int, line);
        QFETCH(int, dropX);
        QFETCH(int, advance);
        QFETCH(int, lsb);
        Open({Square(50, 0, 100)});
        font_->Hmtx->SetMetric(2, qlr::MakeMetric(250, 50));
        Model().RedrawGlyph();
        const int lineX = line == qlr::kMetricOrigin ? 0 : 250;
        Press(At(lineX, -150));
        MoveTo(At(dropX, -120));
        QCOMPARE(int(form_->Interaction().LineDragState()), 3);
        QCOMPARE(form_->Interaction().Preview().Shape, qlr::TDragPreview::Kind::MetricLine);
        Release(At(dropX, -120));
        const uint32_t m = font_->Hmtx->GetMetric(2);
        QCOMPARE(int(qlr::MetricAdvance(m)), advance);
        QCOMPARE(int(qlr::MetricLeftSideBearing(m)), lsb);
        QCOMPARE(UndoName(), QStringLiteral("Change metrics"));
        QVERIFY(Near(Points()[0], 50, 0)); // the outline stays
        form_->UndoEdit();
        QCOMPARE(font_->Hmtx->GetMetric(2), qlr::MakeMetric(250, 50));
        form_->RedoEdit();
        QCOMPARE(font_->Hmtx->GetMetric(2), m);
    }

    // Arrows move the selection by 1 unit, Shift+arrows by 10, each press one step.
    void arrowNudges_data() {
        QTest::addColumn<bool>("contourMode");
        QTest::addColumn<QString>("action");
        QTest::newRow("contours") << true << "Move contours";
        QTest::newRow("points") << false << "Move points";
    }
    void arrowNudges() {
        QFETCH(bool, contourMode);
        QFETCH(QString, action);
        OpenTwo();
        MoveOriginLineAway();
        form_->SetEditMode(contourMode);
        Click(contourMode ? At(50, 50) : At(0, 0));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            double x, y; // point 1 afterwards
        } steps[] = {
            {Qt::Key_Right, {}, 1, 0},
            {Qt::Key_Up, Qt::ShiftModifier, 1, 10},
            {Qt::Key_Left, Qt::ShiftModifier, -9, 10},
            {Qt::Key_Down, {}, -9, 9},
        };
        for (const auto& s : steps) {
            QTest::keyClick(form_.get(), s.key, s.modifiers);
            QVERIFY(Near(Points()[0], s.x, s.y));
            QCOMPARE(UndoName(), action);
        }
        QVERIFY(Near(Points()[1], contourMode ? 91 : 100, contourMode ? 9 : 0));
        if (!contourMode)
            QCOMPARE(host_->text, QStringLiteral("Point on Curve: [-9,9]"));
        // Repeat repeats the last nudge; four undos after it bring the start back.
        form_->RepeatEdit();
        QVERIFY(Near(Points()[0], -9, 8));
        for (int k = 0; k < 5; ++k)
            form_->UndoEdit();
        QVERIFY(Near(Points()[0], 0, 0));
        QVERIFY(!Model().UndoOption().CanUndo());
        // Nothing selected: the arrows change nothing.
        Click(At(300, 220));
        QTest::keyClick(form_.get(), Qt::Key_Right);
        QVERIFY(!Model().UndoOption().CanUndo());
    }

    // The keys of the editor's own table.
    void keyboardTable_data() {
        QTest::addColumn<bool>("contourMode");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("action");
        QTest::newRow("contour Delete") << true << int(Qt::Key_Delete) << "Delete contours";
        QTest::newRow("contour C") << true << int(Qt::Key_C) << "Change direction";
        QTest::newRow("point Insert") << false << int(Qt::Key_Insert) << "Add points";
        QTest::newRow("point Delete") << false << int(Qt::Key_Delete) << "Delete points";
        QTest::newRow("point F") << false << int(Qt::Key_F) << "Off curve";
        QTest::newRow("point N") << false << int(Qt::Key_N) << "On curve";
        QTest::newRow("point C: not a point key") << false << int(Qt::Key_C) << "";
    }
    void keyboardTable() {
        QFETCH(bool, contourMode);
        QFETCH(int, key);
        QFETCH(QString, action);
        OpenTwo();
        form_->SetEditMode(contourMode);
        Click(contourMode ? At(50, 50) : At(100, 0));
        QTest::keyClick(form_.get(), Qt::Key(key));
        QCOMPARE(UndoName(), action);
        // With Ctrl held, the same key is not the editor's.
        if (!action.isEmpty()) {
            form_->UndoEdit();
            form_->RedoEdit();
            const std::vector<qlr::TGlyphPoint> now = Points();
            QTest::keyClick(form_.get(), Qt::Key(key), Qt::ControlModifier);
            QCOMPARE(Points(), now);
        }
    }

    // Ctrl+wheel zooms about the mouse; the wheel scrolls, Shift+wheel sideways.
    void wheel_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<double>("zoomFactor");
        QTest::addColumn<QPoint>("scroll"); // change of (HPos, VPos)
        QTest::newRow("ctrl up zooms in")
            << int(Qt::ControlModifier) << QPoint(0, 120) << std::sqrt(2.0) << QPoint();
        QTest::newRow("ctrl two down halves")
            << int(Qt::ControlModifier) << QPoint(0, -240) << 0.5 << QPoint();
        QTest::newRow("up scrolls up") << 0 << QPoint(0, 120) << 1.0 << QPoint(0, -30);
        QTest::newRow("down scrolls down") << 0 << QPoint(0, -120) << 1.0 << QPoint(0, 30);
        QTest::newRow("shift scrolls sideways")
            << int(Qt::ShiftModifier) << QPoint(0, -120) << 1.0 << QPoint(30, 0);
        QTest::newRow("tilt scrolls sideways") << 0 << QPoint(120, 0) << 1.0 << QPoint(-30, 0);
    }
    void wheel() {
        QFETCH(int, modifiers);
        QFETCH(QPoint, delta);
        QFETCH(double, zoomFactor);
        QFETCH(QPoint, scroll);
        OpenTwo();
        const QPoint mouse = At(-120, 80) + QPoint(0, 0);
        const qlr::TFontPoint under = Model().View().ScreenToFont(mouse.x(), mouse.y());
        const int h = Model().View().HPos(), v = Model().View().VPos();
        Wheel(mouse, delta, Qt::KeyboardModifiers(modifiers));
        QVERIFY(std::abs(Model().Zoom() - 1000 * zoomFactor) < 1e-6);
        if (zoomFactor != 1) {
            // The font position under the mouse stays there (to the pixel).
            const qlr::TScreenPoint s = Model().View().FontToScreen(under.X, under.Y);
            QVERIFY(std::abs(s.X - mouse.x()) <= 1 && std::abs(s.Y - mouse.y()) <= 1);
            QVERIFY(host_->zoomChanges > 0);
        } else {
            QCOMPARE(Model().View().HPos() - h, scroll.x());
            QCOMPARE(Model().View().VPos() - v, scroll.y());
            QCOMPARE(form_->VerticalScrollBar()->value(), Model().View().VPos());
            QCOMPARE(form_->HorizontalScrollBar()->value(), Model().View().HPos());
        }
    }

    // The middle button drags the view.
    void middleButtonDragsTheView() {
        OpenTwo();
        const int h = Model().View().HPos(), v = Model().View().VPos();
        Press(QPoint(300, 300), {}, Qt::MiddleButton);
        MoveTo(QPoint(340, 280));
        Release(QPoint(340, 280), {}, Qt::MiddleButton);
        QCOMPARE(Model().View().HPos(), h - 40);
        QCOMPARE(Model().View().VPos(), v + 20);
        QVERIFY(!Model().UndoOption().CanUndo());
        QVERIFY(Model().SelectedContours().Empty());
    }

    // The zoom tool: a click doubles the zoom about the click and ends the tool.
    void zoomTool() {
        OpenTwo();
        form_->RunCommand(TEditorCommand::ArmZoomTool);
        QCOMPARE(int(Model().ToolState()), int(ts::kZoomArmed));
        Click(At(100, 0));
        QCOMPARE(Model().Zoom(), 2000.0);
        QCOMPARE(int(Model().ToolState()), int(ts::kIdle));
        QVERIFY(host_->toolStates.contains(qMakePair(int(ts::kZoomArmed), int(ts::kIdle))));
        const QPoint centre(Canvas()->width() / 2, Canvas()->height() / 2);
        QVERIFY((At(100, 0) - centre).manhattanLength() <= 2);
    }

    // A right press selects what it hits, then opens the mode's menu with
    // the enabled states of the selection and the undo store.
    void contextMenus_data() {
        QTest::addColumn<bool>("contourMode");
        QTest::addColumn<QPoint>("font"); // where the right button goes down
        QTest::addColumn<bool>("selected");
        QTest::newRow("contour hit") << true << QPoint(50, 50) << true;
        QTest::newRow("contour miss") << true << QPoint(300, -200) << false;
        QTest::newRow("point hit") << false << QPoint(100, 100) << true;
        QTest::newRow("point miss") << false << QPoint(300, -200) << false;
    }
    void contextMenus() {
        QFETCH(bool, contourMode);
        QFETCH(QPoint, font);
        QFETCH(bool, selected);
        OpenTwo();
        form_->SetEditMode(contourMode);
        Drag(At(-135, 135), At(-115, 135)); // something to undo (contour 2 or its point)
        if (!contourMode) {
            Click(At(-150, 120));
            Drag(At(-150, 120), At(-140, 120));
        }
        Press(At(font.x(), font.y()), {}, Qt::RightButton);
        TEditorContextMenus* menus = form_->ContextMenus();
        QMenu* open = contourMode ? menus->ContourMenu() : menus->PointMenu();
        QMenu* closed = contourMode ? menus->PointMenu() : menus->ContourMenu();
        QTRY_VERIFY(open->isVisible());
        QVERIFY(!closed->isVisible());
        QCOMPARE(int(Model().ToolState()), int(ts::kIdle));
        const QStringList items = contourMode
                                      ? QStringList{"Delete2", "Direction2"}
                                      : QStringList{"Add1", "Delete1", "OnCurve1", "OffCurve1"};
        for (const QString& name : items)
            QCOMPARE(menus->Item(name)->isEnabled(), selected);
        QCOMPARE(menus->Item(contourMode ? "NewContour2" : "Add1")->isEnabled(),
                 contourMode || selected);
        const QString suffix = contourMode ? "2" : "1";
        const QString moved = contourMode ? "Move contours" : "Move points";
        QCOMPARE(menus->Item("Undo" + suffix)->text(), "&Undo " + moved);
        QVERIFY(menus->Item("Undo" + suffix)->isEnabled());
        QCOMPARE(menus->Item("Redo" + suffix)->text(), QStringLiteral("&Redo"));
        QVERIFY(!menus->Item("Redo" + suffix)->isEnabled());
        QCOMPARE(menus->Item("Repeat" + suffix)->text(), "&Repeat " + moved);
        // Undo from the menu undoes the editor's last step.
        const std::vector<qlr::TGlyphPoint> before = Points();
        menus->Item("Undo" + suffix)->trigger();
        QVERIFY(Points() != before);
        QVERIFY(Model().UndoOption().CanRedo());
        CloseMenus();
        Release(At(font.x(), font.y()), {}, Qt::RightButton);
    }

    // A contour built by clicking: left presses add on-curve points, right
    // presses off-curve ones; Apply adds it as one step; Escape cancels.
    void newContourByClicking() {
        OpenTwo();
        form_->RunCommand(TEditorCommand::NewUserDefinedContour);
        QCOMPARE(int(Model().ToolState()), int(ts::kNewContour));
        QVERIFY(host_->toolStates.contains(qMakePair(int(ts::kIdle), int(ts::kNewContour))));
        Click(At(200, 0));
        Press(At(250, 50), {}, Qt::RightButton);
        Release(At(250, 50), {}, Qt::RightButton);
        QVERIFY(!form_->ContextMenus()->ContourMenu()->isVisible());
        Click(At(200, 100));
        QCOMPARE(Model().NewContour().Count(), size_t(3));
        QVERIFY(!Model().NewContour().Points()[1].OnCurve);
        form_->RunCommand(TEditorCommand::NewContourApply);
        QCOMPARE(UndoName(), QStringLiteral("New contour"));
        QCOMPARE(Model().ContourCount(), 3);
        QCOMPARE(int(Model().ToolState()), int(ts::kIdle));
        form_->RunCommand(TEditorCommand::NewUserDefinedContour);
        Click(At(200, -100));
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QCOMPARE(int(Model().ToolState()), int(ts::kIdle));
        QCOMPARE(Model().ContourCount(), 3);
    }

    // Double-clicking the drawing area switches the mode.
    void doubleClickSwitchesTheMode() {
        OpenTwo();
        QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, At(300, 200));
        QVERIFY(!Model().ContourMode());
        QTest::mouseDClick(Canvas(), Qt::LeftButton, {}, At(300, 200));
        QVERIFY(Model().ContourMode());
    }

    // The Transform tool window follows the selection control by control.
    void transformStateFollowsTheSelection() {
        OpenTwo();
        Click(At(50, 50));
        QVERIFY(host_->transform.ContourPagesEnabled);
        QVERIFY(!host_->transform.OnCurveEnabled);
        form_->SetEditMode(false);
        QVERIFY(!host_->transform.ContourPagesEnabled);
        QVERIFY(!host_->transform.PositionEnabled);
        Click(At(100, 100));
        QVERIFY(host_->transform.PositionEnabled && host_->transform.OnCurveEnabled);
        QCOMPARE(host_->transform.X, std::optional<int32_t>(100));
        // Apply on the Position page reads the host's fields.
        host_->inputs.X = 120;
        form_->RunCommand(TEditorCommand::ApplyPosition);
        QVERIFY(Near(Points()[2], 120, 100));
        QCOMPARE(UndoName(), QStringLiteral("Change points"));
    }

    // Closing leaves a glyph without contours empty.
    void closingAnEmptiedGlyph() {
        OpenTwo();
        Drag(At(-170, 170), At(120, -20));
        form_->DeleteContours();
        QCOMPARE(Model().ContourCount(), 0);
        QVERIFY(form_->CloseEditor());
        QCOMPARE(host_->closings, 1);
        QVERIFY(host_->closedEmpty);
        QCOMPARE(font_->Glyf->GetGlyphType(2), qlr::kGlyphEmpty);
    }

    // At a device pixel ratio of 2 every line and mark is whole device pixels:
    // no blended colour anywhere, a one-pixel line two device pixels wide.
    void crispAtPixelRatioTwo() {
        OpenTwo();
        font_->Hmtx->SetMetric(2, qlr::MakeMetric(400, -100)); // metric lines clear of the marks
        form_->SetEditMode(false);
        Click(At(100, 100)); // one selected mark, the others not
        host_->grid = 50;
        Model().RedrawGlyph();
        QImage layer;
        PaintGlyphLayer(layer, Model(), host_->grid, 2.0);
        QCOMPARE(layer.size(), Canvas()->size() * 2);
        QImage frame = layer.copy();
        PaintOverlays(frame, Model(), form_->Interaction(), {});
        // White, black, silver and gray, each as drawn or inverted.
        const QSet<QRgb> allowed = {qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(192, 192, 192),
                                    qRgb(63, 63, 63),    qRgb(128, 128, 128), qRgb(127, 127, 127),
                                    qRgb(191, 191, 191)};
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (!allowed.contains(frame.pixel(x, y) | 0xFF000000u))
                    QFAIL(qPrintable(QStringLiteral("blended colour %1 at %2,%3")
                                         .arg(frame.pixel(x, y), 0, 16)
                                         .arg(x)
                                         .arg(y)));
        // The unselected mark of point 5 (-150, 120): its border, two device
        // pixels thick, and its centre square are inverted; the ring between
        // them shows the glyph layer unchanged.
        const QPoint mark = At(-150, 120) * 2;
        const auto inverted = [&](int dx, int dy) {
            const QPoint q = mark + QPoint(dx, dy);
            return (frame.pixel(q) & 0xFFFFFF) == (~layer.pixel(q) & 0xFFFFFF);
        };
        const auto unchanged = [&](int dx, int dy) {
            const QPoint q = mark + QPoint(dx, dy);
            return frame.pixel(q) == layer.pixel(q);
        };
        for (int d = -6; d <= 7; ++d) {
            QVERIFY(inverted(d, -6) && inverted(d, -5)); // top edge
            QVERIFY(inverted(d, 6) && inverted(d, 7));   // bottom edge
            QVERIFY(inverted(-6, d) && inverted(7, d));  // sides
        }
        QVERIFY(unchanged(0, -4) && unchanged(-4, 0) && unchanged(5, 5));
        QVERIFY(inverted(0, 0) && inverted(-2, 3) && inverted(3, -2));
        // A grid dot at font (-250, 250): gray, one logical pixel.
        const QPoint dot = At(-250, 250) * 2;
        QCOMPARE(frame.pixel(dot) & 0xFFFFFF, 0x808080u);
        QCOMPARE(frame.pixel(dot + QPoint(1, 1)) & 0xFFFFFF, 0x808080u);
        QCOMPARE(frame.pixel(dot + QPoint(2, 0)) & 0xFFFFFF, 0xFFFFFFu);
        // The fill is the device's: the square's edge at x = 100 falls between
        // device columns 2 * 100 and 2 * 100 + 1 of a logical pixel.
        const QPoint edge = At(100, 50) * 2;
        QCOMPARE(layer.pixel(edge + QPoint(-3, 0)) & 0xFFFFFF, 0u);
        QCOMPARE(layer.pixel(edge + QPoint(3, 0)) & 0xFFFFFF, 0xFFFFFFu);
    }

    // The whole window as a user sees it, kept for looking at.
    void pictureOfTheWindow() {
        Open({Square(0, 0, 100), Square(-150, 120, 30), {On(150, 0), Off(200, 80), On(250, 0)}});
        font_->Hmtx->SetMetric(2, qlr::MakeMetric(300, 0));
        host_->grid = 50;
        Model().Guides().AddHorizontal(-50);
        Model().Guides().AddVertical(-200);
        Click(At(50, 50));
        Click(At(200, 20), Qt::ShiftModifier);
        QTest::mouseMove(Canvas(), At(-60, 60));
        const QImage picture = form_->grab().toImage();
        QVERIFY(picture.save(QString::fromStdString(qlrtest::OutputPath("glyph_edit_form.png"))));
        form_->SetEditMode(false);
        Click(At(100, 100));
        QTest::mouseMove(Canvas(), At(-60, 60));
        QVERIFY(form_->grab().toImage().save(
            QString::fromStdString(qlrtest::OutputPath("glyph_edit_form_points.png"))));
    }

    // The rulers label about every 40 pixels with 1, 2, 2.5 or 5 times a
    // power of ten, with ten ticks a step.
    void rulerScale_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("step");
        QTest::newRow("100 %") << 1000.0 << 50.0;
        QTest::newRow("10 %") << 100.0 << 500.0;
        QTest::newRow("1.6 %") << 16.0 << 2500.0;
        QTest::newRow("0.1 %") << 1.0 << 50000.0;
        QTest::newRow("1280 %") << 12800.0 << 5.0;
        QTest::newRow("12800 %") << 128000.0 << 1.0;
    }
    void rulerScale() {
        QFETCH(double, zoom);
        QFETCH(double, step);
        QCOMPARE(RulerStep(zoom), step);
        OpenTwo();
        Model().SetZoom(zoom);
        const qlr::TViewMapping& view = Model().View();
        const std::vector<TRulerTick> ticks = RulerTicks(view, true);
        QVERIFY(!ticks.empty());
        int labels = 0;
        for (size_t k = 0; k < ticks.size(); ++k) {
            const TRulerTick& t = ticks[k];
            QCOMPARE(t.Length, k % 10 == 0 ? 7 : (k % 10 == 5 ? 6 : 4));
            if (!t.Labelled)
                continue;
            ++labels;
            QVERIFY(t.Pixel >= 26 && t.Pixel < view.Width - 35);
            // The label names the font x at its tick.
            QVERIFY(std::abs(view.ScreenToFont(t.Pixel, 0).X - t.Value) <= 1000.0 / zoom);
        }
        QVERIFY(labels >= 3);
        QCOMPARE(RulerLabel(2.5), std::string("2.5"));
        QCOMPARE(RulerLabel(-1500), std::string("-1500"));
    }

    // The editor's own scanline fill agrees with Qt's winding fill everywhere
    // but on the pixels next to an edge: nested contours of the same direction
    // stay filled, opposite ones leave a hole, a pentagram's centre is filled.
    void fillFollowsTheWindingRule_data() {
        QTest::addColumn<QList<QPolygon>>("polygons");
        const QPolygon outer({{10, 10}, {180, 10}, {180, 180}, {10, 180}});
        const QPolygon innerSame({{50, 50}, {140, 50}, {140, 140}, {50, 140}});
        QPolygon innerOpposite = innerSame;
        std::reverse(innerOpposite.begin(), innerOpposite.end());
        QTest::newRow("nested, same direction") << QList<QPolygon>{outer, innerSame};
        QTest::newRow("nested, opposite direction") << QList<QPolygon>{outer, innerOpposite};
        QTest::newRow("pentagram")
            << QList<QPolygon>{QPolygon({{100, 5}, {156, 180}, {8, 70}, {192, 70}, {44, 180}})};
        QTest::newRow("crossing opposite rectangles")
            << QList<QPolygon>{QPolygon({{20, 20}, {120, 20}, {120, 120}, {20, 120}}),
                               QPolygon({{70, 70}, {70, 170}, {170, 170}, {170, 70}})};
        QTest::newRow("slanted thin sliver")
            << QList<QPolygon>{QPolygon({{3, 190}, {197, 2}, {199, 9}, {7, 196}})};
    }
    void fillFollowsTheWindingRule() {
        QFETCH(QList<QPolygon>, polygons);
        std::vector<qlr::TDevicePoint> points;
        std::vector<int32_t> lengths;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (const QPolygon& polygon : polygons) {
            for (const QPoint& q : polygon)
                points.push_back({q.x(), q.y()});
            lengths.push_back(int32_t(polygon.size()));
            path.addPolygon(QPolygonF(polygon));
            path.closeSubpath();
        }
        const qlr::TPolygons shapes{points, lengths};
        QImage ours(200, 200, QImage::Format_RGB32), qt = ours, edges = ours;
        ours.fill(Qt::white);
        qt.fill(Qt::white);
        edges.fill(Qt::white);
        const auto buffer = [](QImage& image) {
            return TPixelBuffer{reinterpret_cast<uint32_t*>(image.bits()), image.width(),
                                image.height(), image.bytesPerLine() / 4};
        };
        FillWinding(buffer(ours), shapes, qRgb(0, 0, 0));
        DrawPolygonEdges(buffer(edges), shapes, qRgb(0, 0, 0));
        {
            QPainter p(&qt);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawPath(path);
        }
        int filled = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                filled += ours.pixel(x, y) == qRgb(0, 0, 0);
                if (ours.pixel(x, y) == qt.pixel(x, y))
                    continue;
                bool nearEdge = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        nearEdge = nearEdge || (edges.valid(x + dx, y + dy) &&
                                                edges.pixel(x + dx, y + dy) == qRgb(0, 0, 0));
                if (!nearEdge)
                    QFAIL(qPrintable(QStringLiteral("fills differ at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(filled > 0);
    }

    // The grid shows only where one step spans more than 4 pixels, the
    // metric lines only while "Show bearings" is down; guides always.
    void gridAndMetricLines() {
        Open({Square(50, 0, 100)});
        font_->Hmtx->SetMetric(2, qlr::MakeMetric(250, 50));
        host_->grid = 5;
        Model().SetZoom(1000); // 5 pixels a step
        Model().RedrawGlyph();
        const QPoint dot = At(-250, 250);
        QCOMPARE(form_->Canvas()->RenderFrame().pixel(dot) & 0xFFFFFF, 0x808080u);
        Model().SetZoom(800); // 4 pixels a step: no grid
        QCOMPARE(form_->Canvas()->RenderFrame().pixel(At(-250, 250)) & 0xFFFFFF, 0xFFFFFFu);
        Model().SetZoom(1000);
        // The advance line at x = 250 is dotted: some of its pixels are black.
        const auto blackInColumn = [&](int x) {
            const QImage& f = form_->Canvas()->RenderFrame();
            int black = 0;
            for (int y = 0; y < f.height(); ++y)
                black += (f.pixel(x, y) & 0xFFFFFF) == 0;
            return black;
        };
        QVERIFY(blackInColumn(At(250, 0).x()) > 20);
        host_->bearings = false;
        form_->RedrawGlyph();
        QCOMPARE(blackInColumn(At(250, 0).x()), 0);
    }
};

QTEST_MAIN(GlyphEditFormTest)
#include "glyph_edit_form_qtest.moc"
