/*
 * Keeps an editable copy of the font's kern table and maps one flat list of lines onto the pairs
 * of its format 0 subtables. The constructor copies the table, marks the model read-only when the
 * font keeps a kern table it did not parse, notes whether GPOS has a kern feature, then builds the
 * line index. Every edit that adds or removes pairs must be followed by Recount, since Locate and
 * LineOf read firstLine_ and lines_. Edits set changed_, and only Apply writes a fresh copy back
 * into the font.
 */
#include "dialogs/kerning_model.h"

#include "font/byte_order.h"
#include "font/font.h"
#include "font/gpos_features.h"
#include "font/layout_tables.h"
#include "font/table_tags.h"

#include <algorithm>

namespace {

constexpr uint32_t kTagGpos = qlr::MakeTag('G', 'P', 'O', 'S');

// Copy-constructs each subtable into a new table, so edits go to the copy and Apply can give the
// font a copy of its own.
std::unique_ptr<qlr::TFTkern> Copy(const qlr::TFTkern& kern) {
    auto copy = std::make_unique<qlr::TFTkern>();
    copy->Version = kern.Version;
    for (int i = 0; i < kern.GetSubTableCount(); ++i)
        copy->AddSubTable(std::make_unique<qlr::TKerningSubTable>(*kern.GetSubTable(i)));
    return copy;
}

bool IsPairList(const qlr::TKerningSubTable& sub) {
    return sub.SubtableFormat == 0;
}

// The position of the pair in a format 0 subtable (sorted by left, then right); -1 if absent.
int IndexIn(const qlr::TKerningSubTable& sub, uint16_t left, uint16_t right) {
    const auto& pairs = sub.Pairs();
    // lower_bound needs the pairs sorted by Left, then Right; the comparator looks at Right only
    // when Left ties. With pairs (3,5), (3,9), (4,1), the key (3,9) lands on index 1.
    const auto it = std::lower_bound(
        pairs.begin(), pairs.end(), std::pair{left, right},
        [](const qlr::TqlrKerningPair& p, const std::pair<uint16_t, uint16_t>& key) {
            return p.Left != key.first ? p.Left < key.first : p.Right < key.second;
        });
    // lower_bound returns the first pair not below the key, which may be a different pair, so an
    // exact match is still checked.
    if (it == pairs.end() || it->Left != left || it->Right != right)
        return -1;
    return int(it - pairs.begin());
}

} // namespace

TKerningModel::TKerningModel(const qlr::TFTfont& font) : font_(font) {
    numGlyphs_ = font.GetNumGlyphs();
    if (font.HasKern && font.Kern)
        kern_ = Copy(*font.Kern);
    // Read-only only when nothing was copied and yet a kern table is kept as raw data; a font
    // whose kern table was parsed is never read-only here.
    readOnly_ = !kern_ && qlr::FindKeptTable(font, qlr::kTagKern) >= 0;
    const int gpos = qlr::FindKeptTable(font, kTagGpos);
    gposKerns_ =
        gpos >= 0 && qlr::GposHasFeature(font.UnknownTables[size_t(gpos)].Data, qlr::kTagKern);
    Recount();
}

std::string TKerningModel::ReadOnlyReason() const {
    if (!readOnly_)
        return {};
    return "This font's kern table is of a format Quillara does not edit (such as Apple's); it is "
           "kept as it is and its pairs cannot be changed here.";
}

// Example: format 0 with 4 pairs, format 2, then format 0 with 3 pairs give firstLine_ {0, 4, 4}
// and lines_ 7. Subtables of other formats still get an entry, so the index of an entry is the
// subtable's number.
void TKerningModel::Recount() {
    firstLine_.clear();
    lines_ = 0;
    if (!kern_)
        return;
    for (int i = 0; i < kern_->GetSubTableCount(); ++i) {
        firstLine_.push_back(lines_);
        const qlr::TKerningSubTable& sub = *kern_->GetSubTable(i);
        if (IsPairList(sub))
            lines_ += sub.GetPairCount();
    }
}

TKerningModel::TLocation TKerningModel::Locate(int line) const {
    if (line < 0 || line >= lines_)
        return {};
    // The last subtable that starts at or before the line and holds pairs.
    const auto it = std::upper_bound(firstLine_.begin(), firstLine_.end(), line);
    int sub = int(it - firstLine_.begin()) - 1;
    while (sub >= 0) {
        const qlr::TKerningSubTable& s = *kern_->GetSubTable(sub);
        if (IsPairList(s) && line - firstLine_[size_t(sub)] < s.GetPairCount())
            return {sub, line - firstLine_[size_t(sub)]};
        --sub;
    }
    return {};
}

qlr::TqlrKerningPair TKerningModel::Pair(int line) const {
    const TLocation at = Locate(line);
    if (at.SubTable < 0)
        return {};
    return kern_->GetSubTable(at.SubTable)->GetPair(at.Index);
}

int TKerningModel::LineOf(uint16_t left, uint16_t right) const {
    if (!kern_)
        return -1;
    // The first subtable that holds the pair wins, so a copy of it in a later subtable is never
    // reported.
    for (int i = 0; i < kern_->GetSubTableCount(); ++i) {
        const qlr::TKerningSubTable& sub = *kern_->GetSubTable(i);
        if (!IsPairList(sub))
            continue;
        const int index = IndexIn(sub, left, right);
        if (index >= 0)
            return firstLine_[size_t(i)] + index;
    }
    return -1;
}

bool TKerningModel::SetValue(int line, int16_t value) {
    const TLocation at = Locate(line);
    if (readOnly_ || at.SubTable < 0)
        return false;
    qlr::TKerningSubTable& sub = *kern_->GetSubTable(at.SubTable);
    // An unchanged value still counts as success but leaves changed_ alone, so a no-op edit gives
    // Apply nothing to write.
    if (sub.GetPair(at.Index).Value == value)
        return true;
    sub.SetPairValue(at.Index, value);
    changed_ = true;
    return true;
}

TKerningModel::TAddResult TKerningModel::Add(const qlr::TqlrKerningPair& pair) {
    if (readOnly_)
        return TAddResult::ReadOnly;
    if (Exists(pair.Left, pair.Right))
        return TAddResult::Exists;
    if (!kern_)
        kern_ = std::make_unique<qlr::TFTkern>();
    int target = -1;
    for (int i = 0; i < kern_->GetSubTableCount(); ++i)
        if (IsPairList(*kern_->GetSubTable(i)))
            target = i;
    // A new subtable is made when none is a pair list, e.g. in a table of only format 2 subtables
    // or in the empty table made just above.
    if (target < 0)
        target = kern_->AddSubTable(std::make_unique<qlr::TKerningSubTable>());
    kern_->GetSubTable(target)->AddPair(pair);
    changed_ = true;
    Recount();
    return TAddResult::Added;
}

bool TKerningModel::Delete(int line) {
    const TLocation at = Locate(line);
    if (readOnly_ || at.SubTable < 0)
        return false;
    qlr::TKerningSubTable& sub = *kern_->GetSubTable(at.SubTable);
    sub.DeletePair(at.Index);
    // Only the subtable the pair came from can go; Recount then moves every later line down by
    // one.
    if (sub.GetPairCount() == 0)
        kern_->DeleteSubTable(at.SubTable);
    changed_ = true;
    Recount();
    return true;
}

void TKerningModel::DeleteAll() {
    if (readOnly_ || !kern_ || lines_ == 0)
        return;
    // The loop runs backwards so that deleting subtable i does not shift the ones still to be
    // visited.
    for (int i = kern_->GetSubTableCount() - 1; i >= 0; --i)
        if (IsPairList(*kern_->GetSubTable(i)))
            kern_->DeleteSubTable(i);
    changed_ = true;
    Recount();
}

// A copy that is read-only or unedited is never written, so the font keeps its own table object.
// An empty copy removes the table instead of writing one with no subtables.
void TKerningModel::Apply(qlr::TFTfont& font) const {
    if (readOnly_ || !changed_)
        return;
    if (!kern_ || kern_->GetSubTableCount() == 0) {
        font.Kern = nullptr;
        font.HasKern = false;
        return;
    }
    font.Kern = Copy(*kern_);
    font.HasKern = true;
}

std::string TKerningModel::GlyphName(int glyph) const {
    if (!font_.HasPost || !font_.Post || glyph < 0)
        return {};
    const qlr::TFTpost& post = *font_.Post;
    // Format 1 names only the standard glyphs below kFirstCustomIndex; other versions go through
    // GetGlyphName, and a failed lookup gives an empty name.
    if (post.Version == qlr::TFTpost::kFormat1)
        return glyph < qlr::TFTpost::kFirstCustomIndex ? qlr::TFTpost::StandardName(uint16_t(glyph))
                                                       : std::string();
    qlr::TNameFormat2 name;
    return post.GetGlyphName(glyph + 1, name) ? name.Text : std::string();
}
