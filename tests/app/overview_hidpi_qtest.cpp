// The overview and a dialog's glyph preview on a screen scaled to 200 %: the
// pictures have two device pixels to each logical one, and the mouse still
// finds its glyph in logical pixels.
#include "app/main_window.h"
#include "app/overview_model.h"
#include "app/overview_window.h"
#include "dialogs/glyph_preview.h"
#include "dialogs/post_dialog.h"
#include "font/font.h"
#include "platform/settings.h"
#include "support/test_paths.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

QPoint CellCentre(TOverviewModel& m, int index) {
    return QPoint(m.CellLeft(index) + m.CellWidth() / 2, m.CellTop(index) + m.CellHeight() / 2);
}

bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

class OverviewHiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void overviewRendersWithTheScreensDevicePixels() {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        qlr::CurrentSettings().BackupOriginal = false;
        TQLRMainForm form;
        form.resize(900, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.OpenFontFile(QString::fromStdString(qlrtest::SystemFont("DejaVuSans.ttf"))));
        TMDIChild* overview = form.ActiveOverview();
        QVERIFY(overview);
        qobject_cast<QMdiSubWindow*>(overview->parentWidget())->resize(600, 450);
        TOverviewModel& model = overview->Model();
        QTRY_VERIFY(model.Columns() >= 5 && model.VisibleRows() >= 3);
        QWidget* image = overview->ImageWidget();
        // The grid is laid out in logical pixels, the picture has twice as many.
        QCOMPARE(model.ImageWidth(), image->width());
        QCOMPARE(overview->Image().devicePixelRatio(), 2.0);
        QCOMPARE(overview->Image().size(), image->size() * 2);
        // Glyph A's cell has ink in device pixels of its own cell.
        const int a = 36;
        overview->ScrollBar()->setValue(a / model.Columns());
        const QRect cell(model.CellLeft(a) * 2, (model.CellTop(a) + model.CaptionHeight()) * 2,
                         model.CellWidth() * 2 - 2,
                         (model.CellHeight() - model.CaptionHeight()) * 2 - 2);
        QVERIFY(HasInk(overview->Image().copy(cell)));
        // Clicks and hovers hit the glyph under them.
        QTest::mouseClick(image, Qt::LeftButton, {}, CellCentre(model, a));
        QVERIFY(model.IsSelected(a));
        QCOMPARE(model.SelectedCount(), 1);
        QTest::mouseClick(image, Qt::LeftButton, Qt::ShiftModifier, CellCentre(model, a + 2));
        QCOMPARE(model.SelectedCount(), 3);
        // The selected cells show inverted across all their device pixels.
        const QPoint corner(model.CellLeft(a + 1) * 2 + 1, model.CellTop(a + 1) * 2 + 1);
        QCOMPARE(overview->Image().pixel(corner) & 0xFFFFFF, 0x3F3F3Fu); // inverted silver
        overview->Font()->Modified = false;
    }

    void dialogPreviewIsDrawnWithDevicePixels() {
        auto font = std::make_unique<qlr::TFTfont>();
        QVERIFY(font->LoadFromFile(qlrtest::SystemFont("DejaVuSans.ttf")));
        TPostForm form(*font);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.SetGlyph(36);
        const QImage& preview = form.Preview()->Image();
        QCOMPARE(preview.devicePixelRatio(), 2.0);
        QCOMPARE(preview.deviceIndependentSize().toSize() * 2, preview.size());
        QVERIFY(HasInk(preview));
    }
};

int main(int argc, char** argv) {
    // A screen at 200 %, as a desktop scaled for a high-resolution monitor has it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    OverviewHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "overview_hidpi_qtest.moc"
