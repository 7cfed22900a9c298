/*
 * Works out the layout of a glyph sheet from a point size and the printer's page. Geometry turns
 * the two into a cell side, caption and header heights, and how many cells fit across and down.
 * PageCount, ResultLines and CellPlace all build on that result. PointSizeForAcross and
 * PointSizeForDown work the other way: they step through sizes, calling Geometry each time, until
 * the wanted count fits. The remaining helpers format the point-size text, the page header and the
 * job title, and shorten captions to fit a cell.
 */
#include "app/print_layout.h"

#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace print_layout {

namespace {

std::string Plural(long long n) {
    // Only counts of 2 or more take the plural, so 0 and 1 stay singular: Count(0, "glyph") gives
    // "0 glyph".
    return n >= 2 ? "s" : "";
}

std::string Count(long long n, const char* noun) {
    return std::to_string(n) + " " + noun + Plural(n);
}

bool Usable(const TPage& page) {
    return page.dpi > 0 && page.width > 0 && page.height > 0;
}

// The point size whose cells are 1/x of the page width.
double SizeForFraction(const TPage& page, double x) {
    // Inverts Geometry's cell size, since 100.8 is 72 * 1.4 and a cell is twice the glyph height.
    // For width 4800, dpi 600 and x = 4 this gives 100.8 points, a glyph height of 600 pixels and
    // a cell side of 1200, which is exactly a quarter of the width.
    return page.width * 100.8 / (2.0 * page.dpi * x);
}

} // namespace

int RoundHalfEven(double v) {
    // Under the default rounding mode, nearbyint rounds halves to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4.
    return int(std::nearbyint(v));
}

// Example with dpi 600 and 24 points: the glyph height is 142.86, the cell side round(285.7) =
// 286, the caption 6 points and 60 pixels high, and the header 240. A 4800 by 6600 page then holds
// 16 cells across and (6600 - 240) / 346 = 18 down.
TGeometry Geometry(double pointSize, const TPage& page) {
    TGeometry g;
    const double dpi = page.dpi;
    g.glyphHeight = dpi * pointSize / 72.0 / 1.4;
    g.cellSide = RoundHalfEven(2 * g.glyphHeight);
    g.captionPoints = std::min(RoundHalfEven(pointSize / 5) + 1, 16);
    g.captionHeight = RoundHalfEven(g.captionPoints * dpi / 72.0 * 1.2);
    g.headerHeight = 2 * RoundHalfEven(12 * dpi / 72.0 * 1.2);
    // These guards skip the divisions that cannot be made, leaving across or down at 0 so that
    // PerPage() is 0.
    if (g.cellSide > 0)
        g.across = page.width / g.cellSide;
    if (g.cellSide + g.captionHeight > 0 && page.height > g.headerHeight)
        g.down = (page.height - g.headerHeight) / (g.cellSide + g.captionHeight);
    return g;
}

int PageCount(int glyphs, const TGeometry& geometry) {
    const int perPage = geometry.PerPage();
    if (perPage <= 0 || glyphs <= 0)
        return 1;
    // Ceiling division: 289 glyphs at 288 per page give 288 / 288 + 1 = 2 pages.
    return (glyphs - 1) / perPage + 1;
}

TResultLines ResultLines(int glyphs, const TGeometry& geometry) {
    TResultLines lines;
    const long long perPage = geometry.PerPage();
    if (perPage <= 0) {
        lines.total = "Glyph exceeds page.";
        lines.message = "Printing not allowed.";
        return lines;
    }
    lines.printable = true;
    lines.message = Count(perPage, "glyph") + " fit on one page.";
    const long long n = glyphs;
    // Example at 288 per page: 600 glyphs give q = 2 and r = 24, so "3 pages.", "2 pages with each
    // 288 glyphs." and "1 page with 24 glyphs.". 576 glyphs give q = 1 and r = 0, so a single
    // split line, "2 pages with each 288 glyphs.".
    const long long q = (n - 1) / perPage;
    const long long r = n % perPage;
    // No glyphs at all still make the one page with the header.
    if (q <= 0) {
        lines.total = "1 page with " + Count(n, "glyph") + ".";
    } else if (r == 0) {
        lines.total = Count(q + 1, "page") + ".";
        lines.line2 = Count(q + 1, "page") + " with each " + Count(perPage, "glyph") + ".";
    } else {
        lines.total = Count(q + 1, "page") + ".";
        lines.line2 = Count(q, "page") + " with each " + Count(perPage, "glyph") + ".";
        lines.line3 = "1 page with " + Count(r, "glyph") + ".";
    }
    return lines;
}

double PointSizeForAcross(int n, const TPage& page) {
    if (!Usable(page) || n < 1)
        return kMinPointSize;
    // x starts just above n - 1 and grows by 0.001 per step, so the size shrinks from about the
    // size that fits n - 1 cells until Geometry reports n across or the size drops below the
    // minimum. For n = 1 the first size is far above the maximum and is clamped.
    const double base = n - 1;
    double x = base;
    double p = 0;
    for (int step = 1;; ++step) {
        x = base + step * 0.001;
        p = SizeForFraction(page, x);
        if (Geometry(p, page).across >= n || p < kMinPointSize)
            break;
    }
    // A little smaller, so that rounding on the way back still fits n cells.
    p = SizeForFraction(page, x + 0.01);
    return std::clamp(p, kMinPointSize, kMaxPointSize);
}

double PointSizeForDown(int m, const TPage& page) {
    if (!Usable(page) || m < 1)
        return kMinPointSize;
    // Integer division, so m = 4 starts at 1. The search then takes the first size that reaches m
    // cells down, with no extra margin added.
    const double base = (m - 1) / 2;
    double p = 0;
    for (int step = 1;; ++step) {
        p = SizeForFraction(page, base + step * 0.001);
        if (Geometry(p, page).down >= m || p < kMinPointSize)
            break;
    }
    return std::clamp(p, kMinPointSize, kMaxPointSize);
}

std::string PointSizeText(double pointSize, bool wholeAsInteger) {
    // The 1e9 bound keeps the cast to long long in range. Example: 24 becomes "24".
    if (wholeAsInteger && pointSize == std::floor(pointSize) && std::abs(pointSize) < 1e9)
        return std::to_string(static_cast<long long>(pointSize));
    // Five significant digits first, then shown with four decimals.
    char buffer[64];
    // Precision 4 in scientific form keeps 5 significant digits, so 100.80357 goes through
    // "1.0080e+02" to 100.8. If the conversion fails, the unrounded value is formatted instead.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, pointSize, std::chars_format::scientific, 4);
    double rounded = pointSize;
    if (error == std::errc())
        std::from_chars(buffer, end, rounded);
    return qlr::FormatNumber(rounded, 4);
}

std::string HeaderText(const std::string& fileName, int glyphs, double pointSize, int page,
                       int pages) {
    // The point size appears rounded to a whole number, e.g. 100.8 shows as "pointsize:101".
    return fileName + ",  " + std::to_string(glyphs) +
           " glyphs,   pointsize:" + std::to_string(RoundHalfEven(pointSize)) + ",  page " +
           std::to_string(page) + "/" + std::to_string(pages);
}

std::string JobTitle(const std::string& version, const std::string& fileName, bool selection) {
    // Only '/' separators are stripped; a name without one is used whole.
    const size_t slash = fileName.find_last_of('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return "QLR v" + version + " - " + name + (selection ? " (S)" : " (A)");
}

// Example with 16 across, 18 down, a cell side of 286 and a caption height of 60: cell 300 gets x
// = 286 * 12 + 1 = 3433, rawY = 346 * 18 = 6228 (counted from the top of the first page), and page
// 300 / 288 + 1 = 2.
TCellPlace CellPlace(int k, const TGeometry& geometry) {
    TCellPlace place;
    // When no cell fits, everything stays 0, including page, and the divisions by across and
    // PerPage() are never made.
    if (geometry.across <= 0 || geometry.down <= 0)
        return place;
    place.x = geometry.cellSide * (k % geometry.across) + 1;
    place.rawY = (geometry.cellSide + geometry.captionHeight) * (k / geometry.across);
    place.page = k / geometry.PerPage() + 1;
    return place;
}

TCaptionFit FitCaption(std::string name, int cellSide,
                       const std::function<int(const std::string&)>& textWidth) {
    TCaptionFit fit;
    int offset = (cellSide - textWidth(name)) / 2;
    // Each round drops one whole character from the end and measures again, until both sides have
    // 5 pixels or the name is empty. Even an empty result has an offset of at least 5.
    while (offset < 5 && !name.empty()) {
        // Whole characters go: continuation bytes of UTF-8 with their lead byte.
        size_t cut = name.size() - 1;
        // The scan stops at index 0, so a string of nothing but continuation bytes is cut to
        // empty.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.erase(cut);
        offset = (cellSide - textWidth(name)) / 2;
    }
    fit.offset = offset < 5 ? 5 : offset;
    fit.text = std::move(name);
    return fit;
}

} // namespace print_layout
