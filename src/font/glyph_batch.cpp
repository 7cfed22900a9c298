/*
 * Queues glyph deletions or insertions on a font and applies each kind in one pass over glyf,
 * hmtx, post, maxp, cmap and kern. A batch holds one kind at a time. Starting the other kind,
 * changing the quiet flag, or giving a glyph number out of order flushes what is queued; turning
 * deferring off flushes too, and without deferring each queued glyph is applied at once. Deletions
 * must arrive in descending order and insertions in ascending order, which keeps the queues sorted
 * for binary search. While a batch is open, the lookups translate between the numbers callers see
 * and the numbers in the still unchanged tables, and TakeMappings and TakeKerning record what a
 * deletion removes so that an insertion batch can restore it after renumbering.
 */
#include "font/glyph_batch.h"

#include "font/font.h"
#include "font/glyph_index_map.h"

#include <algorithm>
#include <functional>

namespace qlr {

namespace {

// Only the Glyph field of the key is compared, and refs must already be sorted by Glyph
// (SortByGlyph).
template <class Ref>
std::pair<typename std::vector<Ref>::const_iterator, typename std::vector<Ref>::const_iterator>
RefsOf(const std::vector<Ref>& refs, uint16_t glyph) {
    Ref key{};
    key.Glyph = glyph;
    return std::equal_range(refs.begin(), refs.end(), key,
                            [](const Ref& a, const Ref& b) { return a.Glyph < b.Glyph; });
}

// The sort is stable, so refs of one glyph keep the order they were pushed in; positions within
// one list therefore stay ascending.
template <class Ref>
void SortByGlyph(std::vector<Ref>& refs) {
    std::stable_sort(refs.begin(), refs.end(),
                     [](const Ref& a, const Ref& b) { return a.Glyph < b.Glyph; });
}

} // namespace

TGlyphBatch::TGlyphBatch(TFTfont& font) : font_(font) {}

// Switching deferring off applies whatever is queued now.
void TGlyphBatch::SetDeferring(bool deferring) {
    deferring_ = deferring;
    if (!deferring_)
        Flush();
}

void TGlyphBatch::Flush() {
    switch (kind_) {
    case Kind::None:
        return;
    case Kind::Delete:
        FlushDeletions();
        break;
    case Kind::Insert:
        FlushInsertions();
        break;
    }
}

// ---------------------------------------------------------------------------
// Deleting

bool TGlyphBatch::BeginDelete(int glyph, bool quiet) {
    // An open insertion batch is applied before any deletion starts.
    if (kind_ == Kind::Insert)
        Flush();
    // The batch keeps the numbers of queued glyphs only while each new one
    // lies below all of them.
    if (kind_ == Kind::Delete &&
        (quiet != quiet_ ||
         (!deleted_.empty() && (glyph < 1 || uint32_t(glyph - 1) >= deleted_.back()))))
        Flush();
    // Every queued glyph lies above this one, so its number is the same in the unchanged glyf
    // table and can be checked against its count.
    if (!font_.HasGlyf || glyph < 1 || glyph > font_.Glyf->GetGlyphCount())
        return false;
    if (kind_ == Kind::None) {
        kind_ = Kind::Delete;
        quiet_ = quiet;
    }
    return true;
}

// Precondition: the glyph has an entry, because the pointer is dereferenced without a check.
const TGlyphEntry& TGlyphBatch::EntryOf(int glyph) const {
    return *font_.Glyf->Entry(glyph);
}

// Maps an index in the unchanged tables to its number after the queued deletions by subtracting
// the count of deleted indices below it. With deleted_ = {9, 4, 2}, index 5 finds the tail {4, 2}
// and becomes 3.
uint16_t TGlyphBatch::CurrentIndex(uint16_t baseIndex) const {
    // deleted_ is descending: the ones below baseIndex form its tail.
    const auto below =
        std::upper_bound(deleted_.begin(), deleted_.end(), baseIndex, std::greater<uint16_t>());
    return uint16_t(baseIndex - (deleted_.end() - below));
}

// The inverse of CurrentIndex: it maps a number seen now to the index in the unchanged tables.
// With A = {2, 4, 9}, index 3 checks 2 > 3 and 3 > 3, both false, then 7 > 3, so it skips 2 and
// returns 5. The result may exceed 0xFFFF, which is why it is uint32.
uint32_t TGlyphBatch::SurvivorOf(uint16_t index) const {
    // With the deleted indices ascending as A, the answer skips k of them,
    // the first k for which A[k] - k > index (A[k] - k never decreases).
    const size_t m = deleted_.size();
    const auto ascending = [&](size_t k) { return int64_t(deleted_[m - 1 - k]); };
    size_t low = 0, high = m;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (ascending(mid) - int64_t(mid) > int64_t(index))
            high = mid;
        else
            low = mid + 1;
    }
    return uint32_t(index) + uint32_t(low);
}

uint16_t TGlyphBatch::BaseIndexOf(uint16_t index) const {
    const auto below =
        std::lower_bound(pending_.begin(), pending_.end(), index,
                         [](const TPendingGlyph& p, uint16_t i) { return p.Index < i; });
    return uint16_t(index - (below - pending_.begin()));
}

bool TGlyphBatch::ComponentsNow(int glyph, std::vector<TComponent>& components) const {
    // The limit 0x10000 keeps glyph - 1 inside uint16.
    if (glyph < 1 || glyph > 0x10000)
        return false;
    const uint16_t index = uint16_t(glyph - 1);
    const TGlyphEntry* e = nullptr;
    size_t step = 0;
    switch (kind_) {
    case Kind::None:
        e = font_.HasGlyf ? font_.Glyf->Entry(glyph) : nullptr;
        break;
    case Kind::Delete: {
        const uint32_t base = SurvivorOf(index);
        e = base < 0xFFFF ? font_.Glyf->Entry(int(base) + 1) : nullptr;
        break;
    }
    case Kind::Insert: {
        const auto it =
            std::lower_bound(pending_.begin(), pending_.end(), index,
                             [](const TPendingGlyph& p, uint16_t i) { return p.Index < i; });
        // A glyph queued in this batch is read from its pending entry, together with the step at
        // which its components were last set.
        if (it != pending_.end() && it->Index == index) {
            e = &it->Entry;
            step = it->ComponentsStep;
        } else {
            // Otherwise the glyph is a font glyph. Its step is the pending count when its
            // components were set in this batch, or 0 if they never were.
            const uint16_t base = BaseIndexOf(index);
            e = font_.Glyf->Entry(int(base) + 1);
            const auto set = componentsSetAt_.find(base);
            step = set != componentsSetAt_.end() ? set->second : 0;
        }
        break;
    }
    }
    if (!e || e->GlyphType != kGlyphComposite || !e->Composite)
        return false;
    components = e->Composite->Components;
    // The copy is returned in the caller's current numbering. Under deletion each index goes
    // through CurrentIndex; under insertion tail_ maps it from its step's numbering to the present
    // pending count.
    for (TComponent& c : components) {
        if (kind_ == Kind::Delete)
            c.GlyphIndex = CurrentIndex(c.GlyphIndex);
        else if (kind_ == Kind::Insert)
            c.GlyphIndex = tail_.Map(c.GlyphIndex, step, pending_.size());
    }
    return true;
}

bool TGlyphBatch::SetComponentsNow(int glyph, std::vector<TComponent> components) {
    if (glyph < 1 || glyph > 0x10000)
        return false;
    const uint16_t index = uint16_t(glyph - 1);
    switch (kind_) {
    case Kind::None:
        return font_.HasGlyf && font_.Glyf->SetComponents(glyph, std::move(components));
    case Kind::Delete: {
        // Stored as the indices before the batch: applying it renumbers them.
        const uint32_t base = SurvivorOf(index);
        // Only a font glyph that is composite in the unchanged table can take components.
        if (base >= 0xFFFF || font_.Glyf->GetGlyphType(int(base) + 1) != kGlyphComposite)
            return false;
        for (TComponent& c : components) {
            // Each component goes back to its unchanged index, and a result beyond 0xFFFF refuses
            // the whole list.
            const uint32_t before = SurvivorOf(c.GlyphIndex);
            if (before > 0xFFFF)
                return false;
            c.GlyphIndex = uint16_t(before);
        }
        return font_.Glyf->SetComponents(int(base) + 1, std::move(components));
    }
    case Kind::Insert: {
        // A pending glyph keeps the list as given and stamps the current pending count, so
        // flushing maps its indices forward from this numbering.
        if (TPendingGlyph* p = Pending(glyph)) {
            if (p->Entry.GlyphType != kGlyphComposite || !p->Entry.Composite)
                return false;
            p->Entry.Composite->Components = std::move(components);
            p->ComponentsStep = pending_.size();
            return true;
        }
        const uint16_t base = BaseIndexOf(index);
        if (!font_.Glyf->SetComponents(int(base) + 1, std::move(components)))
            return false;
        // A later set on the same font glyph overwrites the step, so only the last numbering
        // counts.
        componentsSetAt_[base] = pending_.size();
        return true;
    }
    }
    return false;
}

// The glyph is in unchanged numbering, and its component indices are renumbered by the deletions
// queued so far.
std::vector<TComponent> TGlyphBatch::CurrentComponents(int glyph) const {
    std::vector<TComponent> components(font_.Glyf->GetComponents(glyph).begin(),
                                       font_.Glyf->GetComponents(glyph).end());
    for (TComponent& c : components)
        c.GlyphIndex = CurrentIndex(c.GlyphIndex);
    return components;
}

// Built once per deletion batch; FlushDeletions clears indexed_. It lists, sorted by glyph, each
// cmap code mapping, each non-default variation mapping with its encoding, selector and list
// position, and each format 0 kern pair. All positions refer to the tables as they were before the
// batch, and the tables stay that way until flush.
void TGlyphBatch::BuildDeletionIndex() {
    if (indexed_)
        return;
    indexed_ = true;
    codes_.clear();
    variations_.clear();
    pairs_.clear();
    removedVariations_.clear();
    if (font_.HasCmap) {
        const auto& encodings = font_.Cmap->Encodings();
        for (size_t e = 0; e < encodings.size(); ++e) {
            for (const TCmapMapping& m : encodings[e].Mappings)
                codes_.push_back({m.Glyph, uint32_t(e), m.Code});
            const auto& selectors = encodings[e].VariationSelectors;
            for (size_t s = 0; s < selectors.size(); ++s) {
                const auto& list = selectors[s].NonDefaultMappings;
                for (size_t k = 0; k < list.size(); ++k)
                    variations_.push_back(
                        {list[k].Glyph, uint32_t(e), uint32_t(s), uint32_t(k), list[k].Unicode});
            }
        }
        SortByGlyph(codes_);
        SortByGlyph(variations_);
    }
    kernGone_ = false;
    pairRemoved_.clear();
    pairsLeft_.clear();
    subtableDropped_.clear();
    if (font_.HasKern) {
        const int count = font_.Kern->GetSubTableCount();
        pairRemoved_.resize(size_t(count));
        pairsLeft_.resize(size_t(count));
        // These flags carry subtable drops across all deletions of one batch.
        subtableDropped_.assign(size_t(count), 0);
        for (int s = 0; s < count; ++s) {
            const TKerningSubTable& sub = *font_.Kern->GetSubTable(s);
            // Subtables of other formats are never dropped and stay counted as kept, so they keep
            // the table alive.
            if (sub.SubtableFormat != 0)
                continue;
            const auto& pairs = sub.Pairs();
            pairRemoved_[size_t(s)].assign(pairs.size(), 0);
            pairsLeft_[size_t(s)] = pairs.size();
            for (size_t k = 0; k < pairs.size(); ++k) {
                pairs_.push_back({pairs[k].Left, uint32_t(s), uint32_t(k)});
                // A pair kerning a glyph with itself is listed only once.
                if (pairs[k].Right != pairs[k].Left)
                    pairs_.push_back({pairs[k].Right, uint32_t(s), uint32_t(k)});
            }
        }
        SortByGlyph(pairs_);
    }
}

// Records each code and variation sequence mapped to the glyph without changing the cmap table
// itself. The glyph is below all queued deletions, so its number is unchanged.
TMappingRestore TGlyphBatch::TakeMappings(int glyph) {
    TMappingRestore restore;
    if (!font_.HasCmap)
        return restore;
    BuildDeletionIndex();
    const auto& encodings = font_.Cmap->Encodings();
    const uint16_t index = uint16_t(glyph - 1);
    for (auto [it, end] = RefsOf(codes_, index); it != end; ++it) {
        const TCmapEncoding& enc = encodings[it->Encoding];
        restore.Codes.push_back({enc.PlatformID, enc.EncodingID, it->Code});
    }
    // A variation sequence goes back to its place in its list as the list is
    // at this deletion: earlier deletions have taken some out before it.
    const auto [first, last] = RefsOf(variations_, index);
    for (auto it = first; it != last; ++it) {
        const TCmapEncoding& enc = encodings[it->Encoding];
        const auto& removed = removedVariations_[{it->Encoding, it->Selector}];
        // With positions 2 and 5 already taken from this list, a sequence at 7 finds 2 before it
        // and is restored at 5.
        const uint32_t before = uint32_t(
            std::lower_bound(removed.begin(), removed.end(), it->Position) - removed.begin());
        restore.Variations.push_back(
            {enc.PlatformID, enc.EncodingID, it->Selector, it->Position - before, it->Unicode});
    }
    // Marking happens in a second pass, so two sequences of this glyph in one list both count from
    // the list as it was before this deletion.
    for (auto it = first; it != last; ++it) {
        auto& removed = removedVariations_[{it->Encoding, it->Selector}];
        removed.insert(std::upper_bound(removed.begin(), removed.end(), it->Position),
                       it->Position);
    }
    return restore;
}

// Each not yet removed pair naming the glyph is marked, counted down from its subtable and
// recorded. Once the table has been reported dropped, later deletions in the batch record nothing.
TKernRestore TGlyphBatch::TakeKerning(int glyph) {
    TKernRestore restore;
    if (!font_.HasKern || kernGone_)
        return restore;
    BuildDeletionIndex();
    const TFTkern& kern = *font_.Kern;
    const size_t count = size_t(kern.GetSubTableCount());
    // Subtable positions as the list is before this deletion drops any.
    std::vector<uint32_t> position(count);
    // With drop flags {0, 1, 0}, the positions become {0, 1, 1} and kept is 2.
    uint32_t kept = 0;
    for (size_t s = 0; s < count; ++s) {
        position[s] = kept;
        if (!subtableDropped_[s])
            ++kept;
    }
    for (auto [it, end] = RefsOf(pairs_, uint16_t(glyph - 1)); it != end; ++it) {
        uint8_t& removed = pairRemoved_[it->Subtable][it->Pair];
        // A pair shared with a glyph deleted earlier in this batch was already recorded by that
        // deletion.
        if (removed)
            continue;
        removed = 1;
        --pairsLeft_[it->Subtable];
        TqlrKerningPair pair = kern.GetSubTable(int(it->Subtable))->Pairs()[it->Pair];
        // Recorded pairs carry the numbers CurrentIndex gives for the deletions queued so far.
        pair.Left = CurrentIndex(pair.Left);
        pair.Right = CurrentIndex(pair.Right);
        restore.Pairs.push_back({position[it->Subtable], pair});
    }
    // Every deletion drops the pair subtables it finds empty, and the table
    // when no subtable is left.
    for (size_t s = 0; s < count; ++s) {
        const TKerningSubTable& sub = *kern.GetSubTable(int(s));
        if (subtableDropped_[s] || sub.SubtableFormat != 0 || pairsLeft_[s] != 0)
            continue;
        // The subtable is recorded at its position before this deletion's drops, with its version
        // and coverage.
        restore.Subtables.push_back({position[s], sub.Version, sub.Coverage()});
        subtableDropped_[s] = 1;
        --kept;
    }
    // Kept counts every undropped subtable of any format, so the table goes only when all of them
    // are gone.
    if (kept == 0) {
        restore.TableDropped = true;
        restore.TableVersion = kern.Version;
        kernGone_ = true;
    }
    return restore;
}

// Precondition: BeginDelete accepted this glyph.
void TGlyphBatch::QueueDelete(int glyph) {
    deleted_.push_back(uint16_t(glyph - 1));
    if (!deferring_)
        Flush();
}

// The batch state is reset before the tables change, so the batch is empty afterwards even when
// nothing was queued.
void TGlyphBatch::FlushDeletions() {
    std::vector<uint16_t> ascending(deleted_.rbegin(), deleted_.rend());
    const bool quiet = quiet_;
    kind_ = Kind::None;
    deleted_.clear();
    indexed_ = false;
    if (ascending.empty())
        return;
    // Components are renumbered through the map before the glyphs are erased.
    const TGlyphIndexMap map = MapForDeletion(ascending);
    TFTfont& f = font_;
    f.Glyf->RenumberComponents(map);
    f.Glyf->EraseGlyphs(ascending);
    if (f.HasHmtx) {
        std::vector<uint32_t> metrics = f.Hmtx->Entries();
        EraseAtPositions(metrics, ascending);
        f.Hmtx->ReplaceEntries(std::move(metrics));
    }
    if (f.HasPost && f.Post->Version == TFTpost::kFormat2) {
        std::vector<TNameFormat2> names = f.Post->Entries();
        EraseAtPositions(names, ascending);
        f.Post->ReplaceEntries(std::move(names));
    }
    // The min keeps NumGlyphs from wrapping when it is smaller than the number of erased glyphs.
    if (f.HasMaxp)
        f.Maxp->NumGlyphs =
            uint16_t(f.Maxp->NumGlyphs - std::min<size_t>(f.Maxp->NumGlyphs, ascending.size()));
    if (f.HasCmap)
        f.Cmap->RenumberGlyphs(map);
    if (f.HasKern) {
        // The kern table is removed here only when the batch is not quiet.
        f.Kern->RenumberGlyphs(map, !quiet);
        if (!quiet && f.Kern->GetSubTableCount() == 0) {
            // The parsed table goes; a second kern table kept as read is not touched.
            f.Kern.reset();
            f.HasKern = false;
            // The table count never goes below zero.
            if (f.NumTables > 0)
                --f.NumTables;
        }
    }
}

// ---------------------------------------------------------------------------
// Inserting

uint16_t TGlyphBatch::NextNameIndex() const {
    // Returns one above the highest name index in the unchanged post entries and the pending
    // names. It is clamped to kFirstCustomIndex ... 0xFFFF, so a highest index of 10 gives
    // kFirstCustomIndex, and 300 gives 301 when that is in range.
    const bool any = baseHasNames_ || !pendingNames_.empty();
    if (!any)
        return TFTpost::kFirstCustomIndex;
    uint32_t highest = baseHighestName_;
    if (!pendingNames_.empty())
        highest = std::max<uint32_t>(highest, *pendingNames_.rbegin());
    return uint16_t(std::clamp<uint32_t>(highest + 1, TFTpost::kFirstCustomIndex, 0xFFFF));
}

bool TGlyphBatch::QueueInsert(int glyph, int16_t type) {
    if (kind_ == Kind::Delete)
        Flush();
    if (kind_ == Kind::Insert && !pending_.empty() &&
        (glyph < 1 || uint32_t(glyph - 1) <= pending_.back().Index))
        Flush();
    if (!font_.HasGlyf || (type != kGlyphSimple && type != kGlyphComposite && type != kGlyphEmpty))
        return false;
    // The count includes pending glyphs. A glyph may go at most one past the end, and the font
    // must stay below 0xFFFF glyphs.
    const size_t count = size_t(font_.Glyf->GetGlyphCount()) + pending_.size();
    if (glyph < 1 || size_t(glyph) > count + 1 || count >= 0xFFFF)
        return false;
    const bool names = font_.HasPost && font_.Post->Version == TFTpost::kFormat2;
    if (kind_ == Kind::None) {
        kind_ = Kind::Insert;
        // The unchanged post names are scanned once per batch, at the first insertion that needs
        // them.
        baseNamesKnown_ = false;
    }
    if (names && !baseNamesKnown_) {
        baseNamesKnown_ = true;
        baseHasNames_ = !font_.Post->Entries().empty();
        baseHighestName_ = 0;
        for (const TNameFormat2& entry : font_.Post->Entries())
            baseHighestName_ = std::max(baseHighestName_, entry.NameIndex);
    }

    TPendingGlyph p;
    p.Index = uint16_t(glyph - 1);
    p.Entry.GlyphType = type;
    // Simple data is allocated for every type, including composite and empty glyphs.
    p.Entry.Simple = std::make_unique<TGlyphSimpleData>();
    if (type == kGlyphComposite)
        p.Entry.Composite = std::make_unique<TGlyphCompositeData>();
    p.Entry.Selected = true;
    // Glyph 1's metric as it is now: a glyph queued at 1 before this one, or the font's.
    if (!pending_.empty() && pending_.front().Index == 0)
        p.Metric = pending_.front().Metric;
    else if (font_.HasHmtx)
        p.Metric = font_.Hmtx->GetMetric(1);
    if (names) {
        p.Name = {NextNameIndex(), std::string()};
        pendingNames_.insert(p.Name.NameIndex);
    }
    // The index is added to tail_, which maps component indices between the numbering at an
    // earlier step and a later one.
    tail_.Add(p.Index);
    pending_.push_back(std::move(p));
    if (!deferring_)
        Flush();
    return true;
}

// A binary search works here because pending_ is ascending by Index.
TPendingGlyph* TGlyphBatch::Pending(int glyph) {
    if (kind_ != Kind::Insert || glyph < 1 || glyph > 0x10000)
        return nullptr;
    const uint16_t index = uint16_t(glyph - 1);
    const auto it =
        std::lower_bound(pending_.begin(), pending_.end(), index,
                         [](const TPendingGlyph& p, uint16_t i) { return p.Index < i; });
    return it != pending_.end() && it->Index == index ? &*it : nullptr;
}

// Erasing through the iterator removes a single entry of the old index before the new one is
// added.
void TGlyphBatch::SetPendingName(TPendingGlyph& glyph, const TNameFormat2& name) {
    const auto it = pendingNames_.find(glyph.Name.NameIndex);
    if (it != pendingNames_.end())
        pendingNames_.erase(it);
    glyph.Name = name;
    pendingNames_.insert(name.NameIndex);
}

void TGlyphBatch::AddMappingRestore(int glyph, TMappingRestore restore) {
    mappingRestores_.emplace_back(uint16_t(glyph - 1), std::move(restore));
}

// The restore is stamped with the current pending count, so its pair numbers are mapped forward
// from that step at flush.
void TGlyphBatch::AddKernRestore(TKernRestore restore) {
    kernRestores_.emplace_back(pending_.size(), std::move(restore));
}

// The batch state is moved out and reset before any table changes. Existing composites are
// renumbered first, then the pending entries are inserted, and hmtx and post get their rows at the
// same positions.
void TGlyphBatch::FlushInsertions() {
    std::vector<TPendingGlyph> pending = std::move(pending_);
    auto mappingRestores = std::move(mappingRestores_);
    auto kernRestores = std::move(kernRestores_);
    auto componentsSetAt = std::move(componentsSetAt_);
    const TInsertionTail tail = std::move(tail_);
    pending_.clear();
    mappingRestores_.clear();
    kernRestores_.clear();
    componentsSetAt_.clear();
    tail_.Clear();
    pendingNames_.clear();
    kind_ = Kind::None;
    if (pending.empty())
        return;

    std::vector<uint16_t> indices;
    indices.reserve(pending.size());
    for (const TPendingGlyph& p : pending)
        indices.push_back(p.Index);
    const TGlyphIndexMap map = MapForInsertion(indices);
    TFTfont& f = font_;

    // Components set during the batch are numbered as the glyphs were then.
    for (int g = 1; g <= f.Glyf->GetGlyphCount(); ++g) {
        // Font composites whose components were never set in this batch use the map from the
        // font's numbering. Ones that were set are mapped through tail from their stamped step.
        TGlyphEntry& e = *f.Glyf->MutableEntry(g);
        if (e.GlyphType != kGlyphComposite || !e.Composite)
            continue;
        const auto set = componentsSetAt.find(uint16_t(g - 1));
        for (TComponent& c : e.Composite->Components)
            c.GlyphIndex = set == componentsSetAt.end() ? map(c.GlyphIndex)
                                                        : tail.Map(c.GlyphIndex, set->second);
    }
    std::vector<TGlyphEntry> entries;
    std::vector<uint32_t> metrics;
    std::vector<TNameFormat2> names;
    entries.reserve(pending.size());
    for (TPendingGlyph& p : pending) {
        if (p.Entry.GlyphType == kGlyphComposite && p.Entry.Composite)
            for (TComponent& c : p.Entry.Composite->Components)
                c.GlyphIndex = tail.Map(c.GlyphIndex, p.ComponentsStep);
        entries.push_back(std::move(p.Entry));
        metrics.push_back(p.Metric);
        names.push_back(std::move(p.Name));
    }
    f.Glyf->InsertGlyphs(indices, std::move(entries));
    if (f.HasHmtx) {
        std::vector<uint32_t> all = f.Hmtx->Entries();
        InsertAtPositions(all, indices, std::move(metrics));
        f.Hmtx->ReplaceEntries(std::move(all));
    }
    if (f.HasPost && f.Post->Version == TFTpost::kFormat2) {
        std::vector<TNameFormat2> all = f.Post->Entries();
        InsertAtPositions(all, indices, std::move(names));
        f.Post->ReplaceEntries(std::move(all));
    }
    // NumGlyphs is capped at 0xFFFF.
    if (f.HasMaxp)
        f.Maxp->NumGlyphs = uint16_t(std::min<size_t>(f.Maxp->NumGlyphs + pending.size(), 0xFFFF));
    if (f.HasCmap) {
        // Restores are applied after renumbering, so their glyph numbers are not shifted a second
        // time.
        f.Cmap->RenumberGlyphs(map);
        ApplyMappingRestores(f, mappingRestores);
    }
    if (f.HasKern)
        f.Kern->RenumberGlyphs(map, false);
    if (!kernRestores.empty()) {
        std::vector<TKernRestore> restores;
        restores.reserve(kernRestores.size());
        // Each restore's pairs are mapped from the numbering at its step, after the kern table has
        // been renumbered.
        for (auto& [step, restore] : kernRestores) {
            for (auto& p : restore.Pairs) {
                p.Pair.Left = tail.Map(p.Pair.Left, step);
                p.Pair.Right = tail.Map(p.Pair.Right, step);
            }
            restores.push_back(std::move(restore));
        }
        ApplyKernRestores(f, restores);
    }
}

// ---------------------------------------------------------------------------
// Restores

void TGlyphBatch::ApplyKernRestores(TFTfont& font, const std::vector<TKernRestore>& restores) {
    // A dropped table is recreated only if none exists now. Subtables go back at their recorded
    // positions, and pairs are then appended after the existing pairs of their subtable.
    std::vector<std::pair<TKerningSubTable*, TqlrKerningPair>> added;
    for (const TKernRestore& r : restores) {
        if (r.TableDropped && !font.HasKern) {
            font.Kern = std::make_unique<TFTkern>();
            font.Kern->Version = r.TableVersion;
            font.HasKern = true;
            font.AddTable("kern");
        }
        if (!font.HasKern)
            continue;
        for (const auto& s : r.Subtables) {
            auto sub = std::make_unique<TKerningSubTable>();
            sub->Version = s.Version;
            sub->SetCoverage(s.Coverage);
            // A position past the end is clamped to the count, so the subtable is appended.
            font.Kern->InsertSubTable(std::min<int>(int(std::min<uint32_t>(s.Index, 0xFFFF)),
                                                    font.Kern->GetSubTableCount()),
                                      std::move(sub));
        }
        for (const auto& p : r.Pairs) {
            TKerningSubTable* sub =
                font.Kern->GetSubTable(int(std::min<uint32_t>(p.Subtable, 0xFFFF)));
            // A pair whose recorded subtable is now missing or not format 0 is left out.
            if (sub && sub->SubtableFormat == 0)
                added.emplace_back(sub, p.Pair);
        }
    }
    // Sorting by pointer only groups the pairs by subtable; stability keeps each group in restore
    // order, so each subtable gets a single SetPairs call.
    std::stable_sort(added.begin(), added.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < added.size();) {
        TKerningSubTable* sub = added[i].first;
        std::vector<TqlrKerningPair> pairs = sub->Pairs();
        for (; i < added.size() && added[i].first == sub; ++i)
            pairs.push_back(added[i].second);
        sub->SetPairs(std::move(pairs));
    }
}

void TGlyphBatch::ApplyMappingRestores(
    TFTfont& font, const std::vector<std::pair<uint16_t, TMappingRestore>>& restores) {
    if (!font.HasCmap)
        return;
    // Codes are grouped by platform and encoding, so each encoding gets one RestoreMappings call.
    std::map<std::pair<uint16_t, uint16_t>, std::vector<TCmapMapping>> byEncoding;
    for (const auto& [glyph, restore] : restores)
        for (const auto& c : restore.Codes)
            byEncoding[{c.PlatformID, c.EncodingID}].push_back({c.Code, glyph});
    for (auto& [ids, mappings] : byEncoding)
        font.Cmap->RestoreMappings(ids.first, ids.second, std::move(mappings));
    // Variation sequences are restored one by one in the given order, because each recorded
    // position counts from its list as it was when taken.
    for (const auto& [glyph, restore] : restores)
        for (const auto& v : restore.Variations)
            font.Cmap->RestoreVariationMapping(v.PlatformID, v.EncodingID, v.Selector, v.Position,
                                               {v.Unicode, glyph});
}

} // namespace qlr
