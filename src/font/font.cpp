#include "font/font.h"

#include "font/byte_order.h"
#include "font/glyph_batch.h"
#include "platform/settings.h"
#include "undo/undo_limits.h"

namespace qlr {

// Group undo is off and the limits come from the settings. After each run the batch flushes, so
// the glyphs gathered by a step reach the tables once.
TFTfont::TFTfont() : batch_(std::make_unique<TGlyphBatch>(*this)) {
    const Settings& settings = CurrentSettings();
    UndoStore.SetAllowGroupUndo(false);
    ApplyUndoLimits(UndoStore, settings.UndoOptionOverviewMaxCount,
                    settings.UndoOptionOverviewMaxSize);
    // Undo steps of the glyph operations gather their glyphs; they are written
    // into the tables once the whole step has run.
    UndoStore.SetAfterRun([this] { batch_->Flush(); });
}

TFTfont::~TFTfont() = default;

uint16_t TFTfont::GetNumGlyphs() const {
    return HasMaxp ? Maxp->NumGlyphs : 0;
}

uint16_t TFTfont::FindTable(const std::string& tag) const {
    const uint32_t wanted = StringToTag(tag);
    // The search returns the first match as a 1-based position, so a tag in the third record gives
    // 3, and 0 means absent.
    for (size_t i = 0; i < directory_.size(); ++i)
        if (directory_[i].Tag == wanted)
            return uint16_t(i + 1);
    return 0;
}

void TFTfont::AddTable(const std::string&) {
    // Only the count the next save writes is raised.
    ++NumTables;
}

void TFTfont::RemoveTable(const std::string& tag) {
    const uint32_t wanted = StringToTag(tag);
    for (TFTunknown& t : UnknownTables) {
        // The first kept-as-read table with the tag is marked rather than erased, so the order of
        // the others holds. The count falls even when no such table matched, but never below zero.
        if (t.Tag == wanted) {
            t.Tag = TFTunknown::kRemovedTag;
            break;
        }
    }
    if (NumTables > 0)
        --NumTables;
}

} // namespace qlr
