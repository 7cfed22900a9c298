// The glyph sheet's arithmetic: cell sizes from the point size and the
// printer, the result lines of the print options, the point size that fits a
// number of cells across or down, and the texts on the printed pages.

#include "app/print_layout.h"

#include <QtTest>
#include <string>

using namespace print_layout;

namespace {

// Printable A4 pages as a printer reports them, at two resolutions.
const TPage kA4At300{300, 2380, 3407};
const TPage kA4At1200{1200, 9520, 13628};

TGeometry Cells(int across, int down) {
    TGeometry g;
    g.across = across;
    g.down = down;
    return g;
}

} // namespace

Q_DECLARE_METATYPE(print_layout::TPage)

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void resultLines_data() {
        QTest::addColumn<int>("glyphs");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        QTest::addColumn<bool>("printable");
        QTest::addColumn<QStringList>("lines"); // lbMessage, lbTotal, Label2, Label3
        QTest::newRow("326 at 120 a page")
            << 326 << 10 << 12 << true
            << QStringList{"120 glyphs fit on one page.", "3 pages.",
                           "2 pages with each 120 glyphs.", "1 page with 86 glyphs."};
        QTest::newRow("exactly 240") << 240 << 10 << 12 << true
                                     << QStringList{"120 glyphs fit on one page.", "2 pages.",
                                                    "2 pages with each 120 glyphs.", ""};
        QTest::newRow("121: one left for the last page")
            << 121 << 10 << 12 << true
            << QStringList{"120 glyphs fit on one page.", "2 pages.",
                           "1 page with each 120 glyphs.", "1 page with 1 glyph."};
        QTest::newRow("one cell a page") << 3 << 1 << 1 << true
                                         << QStringList{"1 glyph fit on one page.", "3 pages.",
                                                        "3 pages with each 1 glyph.", ""};
        QTest::newRow("all on one page")
            << 7 << 10 << 12 << true
            << QStringList{"120 glyphs fit on one page.", "1 page with 7 glyphs.", "", ""};
        QTest::newRow("font without glyphs")
            << 0 << 10 << 12 << true
            << QStringList{"120 glyphs fit on one page.", "1 page with 0 glyph.", "", ""};
        QTest::newRow("font without glyphs, one cell a page")
            << 0 << 1 << 1 << true
            << QStringList{"1 glyph fit on one page.", "1 page with 0 glyph.", "", ""};
        QTest::newRow("cell wider than the page")
            << 10 << 0 << 5 << false
            << QStringList{"Printing not allowed.", "Glyph exceeds page.", "", ""};
        QTest::newRow("cell taller than the page")
            << 10 << 5 << 0 << false
            << QStringList{"Printing not allowed.", "Glyph exceeds page.", "", ""};
    }

    void resultLines() {
        QFETCH(int, glyphs);
        QFETCH(int, across);
        QFETCH(int, down);
        QFETCH(bool, printable);
        QFETCH(QStringList, lines);
        const TResultLines r = ResultLines(glyphs, Cells(across, down));
        QCOMPARE(r.printable, printable);
        const QStringList got{QString::fromStdString(r.message), QString::fromStdString(r.total),
                              QString::fromStdString(r.line2), QString::fromStdString(r.line3)};
        QCOMPARE(got, lines);
    }

    void pagesMatchTheTotalLine() {
        const TGeometry g = Cells(10, 12);
        QCOMPARE(PageCount(326, g), 3);
        QCOMPARE(PageCount(240, g), 2);
        QCOMPARE(PageCount(1, g), 1);
        // A font without glyphs still prints the header of page 1.
        QCOMPARE(PageCount(0, g), 1);
        QCOMPARE(PageCount(0, Cells(1, 1)), 1);
    }

    // Hand-worked values of the geometry, written out from the definitions:
    // h = D*P/72/1.4, S = round(2h), c = min(round(P/5)+1, 16),
    // C = round(c*D/72*1.2), Hh = 2*round(12*D/72*1.2), A = PW div S,
    // B = (PH - Hh) div (S + C).
    void geometry_data() {
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<TPage>("page");
        QTest::addColumn<QList<int>>("expected"); // S, c, C, Hh, A, B
        // h = 71.43: S 143, c 6, C 30, Hh 120, A 2380/143 = 16, B 3287/173 = 19.
        QTest::newRow("24 pt at 300 dpi")
            << 24.0 << kA4At300 << QList<int>{143, 6, 30, 120, 16, 19};
        // h = 285.71: S 571, c 6, C 120, Hh 480, A 16, B 13148/691 = 19.
        QTest::newRow("24 pt at 1200 dpi")
            << 24.0 << kA4At1200 << QList<int>{571, 6, 120, 480, 16, 19};
        // h = 53.57: S 107, c round(3.6)+1 = 5, C 25, A 22, B 3287/132 = 24.
        QTest::newRow("18 pt at 300 dpi")
            << 18.0 << kA4At300 << QList<int>{107, 5, 25, 120, 22, 24};
        // h = 297.62: S 595, c min(21, 16) = 16, C 80, A 4, B 3287/675 = 4.
        QTest::newRow("100 pt at 300 dpi")
            << 100.0 << kA4At300 << QList<int>{595, 16, 80, 120, 4, 4};
        // h = 6095: S 12190 is wider than the page.
        QTest::newRow("2048 pt at 300 dpi")
            << 2048.0 << kA4At300 << QList<int>{12190, 16, 80, 120, 0, 0};
    }

    void geometry() {
        QFETCH(double, pointSize);
        QFETCH(TPage, page);
        QFETCH(QList<int>, expected);
        const TGeometry g = Geometry(pointSize, page);
        const QList<int> got{g.cellSide,     g.captionPoints, g.captionHeight,
                             g.headerHeight, g.across,        g.down};
        QCOMPARE(got, expected);
    }

    void rowsAndColumnsGiveThePointSizeThatFitsThem_data() {
        QTest::addColumn<TPage>("page");
        QTest::newRow("300 dpi") << kA4At300;
        QTest::newRow("1200 dpi") << kA4At1200;
    }

    // Every number the arrows allow (1 .. the count at 18 points) leads to a
    // point size within 18..2048 whose page holds exactly that many cells
    // across, and at least that many down; the size is about the largest that
    // does (a few percent larger no longer fits).
    void rowsAndColumnsGiveThePointSizeThatFitsThem() {
        QFETCH(TPage, page);
        const TGeometry smallest = Geometry(kMinPointSize, page);
        QVERIFY(smallest.across > 1 && smallest.down > 1);
        for (int n = 1; n <= smallest.across; ++n) {
            const double p = PointSizeForAcross(n, page);
            QVERIFY2(p >= kMinPointSize && p <= kMaxPointSize, qPrintable(QString::number(n)));
            QCOMPARE(Geometry(p, page).across, n);
            if (p * 1.03 <= kMaxPointSize)
                QVERIFY2(Geometry(p * 1.03, page).across < n, qPrintable(QString::number(n)));
        }
        for (int m = 1; m <= smallest.down; ++m) {
            const double p = PointSizeForDown(m, page);
            QVERIFY2(p >= kMinPointSize && p <= kMaxPointSize, qPrintable(QString::number(m)));
            QVERIFY2(Geometry(p, page).down >= m, qPrintable(QString::number(m)));
            if (p > kMinPointSize && p * 1.01 <= kMaxPointSize)
                QVERIFY2(Geometry(p * 1.01, page).down < m, qPrintable(QString::number(m)));
        }
    }

    void unusablePrinterGivesTheSmallestSize() {
        QCOMPARE(PointSizeForAcross(3, TPage{}), kMinPointSize);
        QCOMPARE(PointSizeForDown(3, TPage{0, 100, 100}), kMinPointSize);
        QCOMPARE(Geometry(24, TPage{}).PerPage(), 0);
    }

    void pointSizeText_data() {
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("text");
        QTest::newRow("the largest size") << 2048.0 << false << "2048.0000";
        QTest::newRow("five significant digits") << 24.123456 << false << "24.1230";
        QTest::newRow("rounded at the fifth digit") << 123.45678 << false << "123.4600";
        QTest::newRow("whole number as such") << 26.0 << true << "26";
        QTest::newRow("fraction when whole is asked") << 26.5 << true << "26.5000";
    }

    void pointSizeText() {
        QFETCH(double, pointSize);
        QFETCH(bool, whole);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(PointSizeText(pointSize, whole)), text);
    }

    void headerAndTitleTexts() {
        QCOMPARE(QString::fromStdString(HeaderText("/fonts/a.ttf", 326, 23.6, 2, 3)),
                 QStringLiteral("/fonts/a.ttf,  326 glyphs,   pointsize:24,  page 2/3"));
        QCOMPARE(QString::fromStdString(JobTitle("2.0.0.1", "/home/u/fonts/My Font.ttf", true)),
                 QStringLiteral("QLR v2.0.0.1 - My Font.ttf (S)"));
        QCOMPARE(QString::fromStdString(JobTitle("2.0", "plain.ttf", false)),
                 QStringLiteral("QLR v2.0 - plain.ttf (A)"));
    }

    // Cells run across, then down; each page starts again below its header.
    void cellPlaces() {
        TGeometry g = Cells(3, 2);
        g.cellSide = 100;
        g.captionHeight = 20;
        const struct {
            int k, x, rawY, page;
        } cases[] = {{0, 1, 0, 1},     {2, 201, 0, 1}, {3, 1, 120, 1},
                     {5, 201, 120, 1}, {6, 1, 240, 2}, {11, 201, 360, 2}};
        for (const auto& c : cases) {
            const TCellPlace place = CellPlace(c.k, g);
            QCOMPARE(place.x, c.x);
            QCOMPARE(place.rawY, c.rawY);
            QCOMPARE(place.page, c.page);
        }
    }

    void captionsShortenToFitTheirCell_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("cellSide");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        // Ten pixels per byte: "abc" in 100 is centred at 35.
        QTest::newRow("fits, centred") << "abc" << 100 << "abc" << 35;
        // 100 - 100 = 0 < 5: cut to 8 characters, (100 - 80) / 2 = 10.
        // (105 - 120) / 2 < 5 until "abcdefghi": (105 - 90) / 2 = 7.
        QTest::newRow("too long loses its end") << "abcdefghijkl" << 105 << "abcdefghi" << 7;
        QTest::newRow("exactly 5 each side stays") << "abcdefghi" << 100 << "abcdefghi" << 5;
        QTest::newRow("nothing fits") << "abc" << 8 << "" << 5;
        QTest::newRow("no name") << "" << 100 << "" << 50;
        // A multi-byte character goes as a whole: "é" is two bytes.
        QTest::newRow("whole characters go") << "abcdefghé" << 100 << "abcdefgh" << 10;
    }

    void captionsShortenToFitTheirCell() {
        QFETCH(QString, name);
        QFETCH(int, cellSide);
        QFETCH(QString, text);
        QFETCH(int, offset);
        const TCaptionFit fit = FitCaption(name.toStdString(), cellSide,
                                           [](const std::string& t) { return int(t.size()) * 10; });
        QCOMPARE(QString::fromStdString(fit.text), text);
        QCOMPARE(fit.offset, offset);
    }
};

QTEST_GUILESS_MAIN(PrintLayoutTest)
#include "print_layout_qtest.moc"
