#pragma once

#include "font/gasp.h"

#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

// The grayscale dialog's working copy of the font's gasp ranges, kept in
// ascending order of their limits (readers reject a table out of order).
// Nothing reaches the font before Apply.
class TGaspModel {
public:
    // Behaviour bits: the two of every version and the two of version 1.
    static constexpr uint16_t kGridfit = 1, kGrayscale = 2, kSymmetricGridfit = 4,
                              kSymmetricSmoothing = 8, kShownBits = 15;

    explicit TGaspModel(const qlr::TFTfont& font);

    // A gasp table the font keeps as read (one it could not parse): the
    // dialog shows it read-only and never adds another.
    bool ReadOnly() const { return readOnly_; }
    std::string ReadOnlyReason() const;
    // The table's version; a table the dialog creates has version 0.
    uint16_t Version() const { return version_; }

    int Count() const { return int(ranges_.size()); }
    qlr::TqlrGaspRange Range(int line) const;
    bool IsLast(int line) const { return line == Count() - 1; }
    // The last range's limit stays; the last range goes only when it is the only one.
    bool CanEditLimit(int line) const;
    bool CanDelete(int line) const;
    // When the table has no range, the first one ends it: its limit is 65535.
    bool FirstRangeForced() const { return ranges_.empty(); }
    int LineOfLimit(uint16_t limit) const;

    enum class TResult { Done, Duplicate, Refused };
    // A new limit for a range; the list is sorted again, *line follows the
    // range. Refused for a limit another range has.
    TResult SetLimit(int& line, uint16_t limit);
    // Sets the bits the dialog shows (kShownBits), keeping the others.
    bool SetBehavior(int line, uint16_t shownBits);
    // A range with a new limit is inserted at its sorted place; for a limit
    // that exists, only that range's shown bits change. Returns its line.
    int Insert(uint16_t limit, uint16_t shownBits);
    bool Delete(int line);

    bool Changed() const { return changed_; }
    // Installs the working copy: the font's gasp table, or no gasp table
    // when no range is left.
    void Apply(qlr::TFTfont& font) const;

    // The "Flags" text: "Gridfitting", "Grayscale rendering" or both, then
    // the symmetric bits of version 1 and any other bit by its number.
    static std::string BehaviorText(uint16_t behavior);
    static std::string LimitText(uint16_t limit);

private:
    void Sort();

    std::vector<qlr::TqlrGaspRange> ranges_;
    uint16_t version_ = 0;
    bool hadTable_ = false;
    bool readOnly_ = false;
    bool changed_ = false;
};
