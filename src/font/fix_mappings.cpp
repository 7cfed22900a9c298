/*
 * Drops cmap mappings whose glyph is outside the font's glyph count, inside a cmap table edit. The
 * edit is committed as one undo step only when something was removed.
 */
#include "font/fix_mappings.h"

#include "font/font.h"
#include "font/table_edit.h"
#include "font/table_tags.h"

namespace qlr {

uint32_t FixMappings(TFTfont& font) {
    if (!font.HasCmap || !font.Cmap)
        return 0;
    TTableEdit edit(font, {kTagCmap});
    const uint32_t removed = font.Cmap->RemoveInvalidMappings(font.GetNumGlyphs());
    if (removed > 0)
        edit.Commit("Fix Mappings");
    return removed;
}

} // namespace qlr
