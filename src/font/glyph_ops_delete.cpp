// Edit > Delete: removes the selected glyphs under the six delete policies.
#include "font/glyph_ops_internal.h"
#include "font/glyph_undo_blocks.h"
#include "font/layout_tables.h"
#include "platform/settings.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <array>
#include <functional>

namespace qlr {

namespace {

// The glyph kinds the delete policies tell apart, each plain and "with
// dependancy" (used as a component by some composite glyph).
enum TDeleteCategory {
    kSimple,
    kSimpleUsed,
    kComposite,
    kCompositeUsed,
    kEmpty,
    kEmptyUsed,
    // Counts the categories and sizes the policy and text arrays.
    kCategoryCount
};

constexpr std::array<const char*, kCategoryCount> kCategoryText = {
    "Simple glyph(s)",    "Simple glyph(s) with dependancy",
    "Composite glyph(s)", "Composite glyph(s) with dependancy",
    "Empty glyph(s)",     "Empty glyph(s) with dependancy"};

// Any policy value other than these two, such as the 2 set after a refused question, skips the
// category.
constexpr int32_t kAlways = 0, kConfirmFirst = 1;

// Which composite glyphs use which glyphs, as numbered when the operation
// starts; kept up to date as composites go and lose components.
class TCompositeUse {
public:
    // uses_ has a slot for every possible 16-bit component index and counts references by 0-based
    // glyph index. Composites are walked by their 1-based numbers.
    explicit TCompositeUse(const TFTglyf& glyf) : uses_(0x10000, 0) {
        for (int g = 1; g <= glyf.GetGlyphCount(); ++g) {
            for (const TComponent& c : glyf.GetComponents(g)) {
                ++uses_[c.GlyphIndex];
                users_.push_back({c.GlyphIndex, g});
                components_.push_back({g, c.GlyphIndex});
            }
        }
        // Sorted by used index, then by composite, for the lower_bound in UsersOf.
        std::sort(users_.begin(), users_.end());
        // components_ is in glyph order already.
    }
    TCompositeUse(const TCompositeUse&) = delete;
    TCompositeUse& operator=(const TCompositeUse&) = delete;

    bool IsUsed(int glyph) const { return uses_[size_t(glyph - 1)] > 0; }

    // The composite glyphs that use glyph, ascending, each once.
    std::vector<int> UsersOf(int glyph) const {
        std::vector<int> users;
        const uint16_t index = uint16_t(glyph - 1);
        // Starting from composite 0 finds the first pair for the index. A composite that uses the
        // glyph several times has adjacent pairs, which the back() check collapses.
        for (auto it =
                 std::lower_bound(users_.begin(), users_.end(), std::pair<uint16_t, int>(index, 0));
             it != users_.end() && it->first == index; ++it)
            if (users.empty() || users.back() != it->second)
                users.push_back(it->second);
        return users;
    }

    // Every component that refers to glyph has been removed.
    void ReferencesRemoved(int glyph) {
        const uint16_t index = uint16_t(glyph - 1);
        // The count goes to zero because all components that refer to the glyph are about to be
        // removed.
        uses_[index] = 0;
        removed_.insert(std::upper_bound(removed_.begin(), removed_.end(), index), index);
    }

    // A composite glyph has gone: the glyphs it still used are used less.
    void CompositeDeleted(int glyph) {
        const auto first = std::lower_bound(components_.begin(), components_.end(),
                                            std::pair<int, uint16_t>(glyph, 0));
        // Each component of the deleted composite lowers its glyph's count once, so a composite
        // that uses a glyph twice lowers it by 2. Glyphs in removed_ are already at zero and are
        // skipped, and no count goes below 0.
        for (auto it = first; it != components_.end() && it->first == glyph; ++it)
            if (!std::binary_search(removed_.begin(), removed_.end(), it->second) &&
                uses_[it->second] > 0)
                --uses_[it->second];
    }

private:
    std::vector<uint32_t> uses_;
    std::vector<std::pair<uint16_t, int>> users_;      // (used glyph index, composite)
    std::vector<std::pair<int, uint16_t>> components_; // (composite, used glyph index)
    std::vector<uint16_t> removed_; // glyph indices no composite refers to any more
};

TDeleteCategory CategoryOf(int16_t type, bool used) {
    // Any type that is neither simple nor composite counts as empty. A used glyph takes the next
    // category: a used composite gives kComposite + 1, which is kCompositeUsed.
    const int base = type == kGlyphSimple ? kSimple : type == kGlyphComposite ? kComposite : kEmpty;
    return TDeleteCategory(base + (used ? 1 : 0));
}

} // namespace

bool TGlyphOps::CanEditGlyphs(const TFTfont& font) {
    return font.HasGlyf && font.HasMaxp && font.Glyf->GetGlyphCount() == font.Maxp->NumGlyphs;
}

void TGlyphOps::RecordSelectionBefore(TFTfont& font, const std::vector<int>& selection) {
    const std::vector<int32_t> selected(selection.begin(), selection.end());
    // The selection at the start is stored as an int block, with an undo callback that restores it
    // through RecordRestoreSelection.
    font.UndoStore.AddPrecedingUndo(
        [&font](std::span<const uint8_t> a, std::span<const uint8_t> b,
                std::span<const uint8_t> c) {
            font.RecordRestoreSelection({a, b, c});
        },
        EncodeInts(selected));
}

void TGlyphOps::ClearOutline(TFTfont& font, int glyph) {
    const std::vector<uint8_t> block = EncodeInt(glyph);
    switch (font.Glyf->GetGlyphType(glyph)) {
    case kGlyphSimple:
        font.Call(&TFTfont::ClearSimpleGlyph, block);
        break;
    case kGlyphComposite:
        font.Call(&TFTfont::ClearCompositeGlyph, block);
        break;
    default:
        break;
    }
}

TGlyphEntry* TGlyphOps::EntryForRestore(TFTfont& font, int glyph) {
    // A glyph still queued in the batch is restored in its queued entry. Otherwise the batch is
    // flushed first, so the glyf entry reflects every queued change.
    if (TPendingGlyph* pending = font.batch_->Pending(glyph))
        return &pending->Entry;
    font.batch_->Flush();
    return font.HasGlyf ? font.Glyf->MutableEntry(glyph) : nullptr;
}

void TGlyphOps::DeleteGlyph(TFTfont& font, int glyph) {
    TGlyphBatch& batch = *font.batch_;
    // When the batch does not begin the delete, nothing is recorded or queued.
    if (!batch.BeginDelete(glyph, false))
        return;
    const std::vector<uint8_t> glyphBlock = EncodeInt(glyph);
    const TGlyphEntry& e = batch.EntryOf(glyph);
    // Post entries are 0-based, so glyph g's stored name is entry g - 1. The name is recorded only
    // when format 2.0 holds an entry for the glyph.
    if (font.HasPost && font.Post->Version == TFTpost::kFormat2 &&
        glyph <= font.Post->GetGlyphCount())
        font.Record(&TFTfont::UndoRestoreGlyphName, glyphBlock,
                    EncodeGlyphName(font.Post->Entries()[size_t(glyph - 1)]));
    if (font.HasHmtx)
        font.Record(&TFTfont::UndoRestoreMetric, glyphBlock,
                    EncodeInt(int32_t(font.Hmtx->GetMetric(size_t(glyph)))));
    if (e.GlyphType == kGlyphSimple && e.Simple) {
        const TGlyphSimpleData& s = *e.Simple;
        // Points and end points are recorded only for an outline that has points; the header and
        // the overlap flag are always recorded.
        if (!s.Points.empty()) {
            font.Record(&TFTfont::UndoRestorePoints, glyphBlock, EncodePoints(s.Points));
            font.Record(&TFTfont::UndoRestoreEndPoints, glyphBlock, EncodeEndPoints(s.EndPoints));
        }
        if (!s.Instructions.empty())
            font.Record(&TFTfont::UndoRestoreInstructions, glyphBlock, s.Instructions);
        const uint8_t flags = s.OverlapSimple ? 1 : 0;
        font.Record(&TFTfont::UndoRestoreGlyphHeader, glyphBlock, EncodeGlyphHeader(HeaderOf(s)),
                    {&flags, 1});
    }
    if (e.GlyphType == kGlyphComposite && e.Composite)
        font.Record(&TFTfont::UndoRestoreCompositeData, glyphBlock,
                    EncodeComponents(batch.CurrentComponents(glyph)),
                    EncodeCompositeRest(*e.Composite));
    const TMappingRestore mappings = batch.TakeMappings(glyph);
    // The cmap mappings and kerning pairs are taken out of the batch and recorded only when there
    // are any.
    if (!mappings.Empty())
        font.Record(&TFTfont::UndoRestoreMappings, glyphBlock, EncodeMappingRestore(mappings));
    const TKernRestore kerning = batch.TakeKerning(glyph);
    if (!kerning.Empty())
        font.Record(&TFTfont::UndoRestoreKerning, glyphBlock, EncodeKernRestore(kerning));
    // The glyph type goes with the reinsert entry, and the removal itself is then queued in the
    // batch.
    font.Record(&TFTfont::UndoReinsertGlyph, glyphBlock, EncodeInt(e.GlyphType));
    batch.QueueDelete(glyph);
}

void TGlyphOps::RemoveComponentReferences(TFTfont& font, int composite, uint16_t index) {
    TGlyphBatch& batch = *font.batch_;
    std::vector<TComponent> current;
    // Nothing is done when the batch yields no components for the composite.
    if (!batch.ComponentsNow(composite, current))
        return;
    std::vector<TComponent> kept = current;
    std::erase_if(kept, [index](const TComponent& c) { return c.GlyphIndex == index; });
    // The undo entry keeps the full list as it was before the removal.
    font.Record(&TFTfont::UndoRestoreComponents, EncodeInt(composite), EncodeComponents(current));
    // When the batch cannot take the new list, it is flushed and the list is set on glyf directly.
    if (!batch.SetComponentsNow(composite, kept)) {
        batch.Flush();
        font.Glyf->SetComponents(composite, std::move(kept));
    }
}

bool TFTfont::DeleteGlyphs() {
    batch_->Flush();
    if (!TGlyphOps::CanEditGlyphs(*this))
        return false;
    const Settings& settings = CurrentSettings();
    // A working copy of the six policies, so an answer given during this operation governs the
    // rest of its category without changing the settings.
    std::array<int32_t, kCategoryCount> working = {
        settings.DeleteSimpleGlyphType,    settings.DeleteSimpleGlyphDepType,
        settings.DeleteCompositeGlyphType, settings.DeleteCompositeGlyphDepType,
        settings.DeleteEmptyGlyphType,     settings.DeleteEmptyGlyphDepType};
    const std::vector<int> selection = Glyf->GetSelection();
    if (selection.empty() || !TGlyphOps::MetricsAllowCountChange(*this))
        return false;

    // Built before anything changes, so it uses the numbering at the start.
    TCompositeUse use(*Glyf);
    const uint16_t glyphsBefore = GetNumGlyphs();

    // First the glyphs that go, with the policy questions, so that the tables
    // renumbered for them are known before anything changes.
    struct TChosen {
        int Glyph;
        bool Used;
    };
    std::vector<TChosen> chosen; // descending
    // The selection is walked from its end, giving descending glyph numbers, so a glyph deleted
    // higher up never moves one below it.
    for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
        const int glyph = *it;
        // A font keeps at least one glyph: without any it is no valid file.
        if (int(glyphsBefore) - int(chosen.size()) <= 1)
            break;
        const int16_t type = Glyf->GetGlyphType(glyph);
        const bool used = use.IsUsed(glyph);
        int32_t& policy = working[CategoryOf(type, used)];
        if (policy == kConfirmFirst) {
            const bool ok = Messages().Confirm(MessageIcon::Confirmation,
                                               std::string("Delete ") +
                                                   kCategoryText[CategoryOf(type, used)] + "?");
            // A yes turns the category to kAlways. A no stores 2, which matches neither constant,
            // so later glyphs of that category are skipped without asking again.
            policy = ok ? kAlways : 2;
        }
        if (policy != kAlways)
            continue;
        // Updating the counts now lets a lower glyph whose only user was a chosen composite be
        // judged as unused.
        if (used)
            use.ReferencesRemoved(glyph);
        if (type == kGlyphComposite)
            use.CompositeDeleted(glyph);
        chosen.push_back({glyph, used});
    }
    std::vector<uint16_t> indices; // ascending, 0-based
    // Reversed into ascending 0-based indices for the deletion renumbering and the vertical
    // metrics.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        indices.push_back(uint16_t(it->Glyph - 1));
    // Tables the model cannot renumber: asked about once, before anything changes.
    TStaleTables stale;
    if (!chosen.empty()) {
        const TGlyphRenumbering renumbering = TGlyphRenumbering::ForDeletion(indices);
        stale = FindStaleTables(*this, TGlyphChange::Renumber, &renumbering);
        // Refusing here returns before the undo action opens, so nothing has changed.
        if (!ConfirmStaleTableRemoval(stale))
            return false;
    }

    bool begun = false;
    // The action is closed (and gathered glyphs applied) also when an error
    // interrupts the operation.
    TUpdateCloser closer(*this, begun);
    UndoStore.BeginUpdate("Delete Glyphs");
    TGlyphOps::RecordSelectionBefore(*this, selection);
    begun = true;
    if (!chosen.empty())
        TGlyphOps::PrepareGlyphCountChange(*this, stale);
    std::vector<int> deleted; // descending, numbered as at the start
    for (const TChosen& c : chosen) {
        if (c.Used) {
            // Numbers below the glyph are as at the start; above it the
            // glyphs deleted so far have moved the composites down.
            for (int composite : use.UsersOf(c.Glyph)) {
                if (std::binary_search(deleted.begin(), deleted.end(), composite,
                                       std::greater<int>()))
                    continue;
                const auto below = std::upper_bound(deleted.begin(), deleted.end(), composite,
                                                    std::greater<int>());
                // deleted is descending, so the upper_bound leaves the deletions below the
                // composite at its end. With deleted {9, 7}, composite 8 has one deletion below it
                // and is now 7.
                const int now = composite - int(deleted.end() - below);
                // The used glyph keeps its starting index, because every deletion so far was above
                // it.
                TGlyphOps::RemoveComponentReferences(*this, now, uint16_t(c.Glyph - 1));
            }
        }
        TGlyphOps::DeleteGlyph(*this, c.Glyph);
        deleted.push_back(c.Glyph);
    }
    // Applies the queued deletions before the vertical metrics are renumbered.
    batch_->Flush();
    if (!deleted.empty())
        TGlyphOps::RenumberVerticalMetrics(*this, glyphsBefore, {}, indices);
    Call(&TFTfont::RecordClearSelection);
    return true;
}

void TFTfont::RemoveGlyphFromKerning(int glyph) {
    batch_->Flush();
    if (!HasKern)
        return;
    Kern->RemoveGlyph(glyph);
    // When the last subtable goes, the kern table itself is dropped from the font.
    if (Kern->GetSubTableCount() == 0) {
        Kern.reset();
        HasKern = false;
        RemoveTable("kern");
    }
}

} // namespace qlr
