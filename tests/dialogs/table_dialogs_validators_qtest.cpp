// Edits through the header, metrics, kerning and grayscale dialogs, saved:
// the sanitizer accepts the font, fontTools reads the new values (and the
// ones the dialogs kept), and FreeType kerns with the new pair.
#include "dialogs/gasp_dialog.h"
#include "dialogs/header_dialog.h"
#include "dialogs/kerning_dialog.h"
#include "dialogs/metrics_dialog.h"
#include "support/run_process.h"
#include "table_dialog_fixtures.h"

#include <QComboBox>
#include <QSpinBox>
#include <QtTest>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Run as python3 -c with the saved font's path and the two glyph indices, this prints one line:
// weight class, fsSelection, typo line gap, vendor ID, kern value, sorted gasp ranges and head
// revision. The kern loop passes the value found so far as get's default, so the last subtable
// that holds the pair wins, and value stays None when no subtable holds it.
const char kReadBack[] = R"(
import sys
from fontTools.ttLib import TTFont
f = TTFont(sys.argv[1])
os2 = f['OS/2']
left, right = f.getGlyphName(int(sys.argv[2])), f.getGlyphName(int(sys.argv[3]))
value = None
for t in f['kern'].kernTables:
    value = t.kernTable.get((left, right), value)
print(os2.usWeightClass, os2.fsSelection, os2.sTypoLineGap, os2.achVendID, value,
      sorted(f['gasp'].gaspRange.items()), f['head'].fontRevision)
)";

// FreeType's kerning of two glyphs in font units.
long FreeTypeKerning(const std::vector<uint8_t>& image, unsigned left, unsigned right) {
    // Returns -1 when FreeType does not start, and 99999 when the face does not open, has no
    // kerning or FT_Get_Kerning fails, so neither can match the expected -123; FT_KERNING_UNSCALED
    // gives the value in font units, comparable with the pair's Value.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library))
        return -1;
    FT_Face face = nullptr;
    long value = 99999;
    if (!FT_New_Memory_Face(library, image.data(), FT_Long(image.size()), 0, &face)) {
        FT_Vector kerning{};
        if (FT_HAS_KERNING(face) &&
            !FT_Get_Kerning(face, left, right, FT_KERNING_UNSCALED, &kerning))
            value = kerning.x;
        // The face reads straight from image's buffer, so it is released here while image is
        // alive, and before the library.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return value;
}

} // namespace

class TableDialogsValidatorsTest : public QObject {
    Q_OBJECT
private slots:
    void savedEditsPassTheValidators() {
        auto font = dialogtest::SystemFont("DejaVuSans.ttf");
        if (!font)
            QSKIP("DejaVuSans.ttf is not installed");
        // Values no control shows, which the metrics dialog keeps.
        font->OS2->UsWeightClass = 450;
        // The expected fsSelection of 192 (0xC0) on readback includes this 0x80 bit.
        font->OS2->FsSelection = uint16_t(font->OS2->FsSelection | 0x80);

        // seen is reused for all four dialogs; WhenShown sets it back to false each time.
        bool seen = false;
        dialogtest::WhenShown<TFontMetricsForm>(
            [](TFontMetricsForm* d) {
                d->findChild<QSpinBox*>("seintsTypoLineGap")->setValue(123);
                // Read back as achVendID 'qz' padded with two spaces, which puts three spaces
                // before -123 in the expected line.
                d->findChild<QComboBox*>("cbVendor")->setEditText("qz");
                d->OkClicked();
            },
            &seen);
        QVERIFY(ShowMetricsDialog(nullptr, *font) && seen);

        dialogtest::WhenShown<TFontHeaderForm>(
            [](TFontHeaderForm* d) {
                d->findChild<QSpinBox*>("seFontRevisionMajorVersion")->setValue(3);
                // 0x8000 is half of the 16-bit fraction, so fontTools reads the 16.16 revision as
                // 3.5.
                d->findChild<QSpinBox*>("seFontRevisionMinorVersion")->setValue(0x8000);
                d->OkClicked();
            },
            &seen);
        QVERIFY(ShowHeaderDialog(nullptr, *font) && seen);

        // A pair DejaVuSans does not kern: glyphs 40 and 41.
        const qlr::TqlrKerningPair pair{40, 41, -123};
        QVERIFY(!TKerningModel(*font).Exists(pair.Left, pair.Right));
        dialogtest::WhenShown<TKerningForm>(
            [pair](TKerningForm* d) {
                QVERIFY(d->AddPair(pair));
                d->accept();
            },
            &seen);
        QVERIFY(ShowKerningDialog(nullptr, *font) && seen);

        dialogtest::WhenShown<TGaspForm>(
            [](TGaspForm* d) {
                // Read back between the font's own ranges: (8, 2), (12, 1), (65535, 3).
                d->InsertRange(12, 1);
                d->OkClicked();
            },
            &seen);
        QVERIFY(ShowGaspDialog(nullptr, *font) && seen);

        const std::vector<uint8_t> image = qlrtest::SaveImage(*font);
        std::string log;
        QVERIFY2(qlrtest::OtsAccepts(image, log), log.c_str());
        const std::string path = qlrtest::OutputPath("table-dialogs-edited.ttf");
        QVERIFY(qlrtest::WriteFile(path, image));
        const qlrtest::ProcessResult read = qlrtest::RunProcess(
            "/usr/bin/python3",
            {"-c", kReadBack, path, std::to_string(pair.Left), std::to_string(pair.Right)});
        QVERIFY2(read.exitCode == 0, read.err.c_str());
        QCOMPARE(QString::fromStdString(read.out).trimmed(),
                 QString("450 192 123 qz   -123 [(8, 2), (12, 1), (65535, 3)] 3.5"));
        QCOMPARE(FreeTypeKerning(image, pair.Left, pair.Right), long(pair.Value));
    }
};

QTEST_MAIN(TableDialogsValidatorsTest)
#include "table_dialogs_validators_qtest.moc"
