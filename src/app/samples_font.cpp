/*
 * Loads the samples font and turns its glyphs into drag data and tool-tip names. LoadSamplesFont
 * tries the named file first, then the built-in template font, and records in source which one
 * succeeded; the font stays null if neither loads. A drag goes through SampleMimeData, which wraps
 * the contour block SampleDragBlock builds from the glyph's outline.
 */
#include "app/samples_font.h"

#include "font/font.h"
#include "font/template_fonts.h"
#include "glyphedit/model/contour_block.h"
#include "platform/user_messages.h"

#include <QFileInfo>
#include <QMimeData>
#include <numeric>

namespace {

// A font the strip can show: it has a header and a glyph table.
bool HasOutlines(const qlr::TFTfont& font) {
    // Both the presence flag and the table pointer must be set before any table is read.
    return font.HasHead && font.Head && font.HasGlyf && font.Glyf;
}

} // namespace

TLoadedSamples LoadSamplesFont(const QString& fileName) {
    TLoadedSamples loaded;
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
        // A broken samples file is no reason to interrupt the user: the
        // built-in samples take its place.
        qlr::SilentMessages quiet;
        // The silencing scope ends with this block, so messages from loading the built-in font are
        // not suppressed.
        qlr::ScopedMessages silence(quiet);
        auto font = std::make_unique<qlr::TFTfont>();
        // On failure the partly loaded object is discarded, and a fresh one is used for the
        // built-in font.
        if (font->LoadFromFile(fileName.toStdString())) {
            loaded.font = std::move(font);
            loaded.source = TSamplesSource::File;
            return loaded;
        }
    }
    auto font = std::make_unique<qlr::TFTfont>();
    if (qlr::LoadTemplateFont(*font, qlr::TTemplateFont::Samples)) {
        loaded.font = std::move(font);
        loaded.source = TSamplesSource::BuiltIn;
    }
    return loaded;
}

std::vector<uint8_t> SampleDragBlock(const qlr::TFTfont& font, int index) {
    if (!HasOutlines(font) || index < 0 || index >= int(font.GetNumGlyphs()))
        return {};
    // Sample index 0 is glyph 1. The range check against GetNumGlyphs keeps glyph at or below the
    // glyph count.
    const int glyph = index + 1;
    qlr::TGlyphOutline outline;
    // Only glyph type 0 passes; any other type, a failed outline or an outline with no contours
    // yields an empty block.
    if (font.Glyf->GetGlyphType(glyph) != 0 || !font.Glyf->GetGlyphOutline(glyph, outline) ||
        outline.EndPoints.empty())
        return {};
    // The block counts points in 16 bits.
    if (outline.Points.size() > 0xFFFF)
        return {};
    // Selects every contour, numbered from 1: three end points give {1, 2, 3}.
    std::vector<uint16_t> contours(outline.EndPoints.size());
    std::iota(contours.begin(), contours.end(), uint16_t(1));
    return qlr::BuildContourBlock(outline, contours, font.Head->UnitsPerEm);
}

QMimeData* SampleMimeData(const qlr::TFTfont& font, int index) {
    const std::vector<uint8_t> block = SampleDragBlock(font, index);
    if (block.empty())
        return nullptr;
    // The caller takes ownership of the returned object; StartDrag hands it to a QDrag.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(qlr::kContourBlockFormat),
                  QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())));
    return data;
}

QString SampleName(const qlr::TFTfont& font, int index) {
    qlr::TNameFormat2 name;
    // The fallback shows the 0-based sample index, not the glyph number: sample 4 (glyph 5)
    // becomes "Glyph 4".
    if (font.HasPost && font.Post && font.Post->GetGlyphName(index + 1, name) && !name.Text.empty())
        return QString::fromStdString(name.Text);
    return QStringLiteral("Glyph %1").arg(index);
}
