// The Import Image dialog: its controls, the settings it hands the tracer,
// loading and previews, and Generate into a headless glyph editing model.
#include "controls/spin_edit.h"
#include "font/font.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"
#include "tracing/ui/generate_contours_dialog.h"
#include "tracing/ui/import_image_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// A white image with a black disc in the middle.
QImage Disc(int size, double radius) {
    // RGB32 has no alpha, so the disc is opaque black on white; only pixels strictly inside the
    // radius are inked.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(x - size / 2.0, y - size / 2.0) < radius)
                image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// Many small blobs: a long curve fit.
QImage Noise(int size) {
    // A fixed seed gives the same noise on every run. A pixel is black when the state's top byte
    // is below 110, roughly 43 % of pixels.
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

// selectAll makes the typed text replace the whole field, and keyClicks delivers it as key events
// the way a user types.
void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class ImportImageDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // A fresh font and model are made for each test by init.
    std::unique_ptr<qlr::TFTfont> font_;
    qlr::TGuideLines guides_;
    std::unique_ptr<qlr::TGlyphEditModel> model_;

    // qFatal stops the whole run when a widget name is not found, so a renamed control fails at
    // once instead of giving a null pointer.
    template <class T>
    static T* Child(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }
    static TtwkExtendedSpinEdit* Edit(QWidget& w, const char* name) {
        return Child<TtwkExtendedSpinEdit>(w, name);
    }

    // A form with an image whose preview is shown.
    static void LoadAndWait(TConvertBitmapToContoursForm& form, const QImage& image) {
        form.SetSourceImage(image);
        // Both conditions are needed: an earlier image's preview may still exist while the new one
        // is pending. QTRY polls while processing events, for up to 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(form.HasPreview() && !form.PreviewPending(), 30000);
    }

    // Undo position and outline: what "unchanged" means for the glyph.
    struct TGlyphState {
        int32_t undoTop, undoPosition;
        qlr::TGlyphOutline outline;
    };
    // Undo top, undo position and outline together: a trace that imports nothing must leave all
    // three as they were.
    TGlyphState State() const {
        return {model_->UndoOption().Top(), model_->UndoOption().Position(), model_->Outline()};
    }
    void VerifyUnchanged(const TGlyphState& before) const {
        const TGlyphState now = State();
        QCOMPARE(now.undoTop, before.undoTop);
        QCOMPARE(now.undoPosition, before.undoPosition);
        QVERIFY(now.outline.Points == before.outline.Points);
        QVERIFY(now.outline.EndPoints == before.outline.EndPoints);
    }
    TImportContours IntoModel() {
        // The callback Generate uses to hand traced contours to the model.
        return [this](const qlr::TTracedContours& c) { model_->ImportContours(c); };
    }

private slots:
    // Runs before each test slot, so every test starts from an untouched font and model.
    void init() {
        font_ = std::make_unique<qlr::TFTfont>();
        QVERIFY(font_->LoadFromMemory(qlrtest::MinimalFont()));
        model_ = std::make_unique<qlr::TGlyphEditModel>(*font_, 2, guides_);
        model_->SetViewSize(400, 400);
        model_->ZoomToFit();
    }
    void cleanup() {
        // model_ goes first, because it was built over *font_.
        model_.reset();
        font_.reset();
    }

    void startValuesAndSettingsTransfer() {
        TConvertBitmapToContoursForm form;
        const qlr::TTraceSettings start = qlr::GenerateSettings(form.Fields());
        // Threshold is 255 minus the bar position: 255 - 63 = 192.
        QCOMPARE(int(start.Threshold), 192); // track bar at 63
        QCOMPARE(start.ErodeDilate, 0);
        QCOMPARE(start.Negative, false);
        QCOMPARE(start.IncludeDiagonals, true);
        QCOMPARE(start.RemoveKnees, true);
        QCOMPARE(start.MinimumPoints, 6);
        QCOMPARE(start.MaxErrorDistance, 2.0);
        QCOMPARE(start.MaxQuadraticError, 0.75); // as typed, not rounded to 1
        QCOMPARE(start.MaxAttempts, 50);
        QCOMPARE(start.MaxAngleDifference, 5.0);
        QCOMPARE(start.UseContourBounds, true);
        QCOMPARE(start.Anchor, int(qlr::kAnchorLeftBottom));
        QCOMPARE(start.PositionX, 0);
        QCOMPARE(start.PositionY, 0);
        QCOMPARE(start.Multiplier, 4);

        // Threshold ends, filter signs, limits as typed, placement.
        Child<QSlider>(form, "TrackBarThreshold")->setValue(0);
        // Bar 0 gives 255 and bar 255 gives 0, the two ends of the same inversion.
        QCOMPARE(int(qlr::TransferSettings(form.Fields()).Threshold), 255);
        Child<QSlider>(form, "TrackBarThreshold")->setValue(255);
        QCOMPARE(int(qlr::TransferSettings(form.Fields()).Threshold), 0);

        Child<QComboBox>(form, "cbDilateErode")->setCurrentIndex(1); // Dilate
        TypeInto(Edit(form, "seErode"), QStringLiteral("2"));
        // Dilate turns the typed 2 into -2, Erode keeps it positive, and index 0 gives 0 whatever
        // is typed.
        QCOMPARE(qlr::TransferSettings(form.Fields()).ErodeDilate, -2);
        Child<QComboBox>(form, "cbDilateErode")->setCurrentIndex(2); // Erode
        QCOMPARE(qlr::TransferSettings(form.Fields()).ErodeDilate, 2);
        Child<QComboBox>(form, "cbDilateErode")->setCurrentIndex(0);
        QCOMPARE(qlr::TransferSettings(form.Fields()).ErodeDilate, 0);

        const struct {
            const char* field;
            const char* typed;
            double qlr::TTraceSettings::*setting;
            double expected;
        } limits[] = {
            {"seError", "0.25", &qlr::TTraceSettings::MaxQuadraticError, 0.25},
            {"seError", "0.5", &qlr::TTraceSettings::MaxQuadraticError, 0.5},
            {"seError", "2.5", &qlr::TTraceSettings::MaxQuadraticError, 2.5},
            {"seMaxDev", "0.75", &qlr::TTraceSettings::MaxErrorDistance, 0.75},
            {"seMaxDev", "50", &qlr::TTraceSettings::MaxErrorDistance, 20}, // beyond the bound
            {"seMaxAngleDiff", "12.5", &qlr::TTraceSettings::MaxAngleDifference, 12.5},
        };
        for (const auto& l : limits) {
            TypeInto(Edit(form, l.field), QString::fromLatin1(l.typed));
            QCOMPARE(qlr::TransferSettings(form.Fields()).*l.setting, l.expected);
        }
        TypeInto(Edit(form, "seMinimum"), QStringLiteral("25"));
        TypeInto(Edit(form, "seMaxTrials"), QStringLiteral("120"));
        Child<QCheckBox>(form, "cbInvertBitmap")->setChecked(true);
        Child<QRadioButton>(form, "rgBoundingImage")->setChecked(true);
        Child<QRadioButton>(form, "rbMidMid")->setChecked(true);
        TypeInto(Edit(form, "TwkExtendedSpinEditXValue"), QStringLiteral("120"));
        // setText puts the negative value in directly, without key events.
        Edit(form, "TwkExtendedSpinEditYValue")->setText(QStringLiteral("-35"));
        TypeInto(Edit(form, "twkExtendedSpinEditMultiplier"), QStringLiteral("7"));
        const qlr::TTraceSettings s = qlr::GenerateSettings(form.Fields());
        QCOMPARE(s.MinimumPoints, 25);
        QCOMPARE(s.MaxAttempts, 120);
        QCOMPARE(s.Negative, true);
        QCOMPARE(s.UseContourBounds, false);
        QCOMPARE(s.Anchor, int(qlr::kAnchorCentre));
        QCOMPARE(s.PositionX, 120);
        QCOMPARE(s.PositionY, -35);
        QCOMPARE(s.Multiplier, 7);

        // Position fields may be left empty: they read 0.
        Edit(form, "TwkExtendedSpinEditXValue")->clear();
        // A cleared X field gives PositionX 0 and not an error.
        QCOMPARE(qlr::GenerateSettings(form.Fields()).PositionX, 0);
    }

    void thresholdBarAndFieldKeepInStep() {
        TConvertBitmapToContoursForm form;
        auto* bar = Child<QSlider>(form, "TrackBarThreshold");
        auto* field = Edit(form, "twkExtendedSpinEditThreshold");
        // Bar and field start at the same position, 63.
        QCOMPARE(bar->value(), 63);
        QCOMPARE(field->text(), QStringLiteral("63"));
        bar->setValue(100);
        QCOMPARE(field->text(), QStringLiteral("100"));
        TypeInto(field, QStringLiteral("200"));
        QCOMPARE(bar->value(), 200);
        // Text that is not a number falls back to the field's last value, and
        // the bar shows that too.
        field->setText(QStringLiteral("abc"));
        // Whatever the field shows after the fallback parses to a number, and the bar must equal
        // it.
        const auto shown = TtwkExtendedSpinEdit::Parse(field->text());
        QVERIFY(shown.has_value());
        QCOMPARE(bar->value(), int(*shown));
        TypeInto(field, QStringLiteral("200"));
        // Arrow keys step the field, and the bar follows.
        QTest::keyClick(field, Qt::Key_Up);
        // The Up key steps the field from 200 to 201, and the bar follows.
        QCOMPARE(bar->value(), 201);
    }

    void generateWaitsForAPreview() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        TConvertBitmapToContoursForm form;
        auto* generate = Child<QPushButton>(form, "btnGenerate");
        // Generate stays disabled until a preview exists; Preview with nothing loaded changes
        // nothing.
        QVERIFY(!generate->isEnabled());
        form.Preview(); // nothing loaded: nothing to preview
        QVERIFY(!generate->isEnabled());

        form.SetSourceImage(Disc(60, 20));
        // Straight after SetSourceImage the preview is still pending, so Generate is still off.
        QVERIFY(!generate->isEnabled()); // the preview is being built
        QTRY_VERIFY(generate->isEnabled());
        const QImage preview = form.PreviewImage();
        QCOMPARE(preview.size(), QSize(60, 60));
        // The disc's centre is black and a corner is white in the binarised preview.
        QCOMPARE(qGray(preview.pixel(30, 30)), 0);
        QCOMPARE(qGray(preview.pixel(2, 2)), 255);

        // Another image takes its own preview first.
        form.SetSourceImage(Disc(80, 30));
        QVERIFY(!generate->isEnabled());
        QTRY_VERIFY(generate->isEnabled());
        QCOMPARE(form.PreviewImage().size(), QSize(80, 80));
        QVERIFY(messages.entries.empty());
    }

    void previewFollowsTheControls() {
        TConvertBitmapToContoursForm form;
        // A grey ramp: the threshold decides how much of it is ink.
        QImage ramp(256, 20, QImage::Format_Grayscale8);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 256; ++x)
                ramp.scanLine(y)[x] = uchar(x);
        LoadAndWait(form, ramp);
        // Counts black pixels across row 10 of the current preview.
        const auto inkColumns = [&] {
            int n = 0;
            for (int x = 0; x < 256; ++x)
                n += qGray(form.PreviewImage().pixel(x, 10)) == 0;
            return n;
        };
        const int before = inkColumns(); // threshold 192
        QCOMPARE(before, 192);           // grey 1..192 (column 0 is the cleared border)
        // Bar 155 gives threshold 100, so the preview is rebuilt and pending at once.
        Child<QSlider>(form, "TrackBarThreshold")->setValue(255 - 100);
        QVERIFY(form.PreviewPending());
        QTRY_VERIFY(!form.PreviewPending());
        // Greys 1..100 are ink: a grey counts as ink when it is at most the threshold, and column
        // 0 is cleared.
        QCOMPARE(inkColumns(), 100);
        Child<QCheckBox>(form, "cbInvertBitmap")->setChecked(true);
        QTRY_VERIFY(!form.PreviewPending());
        // Inverted, greys 101..254 are ink: 154 columns.
        QCOMPARE(inkColumns(), 254 - 100); // grey 101..254 (255 is the cleared border)
    }

    void loadingRefusesWhatCannotBeTraced() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        // Writes the bytes to a file in the temporary directory and returns its path.
        const auto write = [&](const QString& name, const QByteArray& bytes) {
            QFile f(dir_.filePath(name));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            return f.fileName();
        };
        // Over the tracer's pixel limit, refused from the file's header.
        QImage page(4200, 4200, QImage::Format_Mono);
        page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        // Index 0 of the colour table is white, so the page is blank.
        page.fill(0);
        const QString huge = dir_.filePath(QStringLiteral("huge.png"));
        QVERIFY(page.save(huge));
        // Releases the big image's pixels once it is saved, since only the file is needed.
        page = QImage();
        const struct {
            QString path;
            const char* message;
        } refused[] = {
            {write("text.png", "this is no image"), "Could not read"},
            {write("empty.png", ""), "Could not read"},
            {dir_.filePath("missing.png"), "Could not read"},
            {huge, "4200 x 4200"},
        };
        TConvertBitmapToContoursForm form;
        LoadAndWait(form, Disc(40, 10));
        const auto source = form.Source();
        // Each refusal gives one Error message and must leave the previously loaded source and its
        // preview in place.
        for (const auto& r : refused) {
            messages.entries.clear();
            QVERIFY(!form.LoadImageFile(r.path));
            QCOMPARE(messages.entries.size(), size_t(1));
            QCOMPARE(messages.entries[0].icon, qlr::MessageIcon::Error);
            QVERIFY2(messages.Contains(r.message), messages.entries[0].text.c_str());
            // The image loaded before stays, with its preview.
            QCOMPARE(form.Source(), source);
            QVERIFY(form.HasPreview());
        }
    }

    void loadingReadsFormatsOverWhite() {
        qlr::RecordingMessages messages;
        qlr::ScopedMessages scope(messages);
        // Fails early if a needed image plugin is missing, before any file is made.
        for (const char* required : {"png", "jpg", "bmp", "gif", "tiff", "webp"})
            QVERIFY2(QImageReader::supportedImageFormats().contains(required), required);
        // A black square on white paper, in every format.
        QImage opaque(30, 30, QImage::Format_RGB32);
        opaque.fill(Qt::white);
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x)
                opaque.setPixel(x, y, qRgb(0, 0, 0));
        // Transparent paper with a half-transparent black square, where the
        // format keeps transparency.
        QImage translucent(30, 30, QImage::Format_ARGB32);
        translucent.fill(Qt::transparent);
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 20; ++x)
                translucent.setPixel(x, y, qRgba(0, 0, 0, 128));
        TConvertBitmapToContoursForm form;
        const struct {
            const char* format;
            bool alpha;
        } cases[] = {{"png", true},  {"tiff", true}, {"webp", true},
                     {"bmp", false}, {"gif", false}, {"jpg", false}};
        for (const auto& c : cases) {
            const QString path = dir_.filePath(QStringLiteral("image.") + c.format);
            // Formats Qt can write are saved directly. The others are converted from a PNG with
            // ImageMagick, whose exit code must be 0.
            if (QImageWriter::supportedImageFormats().contains(c.format)) {
                // Quality 100 keeps lossy JPEG close to pure black and white.
                QVERIFY2((c.alpha ? translucent : opaque).save(path, c.format, 100), c.format);
            } else {
                // Qt reads GIF but does not write it: ImageMagick makes the file.
                const QString png = dir_.filePath(QStringLiteral("for-convert.png"));
                QVERIFY(opaque.save(png));
                QCOMPARE(QProcess::execute(QStringLiteral("convert"), {png, path}), 0);
            }
            QVERIFY2(form.LoadImageFile(path), c.format);
            const QImage& read = form.Source()->Image();
            QCOMPARE(read.size(), QSize(30, 30));
            // The loaded image is flattened over white, so half-transparent black reads as a grey
            // near 127.
            QVERIFY(!read.hasAlphaChannel());
            // The paper is white; the square is grey over white (about 127)
            // where it was half transparent, else black.
            QVERIFY2(qGray(read.pixel(2, 2)) > 240, c.format);
            const int square = qGray(read.pixel(15, 15));
            QVERIFY2(c.alpha ? std::abs(square - 127) < 20 : square < 30, c.format);
        }
        QVERIFY(messages.entries.empty());
    }

    void generateAddsContoursInOneStep() {
        TConvertBitmapToContoursForm form;
        LoadAndWait(form, Disc(120, 40));
        const int contoursBefore = model_->ContourCount();
        const int32_t topBefore = model_->UndoOption().Top();
        // The parent is null; the callback imports straight into the model.
        QVERIFY(GenerateContours(nullptr, form, IntoModel()));
        QCOMPARE(model_->ContourCount(), contoursBefore + 1);
        // The whole import is one undo step.
        QCOMPARE(model_->UndoOption().Top(), topBefore + 1);
        QCOMPARE(QString::fromStdString(model_->UndoOption().GetUndoName()),
                 QStringLiteral("Add converted bitmap"));
        // Left-bottom of the contours at the origin, 4 units per pixel: the
        // disc spans about 80 pixels.
        const qlr::TGlyphOutline outline = model_->Outline();
        const size_t n = outline.EndPoints.size();
        // EndPoints holds each contour's last index, so the point after the second-to-last end
        // starts the newly added contour; with a single contour it starts at 0.
        const size_t first = n >= 2 ? size_t(outline.EndPoints[n - 2]) + 1 : 0;
        double minX = 1e9, minY = 1e9, maxX = -1e9;
        for (size_t i = first; i < outline.Points.size(); ++i) {
            if (!outline.Points[i].OnCurve)
                continue; // control points may stand outside the pixels' box
            minX = std::min(minX, outline.Points[i].X);
            minY = std::min(minY, outline.Points[i].Y);
            maxX = std::max(maxX, outline.Points[i].X);
        }
        QVERIFY2(minX >= 0 && minX <= 8, QByteArray::number(minX));
        QVERIFY2(minY >= 0 && minY <= 8, QByteArray::number(minY));
        // Radius 40 means about 80 pixels across, times 4 units gives 320.
        QVERIFY2(std::abs(maxX - 320) <= 8, QByteArray::number(maxX));
        // Undoing that one step removes the added contour.
        QVERIFY(model_->UndoOption().Undo());
        QCOMPARE(model_->ContourCount(), contoursBefore);
    }

    void aTraceThatFindsNothingChangesNothing() {
        QImage white(200, 200, QImage::Format_RGB32);
        white.fill(Qt::white);
        // Specks smaller than the minimum contour are dropped as well.
        QImage specks = white;
        // Nine single pixels on the diagonal. Each outline has 4 points, fewer than the default
        // minimum of 6, so all are dropped.
        for (int k = 10; k < 190; k += 20)
            specks.setPixel(k, k, qRgb(0, 0, 0));
        for (const QImage& image : {white, specks}) {
            TConvertBitmapToContoursForm form;
            LoadAndWait(form, image);
            const TGlyphState before = State();
            int handed = 0;
            // Generate reports false and never calls the import callback.
            QVERIFY(
                !GenerateContours(nullptr, form, [&](const qlr::TTracedContours&) { ++handed; }));
            QCOMPARE(handed, 0);
            VerifyUnchanged(before);
        }
    }

    void cancelDuringATraceChangesNothing() {
        TConvertBitmapToContoursForm form;
        // The smallest limits the fields allow make the curve fit long.
        TypeInto(Edit(form, "seError"), QStringLiteral("0.25"));
        TypeInto(Edit(form, "seMaxDev"), QStringLiteral("0.25"));
        TypeInto(Edit(form, "seMaxTrials"), QStringLiteral("200"));
        LoadAndWait(form, Noise(1500));
        const TGlyphState before = State();
        int handed = 0;
        QString stepAtCancel;
        // The last argument receives the progress form before it runs, so the test can attach a
        // timer to it.
        const bool imported = GenerateContours(
            nullptr, form, [&](const qlr::TTracedContours&) { ++handed; },
            [&](TGenerateContoursCancelForm& progress) {
                // Cancel once the curve fit is under way, as a user would.
                auto* poll = new QTimer(&progress);
                // Every 5 ms the timer checks whether the form is visible and past position 8. If
                // so, it stops and records the step. Then it clicks Cancel as a user would.
                connect(poll, &QTimer::timeout, &progress, [&progress, poll, &stepAtCancel] {
                    if (progress.isVisible() && progress.Position() >= 8) {
                        poll->stop();
                        stepAtCancel = progress.StepText();
                        QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
                    }
                });
                poll->start(5);
            });
        QVERIFY(!imported);
        QCOMPARE(handed, 0);
        // An empty step means the trace finished before the timer could cancel.
        QVERIFY2(!stepAtCancel.isEmpty(), "the trace ended before Cancel");
        VerifyUnchanged(before);
    }

    void theDialogRemembersItsSettings() {
        // Change some fields, leave with Cancel; the next dialog starts with them.
        const auto change = [] {
            auto* form =
                qobject_cast<TConvertBitmapToContoursForm*>(QApplication::activeModalWidget());
            QVERIFY(form);
            Child<QSlider>(*form, "TrackBarThreshold")->setValue(90);
            TypeInto(Edit(*form, "seError"), QStringLiteral("1.25"));
            Child<QRadioButton>(*form, "rbRightTop")->setChecked(true);
            form->reject();
        };
        QTimer::singleShot(0, change);
        // Leaving with reject makes RunImportImageDialog return false.
        QVERIFY(!RunImportImageDialog(nullptr, IntoModel()));
        qlr::TImportImageFields seen;
        QTimer::singleShot(0, [&seen] {
            auto* form =
                qobject_cast<TConvertBitmapToContoursForm*>(QApplication::activeModalWidget());
            QVERIFY(form);
            seen = form->Fields();
            // Settings carry over but the image does not, so Generate is off in the second dialog.
            QVERIFY(!Child<QPushButton>(*form, "btnGenerate")->isEnabled());
            form->reject();
        });
        QVERIFY(!RunImportImageDialog(nullptr, IntoModel()));
        QCOMPARE(seen.ThresholdPosition, 90);
        QCOMPARE(seen.MaxQuadraticError, 1.25);
        QCOMPARE(seen.Anchor, int(qlr::kAnchorRightTop));
    }

    void zoomToFitScalesTheViews() {
        TConvertBitmapToContoursForm form;
        // The form is shown so its views have a real size to fit.
        form.show();
        LoadAndWait(form, Disc(1200, 400));
        auto* dest = form.findChild<QLabel*>(QStringLiteral("imDest"));
        // Without zoom to fit, the preview pixmap is the image's own size.
        QCOMPARE(dest->pixmap().size(), QSize(1200, 1200));
        form.SetZoomToFit(true);
        // Zoom to fit shrinks the 1200-pixel image and keeps it square.
        QVERIFY(dest->pixmap().width() < 1200);
        QCOMPARE(dest->pixmap().width(), dest->pixmap().height());
        form.SetZoomToFit(false);
        QCOMPARE(dest->pixmap().size(), QSize(1200, 1200));
    }
};

// Runs every private slot, with init and cleanup around each.
QTEST_MAIN(ImportImageDialogTest)
#include "import_image_dialog_qtest.moc"
