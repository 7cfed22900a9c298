// How the overview's cells look: caption colours that can be read on their
// strip, smooth or monochrome glyphs, names made up for glyphs a font leaves
// unnamed (shown, never saved), and drawing at a device pixel ratio of 2 for
// the overview and the dialogs' glyph previews.
#include "app/main_window.h"
#include "app/overview_model.h"
#include "app/overview_renderer.h"
#include "app/overview_window.h"
#include "dialogs/glyph_preview.h"
#include "dialogs/mapping_dialog.h"
#include "dialogs/overview_settings_dialog.h"
#include "font/font.h"
#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "support/run_process.h"
#include "support/test_paths.h"

#include <QCheckBox>
#include <QFile>
#include <QMdiSubWindow>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// An empty path or a failed load gives null, so callers only need to QVERIFY the pointer.
std::unique_ptr<qlr::TFTfont> LoadFont(const std::string& path) {
    auto font = std::make_unique<qlr::TFTfont>();
    if (path.empty() || !font->LoadFromFile(path))
        return nullptr;
    return font;
}

// WCAG relative luminance and contrast ratio.
double Luminance(QRgb c) {
    // This is the sRGB channel linearisation. For example, 128 gives s ≈ 0.502, then ((0.502 +
    // 0.055) / 1.055)^2.4 ≈ 0.216.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The ratio runs from 1 to 21; white on black gives 1.05 / 0.05 = 21. The order of the arguments
// does not matter.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// This unpacks a 0xRRGGBB value into a QRgb. Any bits above the low 24 are dropped.
QRgb Rgb(uint32_t color) {
    return qRgb(int(color >> 16) & 0xFF, int(color >> 8) & 0xFF, int(color) & 0xFF);
}

// This dark palette is the second case of the caption contrast test, with light text on dark
// window, base and button colours.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return p;
}

// The box of the non-white pixels of a rectangle of an image, in its pixels.
QRect InkBox(const QImage& image, QRect area) {
    // Each ink pixel is united into the box. With no ink the box stays empty, which
    // CompareDoubledInk rejects.
    QRect box;
    // The area is clipped first so that pixel() is never called outside the image.
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A picture at ratio 2 shows what the one at ratio 1 shows, with twice the
// pixels: its ink lies where the 1x ink lies, doubled, within a pixel or two.
void CompareDoubledInk(const QImage& single, const QImage& doubled, QRect area) {
    // One box is measured in logical pixels at 1x. The other covers the same area doubled, in
    // device pixels.
    const QRect one = InkBox(single, area);
    const QRect two = InkBox(doubled, QRect(area.topLeft() * 2, area.size() * 2));
    QVERIFY(!one.isEmpty());
    QVERIFY(!two.isEmpty());
    // QRect right and bottom are inclusive, so they get +1 before doubling. For example, ink in 1x
    // columns 10..19 expects doubled edges 20 and 40, each within 3 device pixels.
    for (auto [a, b] : {std::pair{one.left() * 2, two.left()},
                        {one.top() * 2, two.top()},
                        {(one.right() + 1) * 2, two.right() + 1},
                        {(one.bottom() + 1) * 2, two.bottom() + 1}})
        QVERIFY2(std::abs(a - b) <= 3, qPrintable(QString("%1 against %2").arg(a).arg(b)));
}

// Captions use the application font at 8 points; CaptionHeightFor derives the strip height from
// it.
QFont CaptionFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    return font;
}

// A copy of DejaVu Sans that stores no glyph names (post format 3.0), where
// its full-repertoire encoding (3, 10) maps a code point beyond the BMP to an
// unmapped glyph and U+0041 to another (so two glyphs are named after it);
// and the names fontTools makes up for its glyphs, written in the
// "uniXXXX"/"uXXXXX" style for every code point.
const char* kMakeNameless = R"(
import sys
from fontTools.ttLib import TTFont
src, out, names = sys.argv[1:4]
f = TTFont(src)
order = f.getGlyphOrder()
best = f.getBestCmap()
mapped = set(best.values())
free = [g for g in order[1:] if g not in mapped]
full = f['cmap'].getcmap(3, 10)
full.cmap[0xF0000] = free[0]
full.cmap[0x41] = free[1]
f['post'].formatType = 3.0
f.save(out)
TTFont._makeGlyphName = staticmethod(
    lambda cp: 'uni%04X' % cp if cp <= 0xFFFF else 'u%X' % cp)
with open(names, 'w') as n:
    n.write('\n'.join(TTFont(out).getGlyphOrder()))
)";

// This holds the fixture font's path and its glyph names as fontTools lists them, in glyph order.
struct TNameless {
    std::string font;
    QStringList names;
};

// This runs python3 with fontTools on the system DejaVu Sans. On failure it logs stderr and
// returns an empty struct, so the callers' names.isEmpty checks fail.
TNameless MakeNameless() {
    TNameless made;
    made.font = qlrtest::OutputPath("overview_nameless.ttf");
    const std::string names = qlrtest::OutputPath("overview_nameless.txt");
    const qlrtest::ProcessResult result = qlrtest::RunProcess(
        "/usr/bin/python3",
        {"-c", kMakeNameless, qlrtest::SystemFont("DejaVuSans.ttf"), made.font, names});
    if (result.exitCode != 0) {
        qWarning("%s", result.err.c_str());
        return {};
    }
    QFile file(QString::fromStdString(names));
    if (file.open(QIODevice::ReadOnly))
        made.names = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return made;
}

// A file that cannot be opened reads as an empty array. The test below therefore also checks
// separately that the bytes are not empty.
QByteArray ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class OverviewLooksTest : public QObject {
    Q_OBJECT

private slots:
    // The test runs once for the Fusion light palette and once for the dark one. Each time it
    // renders a 7 by 3 grid, samples the caption strip colour, and requires every glyph kind's
    // caption colour and the derived-name colour to reach 3:1 against it.
    void captionColoursKeepContrastOnTheirStrip() {
        auto font = LoadFont(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(font);
        const QPalette light = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
        for (const auto& [name, palette] : {std::pair{"light", light}, {"dark", DarkPalette()}}) {
            QApplication::setPalette(palette);
            TOverviewModel model;
            model.SetFont(font.get());
            const int caption = CaptionHeightFor(CaptionFont());
            model.SetCellSize(52, 52, caption);
            model.SetImageSize(7 * 52, 3 * (52 + caption));
            TOverviewLook look;
            look.captionFont = CaptionFont();
            QImage image(7 * 52, 3 * (52 + caption), QImage::Format_RGB32);
            RenderOverview(image, model, look);
            // This samples near the right end of the first cell's caption strip, at x 49 and y 1,
            // where the strip background shows.
            const QRgb strip = image.pixel(52 - 3, 1);
            for (TGlyphKind kind :
                 {TGlyphKind::Empty, TGlyphKind::EmptyUsed, TGlyphKind::Simple,
                  TGlyphKind::SimpleUsed, TGlyphKind::Composite, TGlyphKind::CompositeUsed}) {
                const double ratio = Contrast(Rgb(GlyphKindColor(kind)), strip);
                QVERIFY2(
                    ratio >= 3.0,
                    qPrintable(
                        QString("%1 palette, kind %2: %3:1").arg(name).arg(int(kind)).arg(ratio)));
            }
            QVERIFY2(Contrast(DerivedNameColor(), strip) >= 3.0, name);
        }
        // The light palette is restored so later tests do not run under the dark one.
        QApplication::setPalette(light);
    }

    // The test finds the glyph named "O" and renders only its cell, without a caption, first
    // monochrome and then smooth.
    void smoothGlyphsAreAntialiasedAndMonochromeIsNot() {
        auto font = LoadFont(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetCellSize(52, 52, 14);
        model.SetImageSize(52, 66);
        int o = -1;
        for (int i = 0; i < model.GlyphCount() && o < 0; ++i)
            if (model.PostName(i) == QStringLiteral("O"))
                o = i;
        QVERIFY(o >= 0);
        // The image is one 52-pixel column wide, so the first row shown is the glyph's own cell.
        model.SetFirstRow(o); // one column: the glyph's cell is the only one
        TOverviewLook look;
        look.captionType = TCaptionType::None;
        const auto render = [&](bool smooth) {
            look.smooth = smooth;
            QImage image(52, 66, QImage::Format_RGB32);
            RenderOverview(image, model, look);
            return image;
        };
        // Rows 15 to 64 and columns 0 to 50 skip the 14-pixel caption strip and the cell's last
        // column.
        const QRect glyphArea(0, 15, 51, 50);
        for (bool smooth : {false, true}) {
            const QImage image = render(smooth);
            int grey = 0;
            double ink = 0;
            for (int y = glyphArea.top(); y <= glyphArea.bottom(); ++y)
                for (int x = glyphArea.left(); x <= glyphArea.right(); ++x) {
                    const int v = qGray(image.pixel(x, y));
                    // grey counts pixels that are neither pure black nor pure white: monochrome
                    // must have none and smooth more than 20. ink sums coverage, so both versions
                    // must draw something.
                    grey += v != 0 && v != 255;
                    ink += (255 - v) / 255.0;
                }
            if (smooth)
                QVERIFY2(grey > 20, qPrintable(QString::number(grey)));
            else
                QCOMPARE(grey, 0);
            QVERIFY(ink > 40);
        }
        // The smooth glyph covers the same place as the monochrome one.
        const QRect mono = InkBox(render(false), glyphArea);
        // Each edge of the two ink boxes may differ by at most one pixel.
        const QRect smooth = InkBox(render(true), glyphArea);
        QVERIFY(std::abs(mono.left() - smooth.left()) <= 1);
        QVERIFY(std::abs(mono.right() - smooth.right()) <= 1);
        QVERIFY(std::abs(mono.top() - smooth.top()) <= 1);
        QVERIFY(std::abs(mono.bottom() - smooth.bottom()) <= 1);
    }

    void smoothGlyphsIsAStoredChoiceOnByDefault() {
        qlr::MemorySettingsStore store;
        // The later ReadSettingInt on this store shows that the dialog wrote its setting here.
        qlr::ScopedSettingsStore installStore(store);
        qlr::Settings& s = qlr::CurrentSettings();
        // A copy of the global settings is restored at the end, so other tests keep theirs.
        const qlr::Settings saved = s;
        qlr::Settings loaded;
        // Loading from the fresh, empty store gives the default values.
        qlr::LoadSettings(store, {}, loaded);
        QVERIFY(loaded.SmoothGlyphs); // a new user gets smooth glyphs
        s.SmoothGlyphs = true;
        {
            TOverviewSettingsForm dialog;
            QCheckBox* box = dialog.SmoothGlyphsBox();
            QCOMPARE(box->text(), QString("Smooth glyphs"));
            QVERIFY(box->isChecked());
            box->setChecked(false);
            // accept() stores the unchecked box both in the global settings and in the store,
            // where it reads back as 0.
            dialog.accept();
        }
        QVERIFY(!s.SmoothGlyphs);
        int32_t stored = -1;
        QVERIFY(store.ReadSettingInt(qlr::SettingKeys::OverviewWindow, "SmoothGlyphs", stored));
        QCOMPARE(stored, 0);
        qlr::LoadSettings(store, {}, loaded);
        QVERIFY(!loaded.SmoothGlyphs);
        // A look built from the settings follows the stored choice.
        QCOMPARE(TOverviewLook::FromSettings(CaptionFont(), 96, 96).smooth, false);
        {
            TOverviewSettingsForm dialog; // preset from the setting
            QVERIFY(!dialog.SmoothGlyphsBox()->isChecked());
        }
        s = saved;
    }

    // For the nameless fixture, every caption must be derived, must equal the name fontTools
    // gives, and must have an empty post name.
    void unnamedGlyphsGetTheNamesFontToolsMakesUp() {
        const TNameless made = MakeNameless();
        QVERIFY(!made.names.isEmpty());
        auto font = LoadFont(made.font);
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        QCOMPARE(model.GlyphCount(), int(made.names.size()));
        // PrepareIndexes runs before the PostscriptName captions are read.
        model.PrepareIndexes(TCaptionType::PostscriptName);
        for (int i = 0; i < model.GlyphCount(); ++i) {
            bool derived = false;
            // The true argument allows made-up names, and the derived out-parameter reports when
            // one was used.
            QCOMPARE(model.Caption(i, TCaptionType::PostscriptName, true, &derived), made.names[i]);
            QVERIFY(derived);
            QCOMPARE(model.PostName(i), QString());
        }
        // The cases the fixture holds: glyph 0, a BMP and a non-BMP code
        // point, a second glyph named after U+0041, an unmapped glyph.
        for (const char* name : {".notdef", "uni0041", "uni0041.alt1", "uF0000"})
            QVERIFY2(made.names.contains(QString::fromLatin1(name)), name);
        // At least one glyph's made-up name matches "glyph" followed by five digits.
        QVERIFY(made.names.filter(QRegularExpression("^glyph\\d{5}$")).size() > 0);

        // A font with names shows them, black on the strip, never derived.
        auto named = LoadFont(qlrtest::SystemFont("DejaVuSans.ttf"));
        TOverviewModel namedModel;
        namedModel.SetFont(named.get());
        // derived is preset to true, so reading false shows that Caption wrote it.
        bool derived = true;
        QCOMPARE(namedModel.Caption(36, TCaptionType::PostscriptName, true, &derived),
                 namedModel.PostName(36));
        QVERIFY(!derived);
        // Mapping captions are never derived.
        model.Caption(36, TCaptionType::MicrosoftMappings, true, &derived);
        QVERIFY(!derived);
    }

    // The test opens the nameless font in the main window. It checks that the captions draw in
    // grey even with colour on, and that saving writes the same bytes as a plain load and save.
    void derivedCaptionsAreGreyAndNeverSaved() {
        const TNameless made = MakeNameless();
        QVERIFY(!made.names.isEmpty());
        qlr::Settings& s = qlr::CurrentSettings();
        const qlr::Settings saved = s;
        s.BackupOriginal = false;
        s.CreateBackup = false;
        // The settings are changed before the form is built.
        s.GlyphCaptionType = 0;
        s.SmoothGlyphs = true;
        {
            TQLRMainForm form;
            form.resize(900, 700);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY(form.OpenFontFile(QString::fromStdString(made.font)));
            TMDIChild* overview = form.ActiveOverview();
            QVERIFY(overview);
            qobject_cast<QMdiSubWindow*>(overview->parentWidget())->resize(600, 450);
            QTRY_VERIFY(overview->Model().Columns() >= 5);
            // The caption strips hold grey text: dark grey pixels, no coloured
            // ones, though "Use Color" is on.
            s.UseColor = true;
            // UseColor is turned on after opening, so the overview is redrawn to apply it.
            overview->RedrawOverview();
            const QImage& image = overview->Image();
            TOverviewModel& model = overview->Model();
            int dark = 0, coloured = 0;
            // This scans the caption strip of each cell in the first row, from 10 pixels in to one
            // pixel short of the right edge. It counts pixels whose channels differ and pixels
            // with gray at or below 128.
            for (int index = 0; index < model.Columns(); ++index)
                for (int y = 0; y < model.CaptionHeight(); ++y)
                    for (int x = model.CellLeft(index) + 10;
                         x < model.CellLeft(index) + model.CellWidth() - 1; ++x) {
                        const QRgb c = image.pixel(x, y);
                        coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
                        dark += qGray(c) <= 128;
                    }
            QCOMPARE(coloured, 0);
            QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
            // Saved after being shown, the font is what a plain load and save gives.
            const std::string shown = qlrtest::OutputPath("overview_nameless_shown.ttf");
            const std::string plain = qlrtest::OutputPath("overview_nameless_plain.ttf");
            QVERIFY(overview->SaveFile(QString::fromStdString(shown)));
            auto font = LoadFont(made.font);
            QVERIFY(font && font->SaveToFile(plain));
            // Identical bytes show that the made-up names shown on screen were not written into
            // the saved font.
            QCOMPARE(ReadBytes(shown), ReadBytes(plain));
            QVERIFY(!ReadBytes(shown).isEmpty());
            // Modified is cleared before the form is destroyed at the closing brace.
            overview->Font()->Modified = false;
        }
        // The global settings are restored after the form is gone.
        s = saved;
    }

    // The test renders the same rows at ratios 1 and 2, monochrome and smooth. It checks the ink,
    // the strip and grid lines, the inversion of a selected cell, and the logical hit test.
    void overviewDrawsAtTheDevicePixelRatio() {
        auto font = LoadFont(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetCellSize(52, 52, 14);
        model.SetImageSize(7 * 52, 3 * 66);
        model.SetFirstRow(4); // letters
        for (bool smooth : {false, true}) {
            TOverviewLook look;
            look.captionType = TCaptionType::None;
            look.smooth = smooth;
            QImage single = OverviewImage(QSize(7 * 52, 3 * 66), 1);
            // The doubled image holds 14 × 52 by 6 × 66 device pixels for the same 7 × 52 by 3 ×
            // 66 logical size.
            QImage doubled = OverviewImage(QSize(7 * 52, 3 * 66), 2);
            QVERIFY(RenderOverview(single, model, look));
            QVERIFY(RenderOverview(doubled, model, look));
            QCOMPARE(doubled.size(), QSize(14 * 52, 6 * 66));
            QCOMPARE(doubled.devicePixelRatio(), 2.0);
            QCOMPARE(doubled.deviceIndependentSize(), QSizeF(7 * 52, 3 * 66));
            for (int cell : {8, 9, 10}) { // A, B, C
                // With 7 columns, indexes 36 to 38 lie in glyph row 5, which is the second visible
                // row because the first row shown is 4. Index 36 is its second column.
                const int index = 4 * 7 + cell;
                const int left = model.CellLeft(index), top = model.CellTop(index);
                // Starting 15 pixels below the cell top skips the caption strip.
                CompareDoubledInk(single, doubled, QRect(left, top + 15, 50, 49));
                // Strip and grid lines take two device pixels for each of theirs.
                QCOMPARE(doubled.pixel(2 * left + 60, 2 * top + 3), qRgb(192, 192, 192));
                // The 1x grid line at column left + 51 becomes the two device columns 102 and 103.
                // Device column 101 inside the cell stays white.
                for (int x : {2 * left + 102, 2 * left + 103})
                    QCOMPARE(doubled.pixel(x, 2 * top + 60), qRgb(0, 0, 0));
                QCOMPARE(doubled.pixel(2 * left + 101, 2 * top + 60), qRgb(255, 255, 255));
            }
            // A selection change inverts the cell's device pixels, and back.
            const QImage before = doubled.copy();
            InvertCell(doubled, model, 4 * 7 + 8);
            const int left = 2 * model.CellLeft(4 * 7 + 8), top = 2 * model.CellTop(4 * 7 + 8);
            // These points are the cell's corners and middle in device pixels, a 104 by 132 cell.
            // Column 104 belongs to the next cell and must stay unchanged.
            for (auto [x, y] :
                 {std::pair{left, top}, {left + 103, top + 131}, {left + 50, top + 70}})
                QCOMPARE(doubled.pixel(x, y) & 0xFFFFFF, ~before.pixel(x, y) & 0xFFFFFF);
            QCOMPARE(doubled.pixel(left + 104, top) & 0xFFFFFF,
                     before.pixel(left + 104, top) & 0xFFFFFF);
            InvertCell(doubled, model, 4 * 7 + 8);
            // Inverting twice must give back the exact image.
            QCOMPARE(doubled, before);
        }
        // The hit test stays in logical pixels.
        QCOMPARE(model.HitTest(52 + 3, 66 + 3), 5 * 7 + 1);
    }

    // Each preview function is checked for a doubled size, a ratio of 2, and ink in the doubled
    // place compared with its 1x output.
    void previewsDrawAtTheDevicePixelRatio() {
        auto font = LoadFont(qlrtest::SystemFont("DejaVuSans.ttf"));
        QVERIFY(font);
        const QSize size(125, 105);
        const auto check = [](const QImage& single, const QImage& doubled, QSize logical) {
            QCOMPARE(single.size(), logical);
            QCOMPARE(doubled.size(), logical * 2);
            QCOMPARE(doubled.devicePixelRatio(), 2.0);
            CompareDoubledInk(single, doubled, QRect(QPoint(0, 0), logical));
        };
        check(GlyphPreview(*font, 36, size), GlyphPreview(*font, 36, size, 2), size);
        check(PairPreview(*font, 36, 57, -100, QSize(250, 105)),
              PairPreview(*font, 36, 57, -100, QSize(250, 105), 2), QSize(250, 105));
        check(RenderGlyphPreview(*font, 37, size, 40, 20, 20, 30),
              RenderGlyphPreview(*font, 37, size, 40, 20, 20, 30, 2), size);
        check(TMappingDlg::RenderGlyph(*font, 36, QSize(137, 129)),
              TMappingDlg::RenderGlyph(*font, 36, QSize(137, 129), 2), QSize(137, 129));
        // The clip row keeps its place: the glyph is cut at twice the row,
        // less the margin of a few device pixels the clipping leaves at 1x too.
        const int clipRow = 50;
        const QImage whole = RenderGlyphPreview(*font, 37, size, 40, 20, 20, -1, 2);
        const QImage single = RenderGlyphPreview(*font, 37, size, 40, 20, 20, clipRow);
        const QImage doubled = RenderGlyphPreview(*font, 37, size, 40, 20, 20, clipRow, 2);
        const int singleTop = InkBox(single, single.rect()).top();
        const int doubledTop = InkBox(doubled, doubled.rect()).top();
        // The whole glyph starts well above the clipped one, so the clip really cuts it.
        QVERIFY(InkBox(whole, whole.rect()).top() < 2 * singleTop - 10);
        // The gap from the clip row to the first ink is the same number of pixels at both ratios.
        // For example, a 1x top of 47 means a doubled top of 97.
        QCOMPARE(2 * clipRow - doubledTop, clipRow - singleTop);
    }
};

// QTEST_MAIN creates a full QApplication, which the palettes, styles and windows used here need.
QTEST_MAIN(OverviewLooksTest)
#include "overview_looks_qtest.moc"
