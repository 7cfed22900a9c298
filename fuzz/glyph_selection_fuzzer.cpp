// A "QLR Glyph Selection" block from arbitrary bytes, as any program may put
// one on the clipboard: read it, paste it into the Unicode template over a
// few selected glyphs, undo and redo. Only a block the reader takes may
// paste, a refused paste changes nothing, and Undo gives back the font.
#include "font/font.h"
#include "font/glyph_clipboard.h"
#include "font/template_fonts.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    qlr::TGlyphSelection read;
    const bool valid = qlr::ReadGlyphSelection(block, read);

    qlr::TFTfont font;
    if (!qlr::LoadTemplateFont(font, qlr::TTemplateFont::Unicode))
        std::abort();
    const std::vector<uint8_t> before = font.BuildFontImage();
    font.Glyf->SetSelection(std::vector<int>{1, 5, 247});
    const bool pasted = font.PasteGlyphs(block);
    if (pasted && !valid)
        std::abort();
    if (!pasted) {
        if (font.UndoStore.CanUndo() || font.BuildFontImage() != before)
            std::abort();
        return 0;
    }
    // A pasted outline may lie outside what a file can hold; that is the
    // save's to refuse. Undo must bring the template back either way.
    if (!font.UndoStore.Undo() || font.BuildFontImage() != before)
        std::abort();
    font.UndoStore.Redo();
    return 0;
}
