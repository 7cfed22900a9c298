// A "QLR Glyph Contours" block from arbitrary bytes, as any program may put
// one on the clipboard or drop it: read it, paste it into a glyph of the
// Unicode template, undo and redo, then put its contours back at the front as
// the undo of a deletion would. Only a block the reader takes may insert, a
// refused block changes nothing, and Undo gives back the glyph exactly.
#include "font/font.h"
#include "font/template_fonts.h"
#include "glyphedit/model/contour_block.h"
#include "glyphedit/model/glyph_edit_model.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <span>
#include <vector>

namespace {

bool SameOutline(const qlr::TGlyphOutline& a, const qlr::TGlyphOutline& b) {
    return a.Points == b.Points && a.EndPoints == b.EndPoints && a.Instructions == b.Instructions;
}

// The first simple glyph with contours (1-based); 0 when there is none.
int FirstSimpleGlyph(const qlr::TFTfont& font) {
    for (int g = 1; g <= int(font.Glyf->GetGlyphCount()); ++g) {
        qlr::TGlyphHeader header;
        if (font.Glyf->GetGlyphType(g) == qlr::kGlyphSimple &&
            font.Glyf->GetGlyphHeader(g, header) && header.NumberOfContours > 0)
            return g;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    qlr::TContourSet read;
    const bool valid = qlr::ReadContourBlock(block, read) == qlr::TContourBlockStatus::Ok;

    qlr::TFTfont font;
    if (!qlr::LoadTemplateFont(font, qlr::TTemplateFont::Unicode))
        std::abort();
    const int glyph = FirstSimpleGlyph(font);
    if (glyph == 0)
        std::abort();
    qlr::TGuideLines guides;
    qlr::TGlyphEditModel model(font, glyph, guides);
    model.SetViewSize(200, 200);
    model.ZoomToFit();
    const qlr::TGlyphOutline before = model.Outline();

    const bool pasted = model.PasteContours(block);
    if (pasted && !valid)
        std::abort();
    if (!pasted) {
        if (model.UndoOption().CanUndo() || !SameOutline(model.Outline(), before))
            std::abort();
        return 0;
    }
    if (model.ContourCount() != int(before.EndPoints.size() + read.ContourCount()))
        std::abort();
    const qlr::TGlyphOutline after = model.Outline();
    if (!model.UndoEdit() || !SameOutline(model.Outline(), before))
        std::abort();
    if (!model.RedoEdit() || !SameOutline(model.Outline(), after))
        std::abort();
    model.UndoEdit();

    // The same contours restored as numbers 1 ... n, ahead of the glyph's own.
    std::vector<uint16_t> former(read.ContourCount());
    std::iota(former.begin(), former.end(), uint16_t(1));
    model.RunCommand("Restore", [&] { model.RestoreContours(block, former); });
    if (model.ContourCount() != int(before.EndPoints.size() + read.ContourCount()))
        std::abort();
    if (!model.UndoEdit() || !SameOutline(model.Outline(), before))
        std::abort();
    return 0;
}
