/*
 * Stores a name for a glyph in the font's post table after checks made in order: glyph range,
 * unchanged name, name validity, a post table kept as read, and whether the font stores names of
 * its own. That last check may ask the user and convert the font. The glyph's record is then
 * rewritten, either with a standard index or with its own text and an own-name index.
 */
#include "dialogs/glyph_name_store.h"

#include "font/font.h"
#include "font/glyph_names.h"
#include "platform/user_messages.h"

using qlr::TFTpost;
using qlr::TNameFormat2;

// A linear search over the standard names below kFirstCustomIndex that returns the first match.
int StandardNameIndex(const std::string& text) {
    for (uint16_t i = 0; i < TFTpost::kFirstCustomIndex; ++i)
        if (TFTpost::StandardName(i) == text)
            return i;
    return -1;
}

namespace {

// Chooses the explanation from the post table's state, since each state lacks stored names for a
// different reason.
std::string OwnNamesQuestion(const qlr::TFTfont& font) {
    std::string why;
    if (!font.HasPost || !font.Post)
        why = "This font has no post table, so it cannot store glyph names.";
    else if (font.Post->Version == TFTpost::kFormat1)
        why = "This font's post table (format 1.0) only names glyphs by their position in the "
              "standard Macintosh order; it cannot store other names.";
    else
        why = "This font's post table (format 3.0) stores no glyph names.";
    return why + "\n\nGive the font glyph names of its own (post format 2.0)? Every glyph keeps "
                 "the name it shows now.";
}

} // namespace

TNameStoreResult StoreGlyphName(qlr::TFTfont& font, int glyph, const std::string& text) {
    // Glyphs are numbered from 1 to GetNumGlyphs.
    if (glyph < 1 || glyph > font.GetNumGlyphs())
        return TNameStoreResult::Refused;
    const int standard = StandardNameIndex(text);
    // A glyph that goes by the text already keeps its record as it is, also
    // an own name that reads like a standard one: leaving the box unchanged
    // (stepping on, OK) must not rewrite names.
    const TNameFormat2 shown = qlr::ShownGlyphName(font, glyph);
    if (shown.Text == text)
        return TNameStoreResult::Unchanged;
    // Standard names skip the validity check, since they are stored by index alone.
    if (standard < 0) {
        const std::string problem = qlr::GlyphNameProblem(text);
        if (!problem.empty()) {
            qlr::Messages().Warning(problem);
            return TNameStoreResult::Refused;
        }
    }
    if (qlr::HasKeptPostTable(font)) {
        qlr::Messages().Information("This font's post table is of a format the program keeps as "
                                    "it was read; its glyph names cannot be changed here.");
        return TNameStoreResult::Refused;
    }
    // The user is asked only after every check that could refuse, so a Yes is never followed by a
    // refusal from those checks.
    if (!qlr::StoresGlyphNames(font)) {
        if (!qlr::Messages().Confirm(qlr::MessageIcon::Confirmation, OwnNamesQuestion(font),
                                     qlr::MessageButtons::YesNo))
            return TNameStoreResult::Declined;
        if (!qlr::GiveOwnGlyphNames(font))
            return TNameStoreResult::Refused;
    }
    TNameFormat2 record;
    // The record is read after any conversion, so a converted font gives the format 2.0 record.
    if (!font.Post->GetGlyphName(glyph, record))
        return TNameStoreResult::Refused;
    TNameFormat2 name;
    if (standard >= 0) {
        name.NameIndex = uint16_t(standard);
    } else {
        // An own-name index (at or above kFirstCustomIndex) is reused. Any other glyph takes the
        // next free index.
        name.NameIndex = record.NameIndex >= TFTpost::kFirstCustomIndex
                             ? record.NameIndex
                             : font.Post->GetNextNameIndex();
        name.Text = text;
    }
    return font.Post->SetGlyphName(glyph, name) ? TNameStoreResult::Stored
                                                : TNameStoreResult::Refused;
}
