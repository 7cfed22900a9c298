/*
 * Checks the overview model and its renderer against fonts found on the system: grid geometry, hit
 * tests and scroll ranges, the glyph kinds, hints and captions the model derives, selection
 * toggling, and the pixels RenderOverview draws. Each test builds a fresh TOverviewModel, points
 * it at a loaded font with SetFont, and sets cell and image sizes before asking for geometry. The
 * model's mapped and composite answers are compared with a slow scan of the font's own tables.
 * Invalidate is what makes the model see edits made to the font after SetFont.
 */
#include "app/overview_model.h"
#include "app/overview_renderer.h"
#include "font/font.h"
#include "platform/user_messages.h"
#include "support/test_paths.h"

#include <QImage>
#include <QtTest>
#include <memory>

namespace {

// Returns null when the font file isn't found or fails to load, so callers can QVERIFY the result
// or skip that font.
std::unique_ptr<qlr::TFTfont> LoadSystemFont(const char* name) {
    const std::string path = qlrtest::SystemFont(name);
    if (path.empty())
        return nullptr;
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(path))
        return nullptr;
    return font;
}

// Linear search by PostScript name; returns -1 when no glyph has the name.
int FindGlyphNamed(TOverviewModel& model, const QString& name) {
    for (int i = 0; i < model.GlyphCount(); ++i)
        if (model.PostName(i) == name)
            return i;
    return -1;
}

// The mapped state the slow way: any mapping of any encoding.
bool MappedByScan(const qlr::TFTfont& font, int index) {
    for (const qlr::TCmapEncoding& e : font.Cmap->Encodings()) {
        for (const qlr::TCmapMapping& m : e.Mappings)
            if (m.Glyph == index)
                return true;
        // Non-default variation-selector mappings count too, so a glyph reached only through a
        // variation sequence is still mapped.
        for (const qlr::TUvsSelector& s : e.VariationSelectors)
            for (const qlr::TUvsMapping& m : s.NonDefaultMappings)
                if (m.Glyph == index)
                    return true;
    }
    return false;
}

} // namespace

class OverviewModelTest : public QObject {
    Q_OBJECT
private slots:
    // Cells are 52 pixels wide and 52 plus a 14-pixel caption strip high, so a row takes 66
    // pixels; 400 pixels fit 400 / 52 = 7 columns and 300 pixels fit 4 whole rows.
    void gridGeometryAndHitTest() {
        auto font = LoadSystemFont("DejaVuSans.ttf");
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetCellSize(52, 52, 14);
        model.SetImageSize(400, 300);
        QCOMPARE(model.Columns(), 7);
        QCOMPARE(model.VisibleRows(), 300 / 66);
        // Glyph 8 (index 7) is the first cell of the second row.
        QCOMPARE(model.HitTest(0, 66), 7);
        QCOMPARE(model.CellLeft(7), 0);
        QCOMPARE(model.CellTop(7), 66);
        // x = 363 is the last pixel column of the seventh cell and y = 65 the last pixel row of
        // the first row, so the hit is still glyph 6.
        QCOMPARE(model.HitTest(6 * 52 + 51, 65), 6);
        // Right of the last column and left of the image there is no glyph.
        QCOMPARE(model.HitTest(7 * 52, 10), -1);
        QCOMPARE(model.HitTest(-1, 10), -1);
        // Scrolled down by one row, the same point is one row further on.
        model.SetFirstRow(1);
        QCOMPARE(model.HitTest(0, 0), 7);
        QCOMPARE(model.CellTop(7), 0);
        // Below the last glyph nothing is hit.
        const int rows = (model.GlyphCount() + 6) / 7;
        model.SetFirstRow(rows - 1);
        QCOMPARE(model.HitTest(0, 66 * 2), -1);
    }

    void scrollRangeCoversEveryRow() {
        auto font = LoadSystemFont("DejaVuSans.ttf");
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.SetCellSize(52, 52, 14);
        // 274 pixels hold 4 whole rows; the 10 leftover pixels don't count as a visible row, as
        // the expected maximum shows.
        model.SetImageSize(400, 4 * 66 + 10);
        const int glyphs = model.GlyphCount();
        // The same ceiling division as (glyphs + 6) / 7, for a font with at least one glyph.
        const int rows = (glyphs - 1) / 7 + 1;
        const TOverviewModel::TScrollRange range = model.ScrollRange(1);
        QVERIFY(range.enabled);
        // The first row shown runs from 0 to the rows beyond the visible ones.
        QCOMPARE(range.maximum, rows - 4);
        // With 4 rows visible a page step is expected to be 3 rows.
        QCOMPARE(range.largeChange, 3);
        // Everything fits: no scrolling.
        model.SetImageSize(400 * 10, 66 * 100);
        QVERIFY(!model.ScrollRange(1).enabled);
        // Narrower than a cell: nothing to scroll, nothing drawn.
        model.SetImageSize(40, 600);
        QVERIFY(!model.ScrollRange(1).enabled);
        // With zero columns the visible range comes back empty, last below first.
        int first = 0, last = 0;
        model.VisibleRange(first, last);
        QVERIFY(last < first);
    }

    // A default-constructed font has no glyphs; rendering must still succeed and leave the
    // background white.
    void emptyFontHasNoCellsAndNoScrolling() {
        qlr::TFTfont empty;
        TOverviewModel model;
        model.SetFont(&empty);
        model.SetImageSize(400, 300);
        QCOMPARE(model.GlyphCount(), 0);
        QVERIFY(!model.ScrollRange(1).enabled);
        QCOMPARE(model.HitTest(10, 10), -1);
        int first = 0, last = 0;
        model.VisibleRange(first, last);
        QVERIFY(last < first);
        QImage image(400, 300, QImage::Format_RGB32);
        QVERIFY(RenderOverview(image, model, TOverviewLook{}));
        QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
    }

    void reverseIndexesAgreeWithTheFontsOwnQueries() {
        // Fonts that aren't installed are skipped rather than failed.
        for (const char* name : {"DejaVuSans.ttf", "NotoSansArabic-Regular.ttf"}) {
            auto font = LoadSystemFont(name);
            if (!font)
                continue;
            TOverviewModel model;
            model.SetFont(font.get());
            for (int i = 0; i < model.GlyphCount(); ++i) {
                // The font's glyph numbers run one above the model's indexes, hence i + 1.
                QCOMPARE(model.IsUsedInComposite(i), font->Glyf->IsUsedInComposite(i + 1));
                QCOMPARE(model.IsMapped(i), MappedByScan(*font, i));
                // Each caption type is paired with the cmap platform ID whose mappings it shows:
                // 0, 1 and 3, each checked in decimal and in hex.
                for (auto [type, platform] : {std::pair{TCaptionType::AppleMappings, 0},
                                              {TCaptionType::MacMappings, 1},
                                              {TCaptionType::MicrosoftMappings, 3}})
                    for (bool hex : {false, true})
                        QCOMPARE(model.Caption(i, type, hex),
                                 QString::fromStdString(
                                     font->Cmap->GetCharacterText(uint16_t(i), platform, hex)));
            }
        }
    }

    void kindsHintsAndCaptionsOfRealGlyphs() {
        auto font = LoadSystemFont("DejaVuSans.ttf");
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        const int a = FindGlyphNamed(model, "A");
        const int aacute = FindGlyphNamed(model, "Aacute");
        const int space = FindGlyphNamed(model, "space");
        QVERIFY(a >= 0 && aacute >= 0 && space >= 0);
        QCOMPARE(model.Kind(a), TGlyphKind::SimpleUsed); // Aacute is built on it
        QCOMPARE(model.Kind(aacute), TGlyphKind::Composite);
        QCOMPARE(model.Kind(space), TGlyphKind::Empty);
        QCOMPARE(model.Hint(a), QString("Simple glyph with dependancy: A"));
        QCOMPARE(model.Hint(-1), QString());
        // A PostScript caption is the name; a Microsoft caption is the code point, 41 in hex or 65
        // in decimal; None and, for this font, the ISO caption give an empty string.
        QCOMPARE(model.Caption(a, TCaptionType::PostscriptName, true), QString("A"));
        QCOMPARE(model.Caption(a, TCaptionType::MicrosoftMappings, true), QString("41"));
        QCOMPARE(model.Caption(a, TCaptionType::MicrosoftMappings, false), QString("65"));
        QCOMPARE(model.Caption(a, TCaptionType::None, false), QString());
        QCOMPARE(model.Caption(a, TCaptionType::IsoMappings, false), QString());

        // Without its mappings the glyph is unused; the model sees it after Invalidate.
        for (const qlr::TCmapEncoding& e : std::vector(font->Cmap->Encodings()))
            for (const qlr::TCmapMapping& m : e.Mappings)
                if (m.Glyph == a)
                    font->Cmap->DeleteMapping(e.PlatformID, e.EncodingID, m.Code);
        // Until Invalidate the model keeps answering from the state it had worked out before the
        // deletion.
        QVERIFY(model.IsMapped(a));
        model.Invalidate();
        QVERIFY(!model.IsMapped(a));
        QCOMPARE(model.Hint(a), QString("Simple glyph with dependancy: A <unused>"));
        QCOMPARE(model.Caption(a, TCaptionType::MicrosoftMappings, true), QString());
    }

    void selectionTogglesAndSelectAllReportsChanges() {
        auto font = LoadSystemFont("DejaVuSans.ttf");
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        model.ToggleSelection(3);
        model.ToggleSelection(5);
        QCOMPARE(model.SelectedCount(), 2);
        model.ToggleSelection(3);
        QVERIFY(!model.IsSelected(3));
        QVERIFY(model.IsSelected(5));
        // SelectAll returns the indexes whose state changed: deselecting flips only 5, selecting
        // flips every glyph, and a second select-all changes nothing.
        QCOMPARE(model.SelectAll(false), std::vector<int>{5});
        QCOMPARE(int(model.SelectAll(true).size()), model.GlyphCount());
        QCOMPARE(model.SelectedCount(), model.GlyphCount());
        QVERIFY(model.SelectAll(true).empty());
        // Indexes below 0 or at the glyph count are ignored.
        model.ToggleSelection(-1);
        model.ToggleSelection(model.GlyphCount());
        QCOMPARE(model.SelectedCount(), model.GlyphCount());
    }

    void renderedCellsHaveStripMarkerAndGridLines() {
        auto font = LoadSystemFont("DejaVuSans.ttf");
        QVERIFY(font);
        TOverviewModel model;
        model.SetFont(font.get());
        // The image is exactly 7 columns by 3 rows of 66-pixel cells, so glyphs 0, 3 and 8 all lie
        // inside it.
        const int caption = 14;
        model.SetCellSize(52, 52, caption);
        model.SetImageSize(7 * 52, 3 * 66);
        TOverviewLook look;
        look.captionType = TCaptionType::None;
        QImage image(7 * 52, 3 * 66, QImage::Format_RGB32);
        QVERIFY(RenderOverview(image, model, look));
        // h = 7 is the vertical middle of the 14-pixel caption strip, where the marker and frame
        // are sampled.
        const int h = caption / 2;
        for (int index : {0, 3, 8}) {
            const int left = model.CellLeft(index), top = model.CellTop(index);
            // Bottom and right edges are the grid lines.
            QCOMPARE(image.pixel(left + 51, top + 30), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(left + 20, top + 65), qRgb(0, 0, 0));
            QCOMPARE(image.pixel(left + 51, top), qRgb(0, 0, 0));
            // The caption strip.
            QCOMPARE(image.pixel(left + 30, top + 2), qRgb(192, 192, 192));
            // The marker's centre has the kind's colour.
            const uint32_t c = GlyphKindColor(model.Kind(index));
            // GlyphKindColor gives 0xRRGGBB; the shifts and masks split it into red, green and
            // blue.
            QCOMPARE(image.pixel(left + 4, top + h),
                     qRgb(int(c >> 16), int(c >> 8) & 0xFF, int(c) & 0xFF));
            // Unmapped glyphs get a frame whose right edge is dark.
            const QRgb frame = image.pixel(left + 8, top + h);
            QCOMPARE(frame == qRgb(192, 192, 192), model.IsMapped(index));
        }
        // A selected cell is the inverse of the unselected one.
        QImage plain = image.copy();
        model.ToggleSelection(8);
        QVERIFY(RenderOverview(image, model, look));
        const int left = model.CellLeft(8), top = model.CellTop(8);
        // Every fifth row and third column is sampled; only the low 24 bits are compared, so the
        // alpha byte plays no part.
        for (int y = top; y < top + 66; y += 5)
            for (int x = left; x < left + 52; x += 3)
                QCOMPARE(image.pixel(x, y) & 0xFFFFFF, ~plain.pixel(x, y) & 0xFFFFFF);
        // Inverting in place gives back the plain picture.
        InvertCell(image, model, 8);
        QCOMPARE(image, plain);
    }
};

QTEST_MAIN(OverviewModelTest)
#include "overview_model_qtest.moc"
