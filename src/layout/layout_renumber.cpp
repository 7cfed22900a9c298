/*
 * Hands one font table to the renumbering routine its tag selects and packs the outcome into a
 * TRenumberResult. VORG and COLR go to their own functions. GSUB, GPOS and GDEF are walked by a
 * TRewriter, whose graph is serialized only when something changed and under a size cap derived
 * from the input length. Any TLayoutError thrown along the way becomes a Failed result with a
 * sentence for the user, so callers never see the exception.
 */
#include "layout/layout_renumber.h"

#include "font/byte_order.h"
#include "layout/layout_rewriter.h"
#include "layout/simple_glyph_tables.h"

#include <algorithm>

namespace qlr {

namespace {

constexpr uint32_t kTagGsub = MakeTag('G', 'S', 'U', 'B');
constexpr uint32_t kTagGpos = MakeTag('G', 'P', 'O', 'S');
constexpr uint32_t kTagGdef = MakeTag('G', 'D', 'E', 'F');
constexpr uint32_t kTagVorg = MakeTag('V', 'O', 'R', 'G');
constexpr uint32_t kTagColr = MakeTag('C', 'O', 'L', 'R');

// A rewritten table may grow (split ranges, class arrays, listed substitutes),
// but never by more than this.
size_t MaxSize(size_t original) {
    // The limit is eight times the input plus 1 MiB, capped at 256 MiB. A 1000-byte table may grow
    // to 8000 + 1048576 = 1056576 bytes, and from about 31.9 MiB of input the cap takes over.
    return std::min<size_t>(size_t(8) * original + (size_t(1) << 20), size_t(1) << 28);
}

std::string ReasonFor(const layout::TLayoutError& error) {
    switch (error.Which) {
    case layout::TLayoutError::OffsetOverflow:
        return "an offset would exceed 16 bits";
    case layout::TLayoutError::TooLarge:
        return "it is too large to rewrite";
    case layout::TLayoutError::Unsupported:
        return "its " + error.Detail + " is not supported";
    case layout::TLayoutError::Unreadable:
        // Unreadable falls through to the shared return below, which also answers any value the
        // switch does not list.
        break;
    }
    return "it cannot be read";
}

} // namespace

bool IsRenumberableTable(uint32_t tag) {
    return tag == kTagGsub || tag == kTagGpos || tag == kTagGdef || tag == kTagVorg ||
           tag == kTagColr;
}

TRenumberResult RenumberGlyphTable(uint32_t tag, std::span<const uint8_t> table,
                                   const TGlyphRenumbering& map) {
    TRenumberResult result;
    // An identity map moves no glyph, so the table is reported Unchanged without being parsed,
    // even when it is malformed or its tag is unknown.
    if (map.IsIdentity())
        return result;
    try {
        bool changed = false;
        std::vector<uint8_t> bytes;
        if (tag == kTagVorg) {
            changed = layout::RenumberVorg(table, map, bytes);
        } else if (tag == kTagColr) {
            changed = layout::RenumberColr(table, map, bytes);
        } else if (tag == kTagGsub || tag == kTagGpos || tag == kTagGdef) {
            layout::TRewriter rewriter(table, map);
            const uint32_t root = rewriter.EmitTable(tag == kTagGsub   ? layout::TTableKind::Gsub
                                                     : tag == kTagGpos ? layout::TTableKind::Gpos
                                                                       : layout::TTableKind::Gdef);
            changed = rewriter.Changed();
            // Serialization runs only when a glyph moved or an entry went. Otherwise State stays
            // Unchanged and the caller keeps the original bytes.
            if (changed)
                bytes = rewriter.Graph().Serialize(root, MaxSize(table.size()));
        } else {
            // This is caught just below and reported as "its table is not supported".
            throw layout::TLayoutError{layout::TLayoutError::Unsupported, "table"};
        }
        if (changed) {
            result.State = TRenumberResult::Rewritten;
            result.Bytes = std::move(bytes);
        }
    } catch (const layout::TLayoutError& error) {
        result.State = TRenumberResult::Failed;
        result.Reason = ReasonFor(error);
        result.Detail = error.Detail;
    }
    return result;
}

} // namespace qlr
