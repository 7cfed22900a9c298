#pragma once

#include "font/glyph_data.h"
#include "font/glyph_index_map.h"
#include "font/glyph_undo_blocks.h"
#include "font/post.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace qlr {

class TFTfont;

// A glyph that an undo step has put back, waiting to be written into the tables.
struct TPendingGlyph {
    uint16_t Index = 0; // 0-based, where it ends up
    TGlyphEntry Entry;
    // The insertions made when its components were last set: their glyph
    // indices are renumbered from there.
    size_t ComponentsStep = 0;
    uint32_t Metric = 0;
    TNameFormat2 Name;
};

// Gathers the glyph insertions or deletions of one operation and applies them
// to every table in one pass each, with the same result as making them one at
// a time.
//
// Deleting runs from the highest glyph down and inserting from the lowest up
// (so a queued glyph keeps its number until the batch is applied); an undo of
// a deletion or an insertion queues its glyphs in exactly these orders. Any
// other order, and anything that touches the glyphs otherwise, applies the
// batch first. Until it is applied the tables hold the glyphs as before the
// batch: a glyph queued for insertion lives here, one queued for deletion is
// still there.
class TGlyphBatch {
public:
    explicit TGlyphBatch(TFTfont& font);

    // Off: every queued glyph is applied at once (the plain step-by-step path).
    void SetDeferring(bool deferring);
    bool Deferring() const { return deferring_; }
    bool Empty() const { return kind_ == Kind::None; }
    void Flush();

    // --- Deleting (glyph numbers as they are at the moment of the call)

    // Readies glyph for deletion; quiet deletions (of glyphs an insertion
    // added) record nothing and leave emptied kerning subtables alone. False
    // when the glyph does not exist.
    bool BeginDelete(int glyph, bool quiet);
    const TGlyphEntry& EntryOf(int glyph) const;
    // The glyph's components, numbered as the glyphs are now.
    std::vector<TComponent> CurrentComponents(int glyph) const;
    // What deleting the glyph takes from cmap and kern (call once, before QueueDelete).
    TMappingRestore TakeMappings(int glyph);
    TKernRestore TakeKerning(int glyph);
    void QueueDelete(int glyph);

    // --- Inserting

    // Queues a new glyph at glyph (1 .. count + 1): empty data of the type,
    // selected, the metric of glyph 1 and a fresh empty name. False when the
    // glyph number is out of range or the font holds 65535 glyphs.
    bool QueueInsert(int glyph, int16_t type);
    // The queued glyph with this number, or nullptr.
    TPendingGlyph* Pending(int glyph);
    void SetPendingName(TPendingGlyph& glyph, const TNameFormat2& name);
    // The glyph's components were just set, numbered as the glyphs are now.
    void ComponentsSet(TPendingGlyph& glyph) { glyph.ComponentsStep = pending_.size(); }
    // Restores that belong to a queued glyph; applied after it. The kerning
    // pairs are numbered as the glyphs are now.
    void AddMappingRestore(int glyph, TMappingRestore restore);
    void AddKernRestore(TKernRestore restore);

    // --- Components, in either kind of batch

    // The components of a composite glyph, numbered as the glyphs are now;
    // false when the glyph is not a composite one.
    bool ComponentsNow(int glyph, std::vector<TComponent>& components) const;
    // Gives a composite glyph components numbered as the glyphs are now.
    // False when the batch cannot take them; the caller then applies the
    // batch and sets them itself.
    bool SetComponentsNow(int glyph, std::vector<TComponent> components);

    // Puts kerning back: tables and subtables first, then the pairs (sorted in,
    // an existing pair wins).
    static void ApplyKernRestores(TFTfont& font, const std::vector<TKernRestore>& restores);
    // Puts mappings back to the glyphs (0-based) they belonged to.
    static void
    ApplyMappingRestores(TFTfont& font,
                         const std::vector<std::pair<uint16_t, TMappingRestore>>& restores);

private:
    enum class Kind { None, Delete, Insert };

    void FlushDeletions();
    void FlushInsertions();
    void BuildDeletionIndex();
    uint16_t CurrentIndex(uint16_t baseIndex) const;
    // Deleting: the index before the batch of the glyph that now has this index.
    uint32_t SurvivorOf(uint16_t index) const;
    // Inserting: the index before the batch of a glyph the batch did not add.
    uint16_t BaseIndexOf(uint16_t index) const;
    uint16_t NextNameIndex() const;

    TFTfont& font_;
    bool deferring_ = true;
    Kind kind_ = Kind::None;

    // Deleting
    std::vector<uint16_t> deleted_; // 0-based, descending
    bool quiet_ = false;
    bool indexed_ = false;
    struct CodeRef {
        uint16_t Glyph;
        uint32_t Encoding;
        uint32_t Code;
    };
    struct VariationRef {
        uint16_t Glyph;
        uint32_t Encoding;
        uint32_t Selector;
        uint32_t Position;
        uint32_t Unicode;
    };
    struct PairRef {
        uint16_t Glyph;
        uint32_t Subtable;
        uint32_t Pair;
    };
    std::vector<CodeRef> codes_;           // sorted by glyph
    std::vector<VariationRef> variations_; // sorted by glyph
    std::vector<PairRef> pairs_;           // sorted by glyph
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> removedVariations_;
    std::vector<std::vector<uint8_t>> pairRemoved_;
    std::vector<size_t> pairsLeft_;
    std::vector<uint8_t> subtableDropped_;
    bool kernGone_ = false;

    // Inserting
    std::vector<TPendingGlyph> pending_; // ascending Index
    TInsertionTail tail_;                // the same insertions
    // Glyphs of the font whose components were set while inserting, and the
    // insertions made by then (their indices are renumbered from there).
    std::map<uint16_t, size_t> componentsSetAt_;
    std::vector<std::pair<uint16_t, TMappingRestore>> mappingRestores_;
    std::vector<std::pair<size_t, TKernRestore>> kernRestores_;
    bool baseNamesKnown_ = false;
    uint16_t baseHighestName_ = 0;
    bool baseHasNames_ = false;
    std::multiset<uint16_t> pendingNames_;
};

} // namespace qlr
