/*
 * Holds a working copy of a font's gasp ranges for the grayscale dialog. Every edit keeps the
 * ranges sorted by MaxPPEM and sets changed_ when something really changes. Apply later installs a
 * new gasp table built from the copy, or removes the table when no range is left. A font that
 * keeps an unparsed gasp table makes the model read-only, and then every editing call refuses.
 */
#include "dialogs/gasp_model.h"

#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_tags.h"

#include <algorithm>
#include <cstdio>

// Copies the ranges in the table's own order without sorting, so out-of-order or equal limits read
// from a file stay as they were.
TGaspModel::TGaspModel(const qlr::TFTfont& font) {
    if (font.HasGasp && font.Gasp) {
        hadTable_ = true;
        version_ = font.Gasp->Version;
        for (int i = 0; i < font.Gasp->GetRangeCount(); ++i)
            ranges_.push_back(font.Gasp->GetRange(i));
    }
    // Read-only only when no parsed table was found but the font still keeps a table under the
    // gasp tag.
    readOnly_ = !hadTable_ && qlr::FindKeptTable(font, qlr::kTagGasp) >= 0;
}

std::string TGaspModel::ReadOnlyReason() const {
    if (!readOnly_)
        return {};
    return "This font's gasp table could not be read as ranges; it is kept as it is and cannot be "
           "edited here.";
}

// A line outside the list yields a value-initialized range, so callers holding -1 get a defined
// value.
qlr::TqlrGaspRange TGaspModel::Range(int line) const {
    return line >= 0 && line < Count() ? ranges_[size_t(line)] : qlr::TqlrGaspRange{};
}

bool TGaspModel::CanEditLimit(int line) const {
    return !readOnly_ && line >= 0 && line < Count() && !IsLast(line);
}

bool TGaspModel::CanDelete(int line) const {
    return !readOnly_ && line >= 0 && line < Count() && (!IsLast(line) || Count() == 1);
}

// A linear scan that returns the first range with that limit.
int TGaspModel::LineOfLimit(uint16_t limit) const {
    for (int i = 0; i < Count(); ++i)
        if (ranges_[size_t(i)].MaxPPEM == limit)
            return i;
    return -1;
}

// Stable, so ranges with equal limits keep their relative order.
void TGaspModel::Sort() {
    std::stable_sort(ranges_.begin(), ranges_.end(),
                     [](const qlr::TqlrGaspRange& a, const qlr::TqlrGaspRange& b) {
                         return a.MaxPPEM < b.MaxPPEM;
                     });
}

TGaspModel::TResult TGaspModel::SetLimit(int& line, uint16_t limit) {
    if (!CanEditLimit(line))
        return TResult::Refused;
    qlr::TqlrGaspRange& range = ranges_[size_t(line)];
    // An unchanged limit counts as Done without setting changed_.
    if (range.MaxPPEM == limit)
        return TResult::Done;
    // Checks for a duplicate before writing, so a refused limit leaves the list as it was.
    if (LineOfLimit(limit) >= 0)
        return TResult::Duplicate;
    range.MaxPPEM = limit;
    const qlr::TqlrGaspRange moved = range;
    Sort();
    // Limits are unique once this range has a new one, so it is found again.
    line = LineOfLimit(moved.MaxPPEM);
    changed_ = true;
    return TResult::Done;
}

bool TGaspModel::SetBehavior(int line, uint16_t shownBits) {
    if (readOnly_ || line < 0 || line >= Count())
        return false;
    qlr::TqlrGaspRange& range = ranges_[size_t(line)];
    // Only bits 0 to 3 come from the dialog. For example, behavior 0x13 with shownBits 2 becomes
    // 0x10 | 2 = 0x12. The result is true even when nothing changed.
    const uint16_t behavior = uint16_t((range.Behavior & ~kShownBits) | (shownBits & kShownBits));
    if (behavior != range.Behavior) {
        range.Behavior = behavior;
        changed_ = true;
    }
    return true;
}

int TGaspModel::Insert(uint16_t limit, uint16_t shownBits) {
    if (readOnly_)
        return -1;
    // When the table is empty, the caller's limit is replaced by 65535.
    if (FirstRangeForced())
        limit = 0xFFFF;
    const int existing = LineOfLimit(limit);
    if (existing >= 0) {
        // An existing limit adds no range; only its shown bits are merged.
        SetBehavior(existing, shownBits);
        return existing;
    }
    ranges_.push_back({limit, uint16_t(shownBits & kShownBits)});
    Sort();
    changed_ = true;
    // The sort may have moved the new range, so its line is looked up again by its unique limit.
    return LineOfLimit(limit);
}

bool TGaspModel::Delete(int line) {
    if (!CanDelete(line))
        return false;
    ranges_.erase(ranges_.begin() + line);
    changed_ = true;
    return true;
}

void TGaspModel::Apply(qlr::TFTfont& font) const {
    // Leaves the font as it is when read-only or unchanged.
    if (readOnly_ || !changed_)
        return;
    if (ranges_.empty()) {
        font.Gasp = nullptr;
        font.HasGasp = false;
        return;
    }
    auto gasp = std::make_unique<qlr::TFTGasp>();
    // Keeps the version that was read; a newly created table gets 0.
    gasp->Version = version_;
    // Added in order, the ranges keep it (equal limits read from a file too).
    for (const qlr::TqlrGaspRange& range : ranges_)
        gasp->AddRange(range);
    font.Gasp = std::move(gasp);
    font.HasGasp = true;
}

std::string TGaspModel::BehaviorText(uint16_t behavior) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += text.empty() ? part : ", " + part;
    };
    // For example, 0x17 gives "Gridfitting and grayscale rendering, symmetric gridfitting, bit 4":
    // bits 0 and 1 give the first part, bit 2 the second and bit 4 the last.
    switch (behavior & 3) {
    case 1:
        add("Gridfitting");
        break;
    case 2:
        add("Grayscale rendering");
        break;
    case 3:
        add("Gridfitting and grayscale rendering");
        break;
    default:
        break;
    }
    if (behavior & kSymmetricGridfit)
        add("symmetric gridfitting");
    if (behavior & kSymmetricSmoothing)
        add("symmetric smoothing");
    // Bits 4 to 15 have no name here and are listed by number.
    for (int bit = 4; bit < 16; ++bit)
        if ((behavior >> bit) & 1)
            add("bit " + std::to_string(bit));
    return text;
}

std::string TGaspModel::LimitText(uint16_t limit) {
    char text[16];
    // Right-aligned to five characters. For example, 8 gives "    8", while 65535 fills all five.
    std::snprintf(text, sizeof text, "%5d", int(limit));
    return text;
}
