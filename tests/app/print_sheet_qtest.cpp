// Printing glyph sheets: the Print Options dialog's linked fields and lines on
// a real (PDF) printer, and whole print runs written to PDF files that poppler
// reads back.

#include "app/print_job.h"
#include "app/print_layout.h"
#include "app/print_options_dialog.h"
#include "app/print_progress_dialog.h"
#include "controls/spin_button.h"
#include "dialogs/options_number_edit.h"
#include "font/font.h"
#include "platform/user_messages.h"
#include "support/run_process.h"
#include "support/test_paths.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace print_layout;

namespace {

// The printer every test uses: a PDF printer on A4 at a fixed resolution, so
// the numbers do not depend on the machine's print setup.
void MakePdfPrinter(QPrinter& printer, const QString& file = QString()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The dialog reports this resolution back as the page's dpi (checked as 600 below), so every
    // count rests on it.
    printer.setResolution(600);
    // A4 portrait with 10 mm on each side, so the printable area, and with it every cell count, is
    // the same on every machine.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    printer.setOutputFileName(file);
}

// Runs pdfinfo and reads the number after "Pages:". It returns -1 when that line is missing, for
// example when the file was never written, so a page-count comparison then fails.
int PdfPages(const QString& file) {
    const auto info = qlrtest::RunProcess("/usr/bin/pdfinfo", {file.toStdString()});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromStdString(info.out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page 1 of a PDF as a PNG kept in the test output folder.
QImage FirstPage(const QString& pdf, const std::string& name) {
    // With -singlefile, pdftoppm writes base plus ".png" with no page number appended; -r 50
    // renders at 50 dpi, and -f 1 -l 1 limits it to page 1. If rendering fails, the QImage is
    // null.
    const std::string base = qlrtest::OutputPath(name);
    qlrtest::RunProcess("/usr/bin/pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "1",
                                              "-singlefile", pdf.toStdString(), base});
    return QImage(QString::fromStdString(base + ".png"));
}

// Counts pixels whose gray value is below 128. The loop bounds also stop at the image edge, so an
// area reaching past the image is cut off rather than read outside it.
int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// Takes the first space-separated word as a number, so "3 pages." gives 3; a line that does not
// start with a number gives 0.
int LeadingNumber(const QString& line) {
    return line.section(QLatin1Char(' '), 0, 0).toInt();
}

// Leaves a box the way a user does: the focus moves on.
void Leave(TNumberEdit* edit, QWidget* next) {
    // Focus is given to the field first, and the test waits until it has it, because only a field
    // that held focus and then loses it runs its leave handling. The QTRY macros wait for the
    // focus events to be delivered.
    edit->Edit()->setFocus();
    QTRY_VERIFY(edit->Edit()->hasFocus());
    next->setFocus();
    QTRY_VERIFY(!edit->Edit()->hasFocus());
}

// selectAll makes the keys replace the old text. The field is not left here, so only the handling
// done while typing runs.
void TypeInto(TNumberEdit* edit, const QString& text) {
    edit->Edit()->setFocus();
    edit->Edit()->selectAll();
    QTest::keyClicks(edit->Edit(), text);
}

} // namespace

class PrintSheetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qlr::TFTfont> dejaVu_;
    // Output folder for the PDF tests; the temporary folder and its files are removed when the
    // test object is destroyed.
    QTemporaryDir dir_;
    qlr::RecordingMessages messages_;
    // Held in a unique_ptr so it can be created in initTestCase, after the font loads, and stay
    // installed for the whole run.
    std::unique_ptr<qlr::ScopedMessages> scoped_;

private slots:
    // The font is loaded once and shared by every test. init undoes the only change a test makes
    // to it, the glyph selection.
    void initTestCase() {
        const std::string path = qlrtest::SystemFont("DejaVuSans.ttf");
        // Without DejaVuSans, initTestCase fails and no other test in this class runs.
        QVERIFY2(!path.empty(), "DejaVuSans is not installed");
        dejaVu_ = std::make_unique<qlr::TFTfont>();
        QVERIFY(dejaVu_->LoadFromFile(path));
        scoped_ = std::make_unique<qlr::ScopedMessages>(messages_);
    }
    // Clears the recorded messages and beeps and empties the selection, so each test starts with
    // nothing selected and nothing reported.
    void init() {
        messages_.entries.clear();
        messages_.beeps = 0;
        dejaVu_->Glyf->SetSelection({});
    }

    // On showing, the fields follow the printer's page at 24 points.
    void optionsStartFromThePrinterPage() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        const TPage page = dialog.Page();
        QCOMPARE(page.dpi, 600);
        // The point-size field has no upper bound on its counts; 18 points is the smallest size,
        // so it gives the largest counts, and those are the arrows' maximums.
        const TGeometry at24 = Geometry(24, page);
        const TGeometry at18 = Geometry(18, page);
        QCOMPARE(dialog.PointSizeEdit()->Text(), QStringLiteral("24"));
        // "Rows" holds the count across and "Columns" the count down, the reverse of what the
        // field names suggest.
        QCOMPARE(dialog.RowsEdit()->Value(), at24.across);
        QCOMPARE(dialog.ColumnsEdit()->Value(), at24.down);
        QCOMPARE(dialog.RowsEdit()->Maximum(), at18.across);
        QCOMPARE(dialog.ColumnsEdit()->Maximum(), at18.down);
        const TResultLines lines = ResultLines(dejaVu_->GetNumGlyphs(), at24);
        QCOMPARE(dialog.ResultLines(), (QStringList{QString::fromStdString(lines.message),
                                                    QString::fromStdString(lines.total),
                                                    QString::fromStdString(lines.line2),
                                                    QString::fromStdString(lines.line3)}));
        // No selection: the box is off and cannot be checked.
        QVERIFY(!dialog.SelectionBox()->isEnabled());
        QVERIFY(!dialog.PrintSelection());
    }

    // Three glyphs are selected, so the selection box starts enabled and checked, and the total
    // line reports one page of 3 glyphs. Unchecking it counts the whole font, which takes several
    // pages, hence the plural " pages.".
    void selectionCountsOnlyTheSelectedGlyphs() {
        dejaVu_->Glyf->SetSelection(std::vector<int>{5, 6, 7});
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        QVERIFY(dialog.SelectionBox()->isEnabled());
        QVERIFY(dialog.PrintSelection());
        QCOMPARE(dialog.ResultLines().at(1), QStringLiteral("1 page with 3 glyphs."));
        dialog.SelectionBox()->setChecked(false);
        QVERIFY(dialog.ResultLines().at(1).endsWith(QStringLiteral(" pages.")));
        QCOMPARE(GlyphsToPrint(*dejaVu_, true), (std::vector<int>{5, 6, 7}));
    }

    // What leaving "Point size" makes of the text typed into it.
    void pointSizeField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("printable");
        // 5000 is clamped to 2048. At that size no cell fits across the page (see the layout
        // test), so OK turns off. 3 is raised to 18, and text with no number falls back to the
        // size shown before.
        QTest::newRow("above the largest") << "5000"
                                           << "2048.0000" << 0 << false;
        QTest::newRow("below the smallest") << "3"
                                            << "18.0000" << 0 << true;
        QTest::newRow("fraction") << "30.25"
                                  << "30.2500" << 0 << true;
        QTest::newRow("letters restore the last size") << "abc"
                                                       << "24.0000" << 3 << true;
    }

    void pointSizeField() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, beeps);
        QFETCH(bool, printable);
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        // The dialog is shown and active so that focus can really move between its fields; Leave
        // depends on that.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        TypeInto(dialog.PointSizeEdit(), typed);
        Leave(dialog.PointSizeEdit(), dialog.RowsEdit()->Edit());
        QCOMPARE(dialog.PointSizeEdit()->Text(), shown);
        QCOMPARE(messages_.beeps, beeps);
        QCOMPARE(dialog.OkButton()->isEnabled(), printable);
        // The shown text is parsed back into a number, so "2048.0000" gives 2048.0 to compare with
        // the dialog's size.
        const double size = shown.toDouble();
        QCOMPARE(dialog.PointSize(), size);
        // At 2048 points no cell fits across, so across is 0, yet the Rows field never shows less
        // than 1.
        QCOMPARE(dialog.RowsEdit()->Value(), std::max(1, Geometry(size, dialog.Page()).across));
        if (!printable)
            QCOMPARE(dialog.ResultLines().mid(0, 2),
                     (QStringList{"Printing not allowed.", "Glyph exceeds page."}));
    }

    // A size typed in range counts at once, before the field is left.
    void typedSizeUpdatesTheLinesAtOnce() {
        // The dialog is never shown here: typing alone, with no leave, must update the size, the
        // Rows count and the first result line.
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        TypeInto(dialog.PointSizeEdit(), QStringLiteral("100"));
        QCOMPARE(dialog.PointSize(), 100.0);
        const TGeometry g = Geometry(100, dialog.Page());
        QCOMPARE(dialog.RowsEdit()->Value(), g.across);
        QCOMPARE(dialog.ResultLines().at(0),
                 QStringLiteral("%1 glyphs fit on one page.").arg(g.PerPage()));
    }

    // The arrows of "Rows" and "Columns" pick the point size for that count.
    void rowsAndColumnsSetThePointSize() {
        // An up-click on Rows raises the count by one and sets the size PointSizeForAcross gives
        // for it. The field then shows PointSizeText with whole set, so a whole size appears
        // without decimals.
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        const int across = dialog.RowsEdit()->Value();
        dialog.RowsEdit()->Arrows()->UpClick();
        QCOMPARE(dialog.RowsEdit()->Value(), across + 1);
        QCOMPARE(dialog.PointSize(), PointSizeForAcross(across + 1, dialog.Page()));
        QCOMPARE(Geometry(dialog.PointSize(), dialog.Page()).across, across + 1);
        QCOMPARE(dialog.PointSizeEdit()->Text(),
                 QString::fromStdString(PointSizeText(dialog.PointSize(), true)));

        // Down only has to reach at least the requested count: as in the layout test, the chosen
        // size may leave more rows than asked.
        const int down = dialog.ColumnsEdit()->Value();
        dialog.ColumnsEdit()->Arrows()->DownClick();
        QCOMPARE(dialog.PointSize(), PointSizeForDown(down - 1, dialog.Page()));
        QVERIFY(Geometry(dialog.PointSize(), dialog.Page()).down >= down - 1);

        // The point-size arrows count on from the rounded size.
        const int rounded = RoundHalfEven(dialog.PointSize());
        dialog.PointSizeEdit()->Arrows()->UpClick();
        QCOMPARE(dialog.PointSizeEdit()->Text(), QString::number(rounded + 1));
        QCOMPARE(dialog.PointSize(), double(rounded + 1));
    }

    // Passing through "Rows" without changing it keeps the size typed before.
    void passingThroughRowsKeepsTheSize() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Passing through Rows and Columns without typing leaves the size at 24. Typing "x" into
        // Rows and leaving then restores the count for 24 points and keeps the size.
        Leave(dialog.RowsEdit(), dialog.ColumnsEdit()->Edit());
        Leave(dialog.ColumnsEdit(), dialog.PointSizeEdit()->Edit());
        QCOMPARE(dialog.PointSize(), 24.0);
        TypeInto(dialog.RowsEdit(), QStringLiteral("x"));
        Leave(dialog.RowsEdit(), dialog.ColumnsEdit()->Edit());
        QCOMPARE(dialog.RowsEdit()->Value(), Geometry(24, dialog.Page()).across);
        QCOMPARE(dialog.PointSize(), 24.0);
    }

    // "Setup..." reads the printer again: a landscape page holds other counts.
    void setupReadsThePrinterAgain() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        // The setup chooser is replaced, so no real printer dialog opens; it only turns the page
        // to landscape. Setup must read the page again for the counts below to change.
        dialog.Choosers().setup = [](QPrinter& p) {
            return p.setPageOrientation(QPageLayout::Landscape);
        };
        dialog.Setup();
        const TPage page = dialog.Page();
        // Width above height proves the page was read again after the setup.
        QVERIFY(page.width > page.height);
        QCOMPARE(dialog.RowsEdit()->Maximum(), Geometry(18, page).across);
        QCOMPARE(dialog.RowsEdit()->Value(), Geometry(24, page).across);
    }

    // "Print to PDF..." ends the dialog with the chosen file (".pdf" added).
    void printToPdfChoosesAFile() {
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        // An empty file name means the choice was cancelled, so the dialog stays open and is not
        // accepted.
        dialog.Choosers().pdfFile = [] { return QString(); };
        dialog.PrintToPdf();
        QVERIFY(dialog.result() != QDialog::Accepted);
        // A name without a suffix gets ".pdf" added, and the dialog ends with Accepted.
        dialog.Choosers().pdfFile = [this] { return dir_.filePath(QStringLiteral("sheet")); };
        dialog.PrintToPdf();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.PdfFile(), dir_.filePath(QStringLiteral("sheet.pdf")));
    }

    // The whole font at 24 points: as many pages as the dialog announced, and
    // page 1 shows its header line and glyph cells.
    void wholeFontToPdf() {
        // The file passes through PrintToPdf, just as the user picks it, before the real print
        // run.
        const QString file = dir_.filePath(QStringLiteral("dejavu.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer);
        TPrintingDlg dialog(printer, *dejaVu_);
        dialog.Choosers().pdfFile = [&file] { return file; };
        dialog.PrintToPdf();
        QCOMPARE(dialog.PdfFile(), file);
        // The page count comes from the total line, for example "3 pages." gives 3. More than one
        // page means the run has to break pages.
        const int announced = LeadingNumber(dialog.ResultLines().at(1));
        QVERIFY(announced > 1);

        QPrinter pdf(QPrinter::HighResolution);
        // The run uses a second printer, prepared from the dialog's printer and the chosen file,
        // and the dialog's own size and selection choice.
        PreparePdfPrinter(pdf, printer, dialog.PdfFile());
        QVERIFY(PrintGlyphSheet(nullptr, pdf, dejaVu_.get(), QStringLiteral("DejaVuSans.ttf"),
                                dialog.PointSize(), dialog.PrintSelection()));
        // A successful run records no user message.
        QVERIFY(messages_.entries.empty());
        QCOMPARE(PdfPages(file), announced);

        // At 50 dpi an A4 page is a few hundred pixels across; band is its top twentieth, where
        // the header line belongs.
        const QImage page = FirstPage(file, "print_sheet_dejavu_page1");
        QVERIFY(!page.isNull());
        // The header line sits in the top band; cells fill the page below it.
        const int band = page.height() / 20;
        QVERIFY(DarkPixels(page, QRect(0, 0, page.width(), band)) > 20);
        // Below the band, more dark pixels than ten whole rows' width shows that glyph cells, not
        // just a stray line, were drawn.
        QVERIFY(DarkPixels(page, QRect(0, band, page.width(), page.height() - band)) >
                page.width() * 10);
    }

    // No glyphs to print: page 1 with its header only.
    void nothingToPrintMakesTheHeaderPage() {
        // init emptied the selection, and printSelection is true, so no glyphs are printed; the
        // run still writes page 1 with its header.
        const QString file = dir_.filePath(QStringLiteral("empty.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, file);
        QVERIFY(
            PrintGlyphSheet(nullptr, printer, dejaVu_.get(), QStringLiteral("x.ttf"), 24, true));
        QCOMPARE(PdfPages(file), 1);
        const QImage page = FirstPage(file, "print_sheet_header_only");
        const int band = page.height() / 20;
        QVERIFY(DarkPixels(page, QRect(0, 0, page.width(), band)) > 20);
        // Exactly zero dark pixels below the band: nothing at all is drawn under the header.
        QCOMPARE(DarkPixels(page, QRect(0, band, page.width(), page.height() - band)), 0);
    }

    // Cancel is taken between glyphs: within the next ten, the job stops,
    // the document is dropped and the user is told.
    void cancelStopsWithinTenGlyphs() {
        // The hook receives the count of glyphs printed so far. At 3 it queues a click on Cancel
        // through a zero timer, so the click comes from the event loop rather than from inside the
        // hook.
        const QString file = dir_.filePath(QStringLiteral("cancelled.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, file);
        int last = 0;
        const bool ok = PrintGlyphSheet(nullptr, printer, dejaVu_.get(), QStringLiteral("x.ttf"),
                                        24, false, [&last](TFormPrintAbort& dialog) {
                                            dialog.SetGlyphHook([&last, &dialog](int printed) {
                                                last = printed;
                                                if (printed == 3)
                                                    QTimer::singleShot(0, dialog.CancelButton(),
                                                                       &QPushButton::click);
                                            });
                                        });
        QVERIFY(!ok);
        // last ends between 3 and 13: the cancel is noticed within ten glyphs after the click.
        QVERIFY2(last >= 3 && last <= 13, qPrintable(QString::number(last)));
        QVERIFY(messages_.Contains("Print job aborted."));
    }

    // A second print while one runs is refused, and reported as done.
    void busyPrinterRefusesASecondJob() {
        // The second job is started from the hook while the first has printed its first glyph.
        QPrinter printer(QPrinter::HighResolution);
        MakePdfPrinter(printer, dir_.filePath(QStringLiteral("first.pdf")));
        QPrinter second(QPrinter::HighResolution);
        MakePdfPrinter(second, dir_.filePath(QStringLiteral("second.pdf")));
        dejaVu_->Glyf->SetSelection(std::vector<int>{1, 2, 3});
        bool secondResult = false;
        QVERIFY(PrintGlyphSheet(nullptr, printer, dejaVu_.get(), QStringLiteral("x.ttf"), 24, true,
                                [&](TFormPrintAbort& dialog) {
                                    dialog.SetGlyphHook([&](int printed) {
                                        if (printed == 1)
                                            secondResult =
                                                PrintGlyphSheet(nullptr, second, dejaVu_.get(),
                                                                QStringLiteral("x.ttf"), 24, true);
                                    });
                                }));
        // The refused job returns true and only reports "Printer is busy."; its PDF is never
        // created.
        QVERIFY(secondResult);
        QVERIFY(messages_.Contains("Printer is busy."));
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("second.pdf"))));
        // A window whose font is not loaded prints nothing.
        QVERIFY(!PrintGlyphSheet(nullptr, second, nullptr, QStringLiteral("x.ttf"), 24, false));
    }

    // A PDF that cannot be written is reported, not printed in silence.
    void unwritableFileIsReported() {
        QPrinter printer(QPrinter::HighResolution);
        // The folder does not exist under the temporary folder, so the PDF cannot be opened; the
        // run returns false and tells the user.
        MakePdfPrinter(printer, dir_.filePath(QStringLiteral("missing/folder/x.pdf")));
        QVERIFY(
            !PrintGlyphSheet(nullptr, printer, dejaVu_.get(), QStringLiteral("x.ttf"), 24, false));
        QVERIFY(messages_.Contains("Could not write the file"));
    }
};

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(PrintSheetTest)
#include "print_sheet_qtest.moc"
