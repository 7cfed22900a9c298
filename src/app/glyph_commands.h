#pragma once

namespace qlr {
class TFTfont;
} // namespace qlr

// Whole glyphs on the system clipboard, in the "QLR Glyph Selection" format.
namespace glyph_commands {

// Copies the selected glyphs to the system clipboard (nothing selected: the
// clipboard keeps what it holds).
void CopyGlyphsToClipboard(qlr::TFTfont& font);
// Pastes from the clipboard; false when it holds no glyphs or its block is
// not a valid one (nothing changes then).
bool PasteGlyphsFromClipboard(qlr::TFTfont& font);
bool ClipboardHasGlyphs();

} // namespace glyph_commands
