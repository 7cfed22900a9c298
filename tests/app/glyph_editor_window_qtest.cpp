// The glyph editor inside the main window (offscreen): opened from the
// overview, driven by real mouse and key events, its commands reached through
// the main window's menus, its edits saved with the font and read back.
#include "app/main_window.h"
#include "app/overview_window.h"
#include "app/transform_tool_window.h"
#include "controls/spin_edit.h"
#include "font/font.h"
#include "font/glyf.h"
#include "glyphedit/editor_canvas.h"
#include "glyphedit/glyph_edit_form.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/font_copy_fixture.h"
#include "tracing/ui/generate_contours_dialog.h"
#include "tracing/ui/import_image_dialog.h"
#include "undo/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A black disc on a transparent background: over white it is one contour.
QImage DiscOnTransparent(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
    return image;
}

// Pixel noise: long enough to trace that Cancel comes first.
QImage Noise(int size) {
    QImage image(size, size, QImage::Format_Grayscale8);
    uint32_t state = 12345;
    for (int y = 0; y < size; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < size; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = (state >> 24) < 110 ? 0 : 255;
        }
    }
    return image;
}

bool Same(const qlr::TGlyphPoint& a, const qlr::TGlyphPoint& b) {
    return a.X == b.X && a.Y == b.Y && a.OnCurve == b.OnCurve;
}

} // namespace

class GlyphEditorWindowTest : public QObject {
    Q_OBJECT

    qlrtest::TFontCopyFixture fonts_;
    qlr::RecordingMessages messages_;
    std::unique_ptr<qlr::ScopedMessages> scoped_;
    std::unique_ptr<TQLRMainForm> form_;
    QString path_;

    TMDIChild* Overview() { return form_->Overviews().value(0); }
    // The 0-based index of the glyph of a post name.
    int IndexOf(const QString& name) {
        for (int i = 0; i < Overview()->Model().GlyphCount(); ++i)
            if (Overview()->Model().PostName(i) == name)
                return i;
        return -1;
    }
    TGlyphEditForm* ActiveEditor() { return qobject_cast<TGlyphEditForm*>(form_->ActiveChild()); }
    bool On(const char* name) { return form_->Item(QString::fromLatin1(name))->isEnabled(); }

    // Opens the glyph by Enter on its selected cell; the editor shows it at
    // one pixel per font unit, point (x, y) in the middle.
    TGlyphEditForm* OpenByEnter(const QString& glyphName) {
        const int index = IndexOf(glyphName);
        if (index < 0)
            return nullptr;
        form_->MdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(Overview()->parentWidget()));
        Overview()->SelectAllGlyphs(false);
        Overview()->ToggleGlyphSelection(index);
        QTest::keyClick(Overview(), Qt::Key_Return);
        TGlyphEditForm* editor = ActiveEditor();
        if (!editor)
            return nullptr;
        qobject_cast<QMdiSubWindow*>(editor->parentWidget())->resize(760, 600);
        Settle();
        return editor;
    }
    void ShowAtFullSize(TGlyphEditForm& editor, double x, double y) {
        // The zoom box takes percent: 100 is one pixel per font unit.
        form_->ZoomBox()->setText(QStringLiteral("100"));
        form_->ZoomBoxReturn();
        // Scroll positions are window pixels, y downwards.
        editor.Model().ScrollTo(int32_t(std::lround(x)), -int32_t(std::lround(y)));
        editor.Model().RedrawGlyph();
    }
    QPoint At(TGlyphEditForm& editor, double x, double y) {
        const qlr::TDevicePoint p = editor.Model().View().FontToPixel(x, y);
        return QPoint(p.X, p.Y);
    }
    QString UndoCaption() { return form_->Item(QStringLiteral("UndoItem"))->text(); }

private slots:
    void initTestCase() {
        QVERIFY(fonts_.Start());
        scoped_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    void init() {
        fonts_.Reset();
        qlr::CurrentSettings().SnapToGridlines = false;
        qlr::CurrentSettings().RedrawWhileMoving = false;
        messages_.entries.clear();
        messages_.queuedAnswers.clear();
        form_ = std::make_unique<TQLRMainForm>();
        form_->resize(1200, 900);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        path_ = fonts_.CopyOfDejaVu(QStringLiteral("edited.ttf"));
        QVERIFY(form_->OpenFontFile(path_));
        QVERIFY(Overview());
    }
    void cleanup() {
        // Whatever a test left unsaved is dropped.
        for (TMDIChild* o : form_->Overviews())
            if (o->Font())
                o->Font()->Modified = false;
        form_.reset();
        Settle();
    }
    void cleanupTestCase() { scoped_.reset(); }

    // Double-click and Enter open an editor; a second request brings the
    // open one forward; the caption names file and glyph; the menus follow.
    void openingFromTheOverview() {
        // The double-click acts on the cell under the mouse.
        const int exclam = IndexOf(QStringLiteral("exclam"));
        QVERIFY(exclam >= 0);
        QWidget* cells = Overview()->ImageWidget();
        const auto& m = Overview()->Model();
        const QPoint cell(m.CellLeft(exclam) + m.CellWidth() / 2,
                          m.CellTop(exclam) + m.CellHeight() / 2);
        QTest::mouseMove(cells, cell);
        // A click selects the glyph, the second one of the pair opens it.
        QTest::mouseClick(cells, Qt::LeftButton, {}, cell);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, cell);
        QCOMPARE(Overview()->EditorCount(), 1);
        TGlyphEditForm* first = ActiveEditor();
        QVERIFY(first);
        QCOMPARE(first->GlyphIndex(), exclam + 1);
        QCOMPARE(first->windowTitle(), path_ + QStringLiteral(" exclam"));
        // A new file name of the font reaches the caption (Save As).
        form_->FontFileNameChanged(100, QStringLiteral("/tmp/renamed.ttf"));
        QCOMPARE(first->windowTitle(), QStringLiteral("/tmp/renamed.ttf exclam"));
        form_->FontFileNameChanged(100, path_);
        QCOMPARE(Overview()->EditorCount(), 1);

        // The menu rules of an active editor.
        for (const char* name :
             {"ContoursImportImageItem", "mmModeContourItem", "TBZoomIn", "TBCenter", "TBShowGrid",
              "TBShowBearings", "TBShowAllPoints", "ContoursNewUserDefinedItem"})
            QVERIFY2(On(name), name);
        for (const char* name : {"GlyphDeleteItem", "GlyphInsertItem", "ContoursDeleteItem",
                                 "PointsAddItem", "UndoItem"})
            QVERIFY2(!On(name), name);
        QVERIFY(form_->ZoomBox()->isEnabled());
        QCOMPARE(form_->ZoomBox()->text(), QString::number(first->Zoom() / 10, 'f', 2));

        // Enter on the selected "o" opens a second editor; asking for
        // "exclam" again brings its editor forward instead of a third.
        TGlyphEditForm* second = OpenByEnter(QStringLiteral("o"));
        QVERIFY(second && second != first);
        QCOMPARE(Overview()->EditorCount(), 2);
        Overview()->OpenGlyphAt(exclam);
        QCOMPARE(ActiveEditor(), first);
        QCOMPARE(form_->CountGlyphEditors(100), 2);

        // Back on the overview the editor commands switch off.
        form_->MdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(Overview()->parentWidget()));
        QVERIFY(!On("ContoursImportImageItem"));
        QVERIFY(!On("TBZoomIn"));
        QVERIFY(On("GlyphInsertItem"));

        // Closing an editor counts it off; closing the font closes the rest.
        first->CloseWindow();
        Settle();
        QCOMPARE(Overview()->EditorCount(), 1);
        form_->MdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(Overview()->parentWidget()));
        messages_.queuedAnswers = {qlr::MessageAnswer::No}; // "Save changes?"
        form_->FileClose();
        Settle();
        QVERIFY(form_->Overviews().isEmpty());
        QVERIFY(form_->MdiArea()->subWindowList().isEmpty());
    }

    // The whole round: a point dragged by the mouse and nudged by the keys,
    // one step undone from the Edit menu, the font saved and read back.
    void editUndoSaveAndReadBack() {
        TGlyphEditForm* editor = OpenByEnter(QStringLiteral("o"));
        QVERIFY(editor);
        const int glyph = editor->GlyphIndex();
        const std::vector<qlr::TGlyphPoint> before = editor->Model().Outline().Points;
        QVERIFY(before.size() > 8);
        int moved = 0; // an on-curve point
        while (!before[size_t(moved)].OnCurve)
            ++moved;
        const qlr::TGlyphPoint p = before[size_t(moved)];

        // Point mode from the toolbar, through the main window.
        form_->Item(QStringLiteral("TBPoint"))->trigger();
        QVERIFY(!editor->ContourMode());
        QVERIFY(form_->Item(QStringLiteral("mmModePointItem"))->isChecked());
        ShowAtFullSize(*editor, p.X, p.Y);
        QWidget* canvas = editor->Canvas();
        const QPoint from = At(*editor, p.X, p.Y);
        const QPoint to = from + QPoint(30, 20);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, from + QPoint(15, 10));
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Move points"));
        QVERIFY(On("PointsAddItem")); // one point selected in point mode
        QCOMPARE(editor->Model().Outline().Points[size_t(moved)].X, p.X + 30);
        QCOMPARE(editor->Model().Outline().Points[size_t(moved)].Y, p.Y - 20);

        // Right: +1 in x; Shift+Up: +10 in y; then Undo takes the last one back.
        QTest::keyClick(editor, Qt::Key_Right);
        QTest::keyClick(editor, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(editor->Model().Outline().Points[size_t(moved)].Y, p.Y - 10);
        form_->Item(QStringLiteral("UndoItem"))->trigger();
        QCOMPARE(editor->Model().Outline().Points[size_t(moved)].Y, p.Y - 20);
        QCOMPARE(form_->Item(QStringLiteral("RedoItem"))->text(),
                 QStringLiteral("&Redo Move points"));
        // An undoable editor makes the font modified (the menus mark it).
        QVERIFY(Overview()->Font()->Modified);

        // Saving with the editor active saves its font.
        QVERIFY(form_->FileSave());
        QVERIFY(!Overview()->Font()->Modified);
        qlr::TFTfont saved;
        QVERIFY(saved.LoadFromFile(path_.toStdString()));
        qlr::TGlyphOutline outline;
        QVERIFY(saved.Glyf->GetGlyphOutline(glyph, outline));
        QCOMPARE(outline.Points.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            qlr::TGlyphPoint expected = before[i];
            if (int(i) == moved) {
                expected.X += 31;
                expected.Y -= 20;
            }
            QVERIFY2(Same(outline.Points[i], expected), qPrintable(QString::number(i)));
        }
    }

    // The drawing toolbar's display buttons and the zoom commands reach the
    // active editor; the Transform window follows its mode control by control.
    void toolbarAndToolWindows() {
        TGlyphEditForm* editor = OpenByEnter(QStringLiteral("o"));
        QVERIFY(editor);
        form_->Item(QStringLiteral("TBShowOnPoints"))->trigger();
        QVERIFY(!editor->ShowAllPoints());
        QVERIFY(form_->Item(QStringLiteral("TBShowOnPoints"))->isChecked());
        form_->Item(QStringLiteral("TBShowAllPoints"))->trigger();
        QVERIFY(editor->ShowAllPoints());

        const double fitted = editor->Zoom();
        form_->Item(QStringLiteral("TBZoomOut"))->trigger();
        QCOMPARE(editor->Zoom(), fitted / 2);
        QCOMPARE(form_->ZoomBox()->text(), QString::number(fitted / 20, 'f', 2));
        form_->Item(QStringLiteral("TBCenter"))->trigger();
        QCOMPARE(editor->Zoom(), fitted);
        // "Zoom in" pressed arms the zoom tool; a click in the drawing area
        // zooms about it and releases the button.
        form_->Item(QStringLiteral("TBZoomIn"))->trigger();
        QVERIFY(form_->Item(QStringLiteral("TBZoomIn"))->isChecked());
        const QPoint middle = editor->Canvas()->rect().center();
        QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, middle);
        QVERIFY(editor->Zoom() > fitted);
        QVERIFY(!form_->Item(QStringLiteral("TBZoomIn"))->isChecked());

        // Bearings and grid: the editor paints from the buttons' state.
        QVERIFY(editor->Host().ShowBearings());
        form_->Item(QStringLiteral("TBShowBearings"))->trigger();
        QVERIFY(!editor->Host().ShowBearings());
        const int grid = editor->Host().GridDistance();
        form_->Item(QStringLiteral("TBShowGrid"))->trigger();
        QCOMPARE(editor->Host().GridDistance(), -grid);

        // Transform window: in contour mode every page but "On curve"; in
        // point mode with a point selected only the Position page.
        TTransformToolWindow* transform = form_->TransformToolWindow();
        editor->Model().SelectContour(1); // contours count from 1
        editor->RedrawGlyph();
        QVERIFY(transform->ApplyButton(1)->isEnabled());
        QVERIFY(!transform->OnCurve()->isEnabled());
        form_->Item(QStringLiteral("TBPoint"))->trigger();
        ShowAtFullSize(*editor, editor->Model().Outline().Points[0].X,
                       editor->Model().Outline().Points[0].Y);
        const qlr::TGlyphPoint p0 = editor->Model().Outline().Points[0];
        QTest::mouseClick(editor->Canvas(), Qt::LeftButton, {}, At(*editor, p0.X, p0.Y));
        QCOMPARE(editor->SelectedPointCount(), 1);
        QVERIFY(transform->ApplyButton(0)->isEnabled());
        QVERIFY(transform->OnCurve()->isEnabled());
        QVERIFY(!transform->ApplyButton(1)->isEnabled());
        // Position's Apply moves the point through the editor.
        transform->SpinEdit(QStringLiteral("TwkExtendedSpinEditXValue"))->SetValue(p0.X + 7);
        transform->ApplyButton(0)->click();
        QCOMPARE(editor->Model().Outline().Points[0].X, p0.X + 7);
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Change points"));

        // The New Contour window shows while a contour is built, and its
        // Cancel ends the building.
        form_->Item(QStringLiteral("TBContour"))->trigger();
        form_->Item(QStringLiteral("ContoursNewUserDefinedItem"))->trigger();
        QVERIFY(!form_->NewContourToolWindow()->isHidden());
        // The mouse over its buttons shows the contour closed.
        QPushButton* cancel = form_->NewContourToolWindow()->findChild<QPushButton*>(
            QStringLiteral("ToolbarButton971"));
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(cancel, &enter);
        QVERIFY(editor->NewContourClosed());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(cancel, &leave);
        QVERIFY(!editor->NewContourClosed());
        cancel->click();
        QVERIFY(form_->NewContourToolWindow()->isHidden());
    }

    // A bitmap on the clipboard is traced behind the progress dialog and
    // added as one step; its transparent background is paper, not ink.
    void pastingABitmap() {
        TGlyphEditForm* editor = OpenByEnter(QStringLiteral("o"));
        QVERIFY(editor);
        const int contours = editor->Model().ContourCount();
        QGuiApplication::clipboard()->setImage(DiscOnTransparent(120));
        QTRY_VERIFY(On("PasteItem"));
        form_->Item(QStringLiteral("PasteItem"))->trigger();
        QCOMPARE(editor->Model().ContourCount(), contours + 1);
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Add converted bitmap"));
        form_->Item(QStringLiteral("UndoItem"))->trigger();
        QCOMPARE(editor->Model().ContourCount(), contours);

        // Contours and a bitmap on the clipboard together paste both: the
        // contours first, then the traced bitmap, each its own step.
        editor->Model().SelectContour(1);
        editor->CopyContours();
        const QByteArray block =
            QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("QLR Glyph Contours"));
        QVERIFY(!block.isEmpty());
        auto* both = new QMimeData;
        both->setData(QStringLiteral("QLR Glyph Contours"), block);
        both->setImageData(DiscOnTransparent(120));
        QGuiApplication::clipboard()->setMimeData(both);
        form_->Item(QStringLiteral("PasteItem"))->trigger();
        QCOMPARE(editor->Model().ContourCount(), contours + 2);
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Add converted bitmap"));
        form_->Item(QStringLiteral("UndoItem"))->trigger();
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Paste contours"));
        form_->Item(QStringLiteral("UndoItem"))->trigger();
        QCOMPARE(editor->Model().ContourCount(), contours);

        // Cancel in the progress dialog adds nothing.
        const int32_t top = editor->Model().UndoOption().Top();
        QVERIFY(!editor->PasteBitmap(Noise(1500), [](TGenerateContoursCancelForm& progress) {
            QTimer::singleShot(0, &progress, [&progress] { progress.CancelButton()->click(); });
        }));
        QCOMPARE(editor->Model().UndoOption().Top(), top);
        QCOMPARE(editor->Model().ContourCount(), contours);
        QGuiApplication::clipboard()->clear();
    }

    // Contours > Import Image: the dialog traces into the active editor as
    // one "Add converted bitmap" step.
    void importImageIntoTheActiveEditor() {
        TGlyphEditForm* editor = OpenByEnter(QStringLiteral("o"));
        QVERIFY(editor);
        const int contours = editor->Model().ContourCount();
        bool generated = false;
        QTimer::singleShot(0, this, [&generated] {
            auto* dialog =
                qobject_cast<TConvertBitmapToContoursForm*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->SetSourceImage(DiscOnTransparent(200));
            QTRY_VERIFY_WITH_TIMEOUT(dialog->HasPreview() && !dialog->PreviewPending(), 30000);
            auto* generate = dialog->findChild<QPushButton*>(QStringLiteral("btnGenerate"));
            QVERIFY(generate && generate->isEnabled());
            generate->click();
            generated = true;
        });
        form_->Item(QStringLiteral("ContoursImportImageItem"))->trigger();
        QVERIFY(generated);
        QCOMPARE(editor->Model().ContourCount(), contours + 1);
        QCOMPARE(UndoCaption(), QStringLiteral("&Undo Add converted bitmap"));
    }
};

QTEST_MAIN(GlyphEditorWindowTest)
#include "glyph_editor_window_qtest.moc"
