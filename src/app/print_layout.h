#pragma once

#include <functional>
#include <string>

// The arithmetic of a glyph sheet, in printer pixels: how big a cell is for a
// point size, how many cells fit on a page, and the texts the print options
// dialog and the printed pages show. No Qt, so it is tested without a printer.
namespace print_layout {

// The smallest and largest glyph point size a sheet is printed at.
inline constexpr double kMinPointSize = 18;
inline constexpr double kMaxPointSize = 2048;

// What the printer reports: horizontal resolution and the printable page size.
struct TPage {
    int dpi = 0;
    int width = 0;
    int height = 0;
};

struct TGeometry {
    double glyphHeight = 0; // h: the glyph's drawn size in pixels
    int cellSide = 0;       // S
    int captionPoints = 0;  // c: caption font size
    int captionHeight = 0;  // C
    int headerHeight = 0;   // Hh
    int across = 0;         // A: cells in one row
    int down = 0;           // B: cells in one column
    int PerPage() const { return across * down; }
};

int RoundHalfEven(double v);

TGeometry Geometry(double pointSize, const TPage& page);

// Pages for a number of glyphs (a font without glyphs still prints page 1).
int PageCount(int glyphs, const TGeometry& geometry);

// The four result lines of the print options dialog.
struct TResultLines {
    bool printable = false; // OK may be pressed
    std::string message;    // lbMessage
    std::string total;      // lbTotal
    std::string line2;      // Label2
    std::string line3;      // Label3
};
TResultLines ResultLines(int glyphs, const TGeometry& geometry);

// The point size that puts n cells across the page ("Rows"), and the one
// that puts m cells down the page ("Columns"). Both stay within the sizes
// the dialog accepts.
double PointSizeForAcross(int n, const TPage& page);
double PointSizeForDown(int m, const TPage& page);

// How the point-size field shows a size: a whole number as such, anything
// else in fixed notation with 5 significant digits and 4 decimals.
std::string PointSizeText(double pointSize, bool wholeAsInteger);

// The header line of every page.
std::string HeaderText(const std::string& fileName, int glyphs, double pointSize, int page,
                       int pages);

// The print job's title: "QLR v<version> - <file> (S)" for the selection, "(A)" for all.
std::string JobTitle(const std::string& version, const std::string& fileName, bool selection);

// Where cell k (0-based) of the job sits before its page's offset is taken off.
struct TCellPlace {
    int x = 0;
    int rawY = 0;
    int page = 0; // 1-based
};
TCellPlace CellPlace(int k, const TGeometry& geometry);

// The caption as it fits a cell: the name loses characters at its end until it
// leaves at least 5 pixels each side; offset is where it starts in the cell.
struct TCaptionFit {
    std::string text;
    int offset = 5;
};
TCaptionFit FitCaption(std::string name, int cellSide,
                       const std::function<int(const std::string&)>& textWidth);

} // namespace print_layout
