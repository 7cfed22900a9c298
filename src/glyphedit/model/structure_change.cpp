#include "font/stale_point_tables.h"
#include "glyphedit/model/glyph_edit_model.h"
#include "platform/user_messages.h"

namespace qlr {

// Hinting instructions and the variation tables address points by number;
// an operation that changes the number or order of the glyph's points takes
// them away first, inside its own undo action, so Undo brings them back.
bool TGlyphEditModel::PrepareStructureChange(TGlyphOutline& outline) {
    const bool replaying = undo_.Undoing() || undo_.Redoing() || undo_.Repeating();
    const std::vector<uint32_t> stale = StalePointTables(font_);
    // The user is asked once; undo and redo only replay what was agreed.
    if (!stale.empty() && !replaying &&
        !Messages().Confirm(MessageIcon::Warning, StalePointTablesQuestion(stale)))
        return false;
    for (const uint32_t tag : stale)
        RemoveTableUndoable(font_, undo_, tag);
    if (DropInstructionsUndoable(font_, undo_, glyphIndex_))
        outline.Instructions.clear();
    return true;
}

} // namespace qlr
