#pragma once

// The reader and writer behind the layout-table renumbering: it walks a
// GSUB, GPOS or GDEF table from its header, checks every offset and count
// against the table's bytes, and writes each object it meets as a node of a
// new graph with its glyph numbers renumbered and the entries of deleted
// glyphs taken out. Objects reached twice by the same offset are read once.
#include "layout/glyph_renumbering.h"
#include "layout/layout_graph.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace qlr::layout {

// A node that an entry no longer needs: the substitution, set or rule it
// stood for became empty because glyphs were deleted, so the entry goes.
constexpr uint32_t kDropped = 0xFFFFFFFE;

enum class TTableKind { Gsub, Gpos, Gdef };

class TRewriter {
public:
    TRewriter(std::span<const uint8_t> table, const TGlyphRenumbering& map);

    // The new table's root node; throws TLayoutError.
    uint32_t EmitTable(TTableKind kind);
    const TLayoutGraph& Graph() const { return graph_; }
    // Whether any glyph number changed or any entry went.
    bool Changed() const { return changed_; }

    // --- Reading (every read is bounded; a read outside the table throws)

    uint8_t U8(uint64_t at) const;
    uint16_t U16(uint64_t at) const;
    uint32_t U24(uint64_t at) const;
    uint32_t U32(uint64_t at) const;
    std::span<const uint8_t> Bytes(uint64_t at, uint64_t count) const;
    // The absolute position an offset field at `field` points at, counted
    // from base; 0 for a null offset.
    uint32_t Offset16(uint32_t base, uint64_t field) const;
    uint32_t Offset24(uint32_t base, uint64_t field) const;
    uint32_t Offset32(uint32_t base, uint64_t field) const;
    // Counts work against a budget, so that a hostile table with many
    // objects that share large children cannot take unbounded time.
    void Spend(uint64_t units);
    [[noreturn]] void Fail(const std::string& detail) const;

    // --- Glyphs

    // True when glyph g is deleted (or falls off the end by an insertion).
    bool Gone(uint16_t g);
    // The new number of a glyph that stays.
    uint16_t New(uint16_t g);
    // Notes a change that no glyph number shows (an entry dropped).
    void MarkChanged() { changed_ = true; }

    // --- Nodes

    uint32_t Add(TNode node) { return graph_.Add(std::move(node)); }
    // A node read before with the same key, or kNoNode.
    uint32_t Memo(uint32_t origin, uint32_t kind, uint64_t aux = 0) const;
    uint32_t Remember(uint32_t origin, uint32_t kind, uint64_t aux, uint32_t id);

    // --- Common objects (layout_common.cpp)

    struct TCoverage {
        uint16_t Format = 1;
        std::vector<uint16_t> Glyphs; // in coverage-index order
    };
    const TCoverage& ReadCoverage(uint32_t at);
    // The coverage with the entries at these coverage indices (ascending).
    uint32_t EmitCoverage(uint32_t at, const std::vector<uint32_t>& kept);
    // The coverage without the glyphs that go; kNoNode for a null offset.
    uint32_t EmitCoverageAll(uint32_t at);
    // Coverage indices below `limit` (the length of a parallel array) whose glyph stays.
    std::vector<uint32_t> KeptIndices(const TCoverage& coverage, uint32_t limit);
    uint32_t EmitClassDef(uint32_t at);
    uint32_t EmitDevice(uint32_t at);
    uint32_t EmitAnchor(uint32_t at);
    // A block of bytes that holds neither glyph numbers nor offsets.
    uint32_t EmitBlob(uint32_t at, uint64_t size, uint32_t kind);
    static uint32_t ValueRecordSize(uint16_t format);
    // Copies a value record at `at` whose device offsets count from base.
    void CopyValueRecord(TNodeWriter& w, uint32_t base, uint64_t at, uint16_t format);
    // Copies lookup records (sequence index, lookup index).
    void CopyLookupRecords(TNodeWriter& w, uint64_t at, uint32_t count);

    // --- Lookups (by table: GSUB 1-8, GPOS 1-9)

    uint32_t EmitSubtable(uint32_t at, uint16_t type, bool inExtension);
    uint32_t EmitExtension(uint32_t at, bool inExtension);
    uint32_t EmitContext(uint32_t at, bool chained);
    uint32_t EmitSingleSubst(uint32_t at);
    uint32_t EmitSequenceSubst(uint32_t at); // multiple and alternate
    uint32_t EmitLigatureSubst(uint32_t at);
    uint32_t EmitReverseChain(uint32_t at);
    uint32_t EmitSinglePos(uint32_t at);
    uint32_t EmitPairPos(uint32_t at);
    uint32_t EmitCursivePos(uint32_t at);
    uint32_t EmitMarkAttachment(uint32_t at, uint16_t type);

    // --- GDEF (gdef_table.cpp)

    uint32_t EmitGdef();

private:
    uint32_t EmitLayoutHeader();
    uint32_t EmitScriptList(uint32_t at);
    uint32_t EmitScript(uint32_t at);
    uint32_t EmitFeatureList(uint32_t at);
    uint32_t EmitFeature(uint32_t at, uint32_t tag);
    uint32_t EmitFeatureParams(uint32_t at, uint32_t tag);
    uint32_t EmitLookupList(uint32_t at);
    uint32_t EmitLookup(uint32_t at);
    uint32_t EmitFeatureVariations(uint32_t at);
    uint32_t EmitCondition(uint32_t at, int depth);

    struct TKey {
        uint32_t Origin;
        uint32_t Kind;
        uint64_t Aux;
        bool operator==(const TKey&) const = default;
    };
    struct TKeyHash {
        size_t operator()(const TKey& k) const {
            return std::hash<uint64_t>()((uint64_t(k.Origin) << 32) ^ k.Kind) ^
                   (std::hash<uint64_t>()(k.Aux) * 31);
        }
    };

    std::span<const uint8_t> data_;
    const TGlyphRenumbering& map_;
    TLayoutGraph graph_;
    bool changed_ = false;
    uint64_t work_ = 0;
    TTableKind kind_ = TTableKind::Gsub;
    std::vector<uint32_t> featureTags_;
    std::unordered_map<TKey, uint32_t, TKeyHash> memo_;
    std::unordered_map<uint32_t, TCoverage> coverages_;
};

// Kinds of memoised objects.
enum TObjectKind : uint32_t {
    kCoverageAll = 1,
    kClassDef,
    kDevice,
    kAnchor,
    kBlob,
    kLangSys,
    kScript,
    kFeature,
    kFeatureParams,
    kLookup,
    kSubtable,
    kCondition,
    kConditionSet,
    kFeatureSubstitution,
    kSequence,
    kLigatureSet,
    kLigature,
    kRuleSet,
    kRule,
    kClassRuleSet,
    kPairSet,
    kLigatureAttach,
    kAttachPoint,
    kLigGlyph,
    kCaretValue,
    kVarRegionList,
    kVarData,
};

} // namespace qlr::layout
