#pragma once

#include <string>

namespace qlr {
class TFTfont;
}

enum class TNameStoreResult {
    Stored,
    Unchanged, // the glyph goes by that name already
    Refused,   // a name readers reject, or names the font cannot change (told)
    Declined,  // the user would not give the font names of its own
};

// Stores the name typed or chosen for a glyph (1-based) in the glyph
// properties and glyph names dialogs. A standard name (one of the 258 in the
// list) is stored by its index; any other text becomes the glyph's own name,
// keeping the glyph's own-name index when it has one and taking the next free
// one otherwise. A name readers reject is refused with a message. A font
// without names of its own (post format 1.0 or 3.0, or no post table) is
// first asked whether to get them; on Yes every glyph keeps the name it goes
// by and the new name is stored.
TNameStoreResult StoreGlyphName(qlr::TFTfont& font, int glyph, const std::string& text);

// The standard name index of a text (0 ... 257), or -1.
int StandardNameIndex(const std::string& text);
