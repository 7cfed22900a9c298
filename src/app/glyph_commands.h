#pragma once

#include <QByteArray>
#include <QString>

namespace qlr {
class TFTfont;
class TtwkUndoRedoRepeat;
} // namespace qlr

// The font-wide glyph operations as the shell calls them, with the clipboard
// block as bytes. One place, so the windows do not depend on how the font
// model spells them.
namespace glyph_commands {

// mode 1 "At top", 2 "After last glyph", 3 "Before each selected glyph",
// 4 "After each selected glyph"; count 1 to 256.
bool InsertGlyphs(qlr::TFTfont& font, int mode, int count);
bool DeleteGlyphs(qlr::TFTfont& font);
bool ClearGlyphs(qlr::TFTfont& font);
// The selected glyphs as a clipboard block.
QByteArray CopyGlyphs(qlr::TFTfont& font);
// False, and nothing changes, for a block that is not a valid one.
bool PasteGlyphs(qlr::TFTfont& font, const QByteArray& block);
qlr::TtwkUndoRedoRepeat& UndoStore(qlr::TFTfont& font);

// The built-in templates of File > New.
enum class TTemplate { Unicode, Symbol };
bool LoadTemplate(qlr::TFTfont& font, TTemplate which);

// Copies the selected glyphs to the system clipboard; pastes from it when it
// holds glyphs (false when it does not or its block is not a valid one).
void CopyGlyphsToClipboard(qlr::TFTfont& font);
bool PasteGlyphsFromClipboard(qlr::TFTfont& font);
bool ClipboardHasGlyphs();

} // namespace glyph_commands
