/*
 * Converts between the font's head and hhea values and the THeaderFields the dialog edits, and
 * checks edited fields before they go back. ReadHeaderFields fills a snapshot. CheckHeaderFields
 * compares an edited copy with that snapshot and returns a message for the first field out of
 * range. ApplyHeaderFields writes into the font, rewriting the revision, units per em and dates
 * only when they differ from the snapshot. Dates are kept as whole seconds since 1904, so
 * unchanged values compare exactly.
 */
#include "dialogs/header_fields.h"

#include "font/font.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::string OutOfRange(const char* field, int64_t minimum, int64_t maximum) {
    return "\"" + std::string(field) + "\" must be a whole number from " + std::to_string(minimum) +
           " to " + std::to_string(maximum) + ".";
}

bool Within(int64_t v, int64_t minimum, int64_t maximum) {
    return v >= minimum && v <= maximum;
}

} // namespace

void THeaderFields::SetFlagBit(int bit, bool on) {
    // Sets or clears only the named bit: Flags 0x0019 with bit 3 turned off gives 0x0011.
    Flags = uint16_t(on ? Flags | (1u << bit) : Flags & ~(1u << bit));
}

void THeaderFields::SetMacStyleBit(int bit, bool on) {
    MacStyle = uint16_t(on ? MacStyle | (1u << bit) : MacStyle & ~(1u << bit));
}

int DirectionItemOf(int16_t hint) {
    for (int i = 0; i < 5; ++i)
        if (kDirectionHints[i] == hint)
            return i;
    // Gives -1 for any hint outside the five, such as 3.
    return -1;
}

int64_t SecondsOfDate(double date) {
    // head's dates count days; subtracting the epoch day and scaling gives seconds, rounded to a
    // whole second. kFileEpochDay + 1.5 becomes 129600.
    const double seconds = std::nearbyint((date - qlr::TFThead::kFileEpochDay) * kSecondsPerDay);
    if (!std::isfinite(seconds))
        return 0;
    // Doubles beyond the int64 range cannot be converted without undefined behaviour, so they are
    // saturated first; NaN or infinity gives 0.
    if (seconds >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (seconds <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return int64_t(seconds);
}

double DateOfSeconds(int64_t seconds) {
    return qlr::DateFromFileSeconds(seconds);
}

THeaderFields ReadHeaderFields(const qlr::TFTfont& font) {
    const qlr::TFThead& head = *font.Head;
    THeaderFields f;
    // Truncating division: revision 98304 gives major 1 and minor 32768, and -98304 gives -1 and
    // -32768.
    f.RevisionMajor = head.FontRevision / 65536;
    f.RevisionMinor = head.FontRevision % 65536;
    f.Flags = head.Flags;
    f.UnitsPerEm = head.UnitsPerEm;
    f.LowestRecPPEM = head.LowestRecPPEM;
    f.HasHhea = font.HasHhea && font.Hhea;
    if (f.HasHhea) {
        f.Ascender = font.Hhea->Ascender;
        f.Descender = font.Hhea->Descender;
        f.LineGap = font.Hhea->LineGap;
    }
    f.MacStyle = head.MacStyle;
    f.DirectionHint = head.FontDirectionHint;
    f.DirectionItem = DirectionItemOf(head.FontDirectionHint);
    f.CreatedSeconds = SecondsOfDate(head.CreatedDate);
    f.ModifiedSeconds = SecondsOfDate(head.ModifiedDate);
    return f;
}

std::string CheckHeaderFields(const THeaderFields& f, const THeaderFields& original) {
    if (!Within(f.RevisionMajor, -32768, 32767))
        return OutOfRange("Major version", -32768, 32767);
    if (!Within(f.RevisionMinor, -65535, 65535))
        return OutOfRange("Minor version", -65535, 65535);
    const int64_t revision = f.RevisionMajor * 65536 + f.RevisionMinor;
    // Each part can be in range while the sum is not: major -32768 with minor -1 gives
    // -2147483649, below the int32 range.
    if (!Within(revision, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
        return "The font revision " + std::to_string(f.RevisionMajor) + " (major) and " +
               std::to_string(f.RevisionMinor) + " (minor) does not fit the table.";
    // Only a changed value has to lie in 16..16384.
    if (f.UnitsPerEm != original.UnitsPerEm && !Within(f.UnitsPerEm, 16, 16384))
        return OutOfRange("Units per em", 16, 16384);
    if (!Within(f.LowestRecPPEM, 0, 65535))
        return OutOfRange("Smallest read. size", 0, 65535);
    if (f.HasHhea) {
        if (!Within(f.Ascender, -32768, 32767))
            return OutOfRange("Ascender", -32768, 32767);
        if (!Within(f.Descender, -32768, 32767))
            return OutOfRange("Descender", -32768, 32767);
        if (!Within(f.LineGap, -32768, 32767))
            return OutOfRange("Line gap", -32768, 32767);
    }
    // Negative seconds pass only when unchanged, as with a stored date before 1904 that the user
    // did not touch.
    if (f.CreatedSeconds != original.CreatedSeconds && f.CreatedSeconds < 0)
        return "\"Created\" cannot lie before 1 January 1904.";
    if (f.ModifiedSeconds != original.ModifiedSeconds && f.ModifiedSeconds < 0)
        return "\"Modified\" cannot lie before 1 January 1904.";
    return {};
}

bool ApplyHeaderFields(const THeaderFields& f, const THeaderFields& original, qlr::TFTfont& font) {
    qlr::TFThead& head = *font.Head;
    if (f.RevisionMajor != original.RevisionMajor || f.RevisionMinor != original.RevisionMinor)
        head.FontRevision = int32_t(f.RevisionMajor * 65536 + f.RevisionMinor);
    head.Flags = f.Flags;
    const bool unitsChanged = f.UnitsPerEm != original.UnitsPerEm;
    if (unitsChanged)
        head.UnitsPerEm = uint16_t(f.UnitsPerEm);
    head.LowestRecPPEM = uint16_t(f.LowestRecPPEM);
    head.MacStyle = f.MacStyle;
    // With no item selected the hint keeps its value.
    if (f.DirectionItem >= 0 && f.DirectionItem < 5)
        head.FontDirectionHint = kDirectionHints[f.DirectionItem];
    // A date written back from its seconds could differ in the last bit of
    // the day fraction from the one read; only a changed date is rewritten.
    if (f.CreatedSeconds != original.CreatedSeconds)
        head.CreatedDate = DateOfSeconds(f.CreatedSeconds);
    if (f.ModifiedSeconds != original.ModifiedSeconds)
        head.ModifiedDate = DateOfSeconds(f.ModifiedSeconds);
    // hhea is written only when it was read and the font still has it.
    if (f.HasHhea && font.HasHhea && font.Hhea) {
        font.Hhea->Ascender = int16_t(f.Ascender);
        font.Hhea->Descender = int16_t(f.Descender);
        font.Hhea->LineGap = int16_t(f.LineGap);
    }
    return unitsChanged;
}
