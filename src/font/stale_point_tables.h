#pragma once

#include "font/font.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlr {

class TtwkUndoRedoRepeat;

// The variation tables of a variable font refer to each glyph's points by
// number (gvar's deltas, cvar, the HVAR and VVAR metrics deltas), so they go
// stale when a glyph gains, loses or reorders points. The tags of those the
// font holds, in its table order, each once.
std::vector<uint32_t> StalePointTables(const TFTfont& font);

// The warning that asks before they are removed (OK removes, Cancel keeps the
// glyph as it is); `glyphs` names the glyphs whose points change.
std::string StalePointTablesQuestion(const std::vector<uint32_t>& tags,
                                     std::string_view glyphs = "this glyph");

// Removes every record with the tag among the tables the font keeps as read,
// each with an undo entry in the store that puts its bytes back into its slot
// (and whose redo removes it again).
void RemoveTableUndoable(TFTfont& font, TtwkUndoRedoRepeat& undo, uint32_t tag);

// Drops a simple glyph's hinting instructions, which address points by
// number, with an undo entry that brings them back. True when there were any.
bool DropInstructionsUndoable(TFTfont& font, TtwkUndoRedoRepeat& undo, int glyph);

} // namespace qlr
