#pragma once

#include "font/post.h"

#include <string>
#include <string_view>

namespace qlr {

class TFTfont;

// The name a glyph (1-based) goes by: its post entry under format 2.0; under
// format 1.0 the standard name of its position. Otherwise (format 3.0, no post
// table, or a format 1.0 glyph past the standard set) a name made the usual
// way: "uni0041" or "u1F600" from the glyph's lowest Unicode code, else
// "glyph" and its 0-based number; the first glyph is .notdef (index 0).
// Names of index 258 or more carry their text; standard ones their standard text.
TNameFormat2 ShownGlyphName(const TFTfont& font, int glyph);

// Whether a name can be stored for every glyph (post format 2.0).
bool StoresGlyphNames(const TFTfont& font);

// Whether the font holds a post table of a format the program keeps as read
// (its names cannot be edited).
bool HasKeptPostTable(const TFTfont& font);

// Gives the font a format 2.0 post table in which every glyph keeps the name
// it goes by now; a font without a post table gets one. The header fields of a
// format 1.0 or 3.0 table stay. False, and nothing changes, when the font
// stores names already, holds a post table kept as read, or has no glyphs.
bool GiveOwnGlyphNames(TFTfont& font);

// The longest PostScript glyph name readers take.
inline constexpr size_t kMaxGlyphNameLength = 63;

// Why a typed glyph name cannot be stored: empty, longer than 63 characters,
// or holding a character other than printable ASCII (a space, a control or
// non-ASCII character, or one of the PostScript delimiters ( ) [ ] { } < > / %).
// Empty when the name is fine.
std::string GlyphNameProblem(std::string_view text);

} // namespace qlr
