// The parts of GSUB and GPOS around the lookups: header, script list, feature
// list, lookup list and feature variations. They hold no glyph numbers, but
// their offsets must survive the new layout of the table.
#include "font/byte_order.h"
#include "layout/layout_rewriter.h"

namespace qlr::layout {

namespace {

// This is the tag of the feature whose parameters are 10 bytes long.
constexpr uint32_t kTagSize = MakeTag('s', 'i', 'z', 'e');

// True for a tag made of the letters a and b followed by two digits, read from the high byte down,
// such as ss01 or cv12.
bool IsTagWithNumber(uint32_t tag, char a, char b) {
    const char c = char(tag >> 8), d = char(tag);
    return char(tag >> 24) == a && char(tag >> 16) == b && c >= '0' && c <= '9' && d >= '0' &&
           d <= '9';
}

} // namespace

// kind_ must be set before any subtable is emitted, because EmitSubtable and EmitExtension choose
// lookup types by it.
uint32_t TRewriter::EmitTable(TTableKind kind) {
    kind_ = kind;
    return kind == TTableKind::Gdef ? EmitGdef() : EmitLayoutHeader();
}

uint32_t TRewriter::EmitLayoutHeader() {
    // Only versions 1.0 and 1.1 are accepted. Any other version is reported as Unsupported, which
    // Unreadable does not cover.
    const uint16_t major = U16(0), minor = U16(2);
    if (major != 1 || minor > 1)
        throw TLayoutError{TLayoutError::Unsupported,
                           "version " + std::to_string(major) + "." + std::to_string(minor)};
    // The feature list first: feature variations need its tags.
    const uint32_t features = EmitFeatureList(Offset16(0, 6));
    TNodeWriter w(0);
    w.U16(major);
    w.U16(minor);
    // The list offsets sit at 4, 6 and 8 and are written in field order, even though the feature
    // list was emitted first.
    w.Link16(EmitScriptList(Offset16(0, 4)));
    w.Link16(features);
    w.Link16(EmitLookupList(Offset16(0, 8)));
    // Version 1.1 adds a 32-bit feature variations offset at 10.
    if (minor == 1)
        w.Link32(EmitFeatureVariations(Offset32(0, 10)));
    return Add(w.Take());
}

// Each script record is a 4-byte tag followed by a 2-byte offset counted from the list, 6 bytes in
// all.
uint32_t TRewriter::EmitScriptList(uint32_t at) {
    if (at == 0)
        return kNoNode;
    const uint16_t count = U16(at);
    Bytes(uint64_t(at) + 2, uint64_t(count) * 6);
    Spend(count);
    TNodeWriter w(at);
    w.U16(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = uint64_t(at) + 2 + 6 * i;
        w.Bytes(Bytes(record, 4));
        w.Link16(EmitScript(Offset16(at, record + 4)));
    }
    return Add(w.Take());
}

uint32_t TRewriter::EmitScript(uint32_t at) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kScript); known != kNoNode)
        return known;
    // A LangSys table is 6 header bytes followed by 2 bytes per feature index, so 3 indices make
    // 12 bytes. It holds only indices, which stay valid because features and lookups keep their
    // places.
    const auto langSys = [this](uint32_t ls) {
        if (ls == 0)
            return kNoNode;
        return EmitBlob(ls, 6 + 2 * uint64_t(U16(uint64_t(ls) + 4)), kLangSys);
    };
    const uint16_t count = U16(uint64_t(at) + 2);
    Bytes(uint64_t(at) + 4, uint64_t(count) * 6);
    Spend(count);
    TNodeWriter w(at);
    // The script's first field is the default LangSys offset, counted from the script itself.
    w.Link16(langSys(Offset16(at, at)));
    w.U16(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = uint64_t(at) + 4 + 6 * i;
        w.Bytes(Bytes(record, 4));
        w.Link16(langSys(Offset16(at, record + 4)));
    }
    return Remember(at, kScript, 0, Add(w.Take()));
}

uint32_t TRewriter::EmitFeatureList(uint32_t at) {
    if (at == 0)
        return kNoNode;
    const uint16_t count = U16(at);
    Bytes(uint64_t(at) + 2, uint64_t(count) * 6);
    Spend(count);
    TNodeWriter w(at);
    w.U16(count);
    // featureTags_ is refilled in list order, so feature index i of a feature variation finds the
    // tag of feature record i.
    featureTags_.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = uint64_t(at) + 2 + 6 * i;
        const uint32_t tag = U32(record);
        featureTags_.push_back(tag);
        w.U32(tag);
        w.Link16(EmitFeature(Offset16(at, record + 4), tag));
    }
    return Add(w.Take());
}

uint32_t TRewriter::EmitFeature(uint32_t at, uint32_t tag) {
    if (at == 0)
        return kNoNode;
    // The tag is part of the memo key, because the tag decides the parameter size; one feature
    // table reached under two tags is emitted once per tag.
    if (const uint32_t known = Memo(at, kFeature, tag); known != kNoNode)
        return known;
    const uint16_t count = U16(uint64_t(at) + 2);
    Spend(count);
    TNodeWriter w(at);
    w.Link16(EmitFeatureParams(Offset16(at, at), tag));
    // After the parameters offset, the lookup index count and the indices are copied unchanged, 2
    // + 2 * count bytes, because lookups keep their indices.
    w.Bytes(Bytes(uint64_t(at) + 2, 2 + 2 * uint64_t(count)));
    return Remember(at, kFeature, tag, Add(w.Take()));
}

uint32_t TRewriter::EmitFeatureParams(uint32_t at, uint32_t tag) {
    if (at == 0)
        return kNoNode;
    // The size of the parameters depends on the feature they belong to.
    uint64_t size = 0;
    if (tag == kTagSize)
        size = 10;
    else if (IsTagWithNumber(tag, 's', 's'))
        size = 4;
    else if (IsTagWithNumber(tag, 'c', 'v'))
        size = 14 + 3 * uint64_t(U16(uint64_t(at) + 12));
    else
        throw TLayoutError{TLayoutError::Unsupported, "parameters of feature " + TagToString(tag)};
    return EmitBlob(at, size, kFeatureParams);
}

uint32_t TRewriter::EmitLookupList(uint32_t at) {
    if (at == 0)
        return kNoNode;
    const uint16_t count = U16(at);
    Bytes(uint64_t(at) + 2, uint64_t(count) * 2);
    Spend(count);
    TNodeWriter w(at);
    w.U16(count);
    // Every lookup stays, in its place: features and nested lookups name them by index.
    for (uint32_t i = 0; i < count; ++i)
        w.Link16(EmitLookup(Offset16(at, uint64_t(at) + 2 + 2 * i)));
    return Add(w.Take());
}

uint32_t TRewriter::EmitLookup(uint32_t at) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kLookup); known != kNoNode)
        return known;
    const uint16_t type = U16(at);
    const uint16_t flag = U16(uint64_t(at) + 2);
    const uint16_t count = U16(uint64_t(at) + 4);
    Bytes(uint64_t(at) + 6, uint64_t(count) * 2);
    Spend(count);
    TNodeWriter w(at);
    w.U16(type);
    w.U16(flag);
    w.U16(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t sub = Offset16(at, uint64_t(at) + 6 + 2 * i);
        // A null subtable offset stays null rather than being emitted.
        w.Link16(sub == 0 ? kNoNode : EmitSubtable(sub, type, false));
    }
    // The mark filtering set: an index into GDEF's sets, which all stay.
    if (flag & 0x0010)
        w.Bytes(Bytes(uint64_t(at) + 6 + 2 * uint64_t(count), 2));
    return Remember(at, kLookup, 0, Add(w.Take()));
}

uint32_t TRewriter::EmitSubtable(uint32_t at, uint16_t type, bool inExtension) {
    // The lookup type is part of the memo key, so one offset read as two different subtable types
    // is emitted once for each type.
    if (const uint32_t known = Memo(at, kSubtable, type); known != kNoNode)
        return known;
    uint32_t id = kNoNode;
    if (kind_ == TTableKind::Gsub) {
        switch (type) {
        case 1:
            id = EmitSingleSubst(at);
            break;
        case 2:
        case 3:
            id = EmitSequenceSubst(at);
            break;
        case 4:
            id = EmitLigatureSubst(at);
            break;
        case 5:
        case 6:
            // The flag is true for type 6, the chained form; types 7 and 8 of GPOS map onto the
            // same call at 993.
            id = EmitContext(at, type == 6);
            break;
        case 7:
            id = EmitExtension(at, inExtension);
            break;
        case 8:
            id = EmitReverseChain(at);
            break;
        default:
            Fail("GSUB lookup type " + std::to_string(type));
        }
    } else {
        switch (type) {
        case 1:
            id = EmitSinglePos(at);
            break;
        case 2:
            id = EmitPairPos(at);
            break;
        case 3:
            id = EmitCursivePos(at);
            break;
        case 4:
        case 5:
        case 6:
            id = EmitMarkAttachment(at, type);
            break;
        case 7:
        case 8:
            id = EmitContext(at, type == 8);
            break;
        case 9:
            id = EmitExtension(at, inExtension);
            break;
        default:
            Fail("GPOS lookup type " + std::to_string(type));
        }
    }
    return Remember(at, kSubtable, type, id);
}

uint32_t TRewriter::EmitExtension(uint32_t at, bool inExtension) {
    const uint16_t format = U16(at);
    const uint16_t type = U16(uint64_t(at) + 2);
    const uint16_t extension = kind_ == TTableKind::Gsub ? 7 : 9;
    // The target is emitted with inExtension set, so an extension cannot lead to another
    // extension, either directly or through an extension-typed target.
    if (format != 1 || inExtension || type == extension)
        Fail("extension format " + std::to_string(format) + " of type " + std::to_string(type));
    const uint32_t target = Offset32(at, uint64_t(at) + 4);
    if (target == 0)
        Fail("extension without a subtable");
    TNodeWriter w(at);
    w.U16(format);
    w.U16(type);
    // The extension offset is 32 bits wide, so the target may lie beyond the reach of the 16-bit
    // offsets around it.
    w.Link32(EmitSubtable(target, type, true));
    return Add(w.Take());
}

// ---------------------------------------------------------------------------
// Feature variations

uint32_t TRewriter::EmitFeatureVariations(uint32_t at) {
    if (at == 0)
        return kNoNode;
    // After an 8-byte header (version and a 32-bit record count), the records follow at 8. Each is
    // 8 bytes: a condition set offset and a feature table substitution offset, both 32-bit and
    // counted from this table.
    const uint32_t count = U32(uint64_t(at) + 4);
    Bytes(uint64_t(at) + 8, uint64_t(count) * 8);
    Spend(count);
    TNodeWriter w(at);
    // The 8-byte header is copied as read; it holds the record count, which stays the same.
    w.Bytes(Bytes(at, 8));
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = uint64_t(at) + 8 + 8 * uint64_t(i);
        // Condition set: conditions with 32-bit offsets from the set.
        const uint32_t set = Offset32(at, record);
        uint32_t setId = kNoNode;
        // Condition sets are memoised by offset, so records sharing a set emit it once.
        if (set != 0 && (setId = Memo(set, kConditionSet)) == kNoNode) {
            const uint16_t conditions = U16(set);
            Bytes(uint64_t(set) + 2, uint64_t(conditions) * 4);
            Spend(conditions);
            TNodeWriter s(set);
            s.U16(conditions);
            for (uint32_t c = 0; c < conditions; ++c)
                s.Link32(EmitCondition(Offset32(set, uint64_t(set) + 2 + 4 * c), 0));
            setId = Remember(set, kConditionSet, 0, Add(s.Take()));
        }
        w.Link32(setId);
        // Feature table substitution: alternate features with 32-bit offsets from it.
        const uint32_t subst = Offset32(at, record + 4);
        uint32_t substId = kNoNode;
        if (subst != 0 && (substId = Memo(subst, kFeatureSubstitution)) == kNoNode) {
            // The substitution table starts with 4 bytes that are copied as read and a 2-byte
            // count. Each of its records is a 2-byte feature index and a 32-bit offset, 6 bytes in
            // all.
            const uint16_t n = U16(uint64_t(subst) + 4);
            Bytes(uint64_t(subst) + 6, uint64_t(n) * 6);
            Spend(n);
            TNodeWriter s(subst);
            s.Bytes(Bytes(subst, 6));
            for (uint32_t k = 0; k < n; ++k) {
                const uint64_t entry = uint64_t(subst) + 6 + 6 * k;
                const uint16_t index = U16(entry);
                // An index beyond the feature list gets tag 0, which passes EmitFeatureParams only
                // when the feature has no parameters.
                const uint32_t tag = index < featureTags_.size() ? featureTags_[index] : 0;
                s.U16(index);
                s.Link32(EmitFeature(Offset32(subst, entry + 2), tag));
            }
            substId = Remember(subst, kFeatureSubstitution, 0, Add(s.Take()));
        }
        w.Link32(substId);
    }
    return Add(w.Take());
}

// The memo lookup comes before the depth check, so a condition first emitted at a shallower depth
// is returned without being checked again.
uint32_t TRewriter::EmitCondition(uint32_t at, int depth) {
    if (at == 0)
        return kNoNode;
    if (const uint32_t known = Memo(at, kCondition); known != kNoNode)
        return known;
    // Conditions may nest (and, or, not); real ones are shallow.
    if (depth > 8)
        Fail("conditions nested too deep");
    const uint16_t format = U16(at);
    TNodeWriter w(at);
    if (format == 1 || format == 2) {
        // Axis range, or variable value: 8 bytes, no offsets.
        w.Bytes(Bytes(at, 8));
    } else if (format == 3 || format == 4) {
        // Formats 3 and 4 have 3 header bytes (format and a 1-byte count), followed by count
        // 24-bit offsets counted from the condition; a count of 2 puts them at 3 and 6.
        const uint8_t count = U8(uint64_t(at) + 2);
        w.Bytes(Bytes(at, 3));
        for (uint32_t i = 0; i < count; ++i)
            w.Link(3, EmitCondition(Offset24(at, uint64_t(at) + 3 + 3 * i), depth + 1));
    } else if (format == 5) {
        w.U16(format);
        // Format 5 holds one 24-bit offset at 2, right after its format.
        w.Link(3, EmitCondition(Offset24(at, uint64_t(at) + 2), depth + 1));
    } else {
        throw TLayoutError{TLayoutError::Unsupported, "condition format " + std::to_string(format)};
    }
    return Remember(at, kCondition, 0, Add(w.Take()));
}

} // namespace qlr::layout
