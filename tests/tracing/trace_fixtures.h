#pragma once

// Bitmaps for the tracer tests: drawn from text, rendered from real fonts, and
// filled again from traced contours.

#include "tracing/trace_image.h"
#include "tracing/traced_contour.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qlrtest {

// '#' is a black pixel, anything else white; rows top to bottom.
inline qlr::TRgbImage AsciiBitmap(const std::vector<std::string>& rows) {
    const int h = int(rows.size());
    int w = 0;
    for (const std::string& r : rows)
        w = std::max(w, int(r.size()));
    qlr::TRgbImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < int(rows[size_t(y)].size()); ++x)
            if (rows[size_t(y)][size_t(x)] == '#')
                image.SetPixel(x, y, {0, 0, 0});
    return image;
}

// A black-and-white mask, row by row; true is ink.
struct TMask {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Ink;

    bool At(int x, int y) const { return Ink[size_t(y) * size_t(Width) + size_t(x)] != 0; }
    long long Count() const { return std::count(Ink.begin(), Ink.end(), uint8_t(1)); }
};

inline qlr::TRgbImage MaskImage(const TMask& m) {
    qlr::TRgbImage image(m.Width, m.Height);
    for (int y = 0; y < m.Height; ++y)
        for (int x = 0; x < m.Width; ++x)
            if (m.At(x, y))
                image.SetPixel(x, y, {0, 0, 0});
    return image;
}

// Renders one character of a font with FreeType, unhinted and black-and-white,
// at the given pixel size, with a white margin round it. Empty when the font
// or the glyph cannot be loaded.
inline TMask RenderCharacter(const std::string& fontPath, unsigned long character, int pixelSize,
                             int margin) {
    TMask mask;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return mask;
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) == 0) {
        if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) == 0 &&
            FT_Load_Char(face, character,
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) == 0) {
            const FT_Bitmap& b = face->glyph->bitmap;
            mask.Width = int(b.width) + 2 * margin;
            mask.Height = int(b.rows) + 2 * margin;
            mask.Ink.assign(size_t(mask.Width) * size_t(mask.Height), 0);
            for (int y = 0; y < int(b.rows); ++y) {
                const unsigned char* row = b.buffer + y * b.pitch;
                for (int x = 0; x < int(b.width); ++x)
                    if (row[x >> 3] & (0x80 >> (x & 7)))
                        mask.Ink[size_t(y + margin) * size_t(mask.Width) + size_t(x + margin)] = 1;
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return mask;
}

// The outline of a traced contour as a polygon: quadratic pieces flattened,
// with the on-curve point implied between two off-curve points.
inline std::vector<std::pair<double, double>> Flatten(const qlr::TTracedContour& c, int steps) {
    std::vector<std::pair<double, double>> out;
    const auto& pts = c.Points;
    const size_t n = pts.size();
    if (n == 0)
        return out;
    const auto mid = [](const qlr::TGlyphPoint& a, const qlr::TGlyphPoint& b) {
        return qlr::TGlyphPoint{1, (a.X + b.X) / 2, (a.Y + b.Y) / 2};
    };
    // Start on an on-curve point (implied when there is none) and end on it again.
    std::vector<qlr::TGlyphPoint> seq;
    size_t s = 0;
    while (s < n && !pts[s].OnCurve)
        ++s;
    qlr::TGlyphPoint start;
    if (s == n) {
        start = mid(pts[n - 1], pts[0]);
        seq.assign(pts.begin(), pts.end());
    } else {
        start = pts[s];
        seq.assign(pts.begin() + long(s) + 1, pts.end());
        seq.insert(seq.end(), pts.begin(), pts.begin() + long(s));
    }
    seq.push_back(start);
    qlr::TGlyphPoint current = start;
    out.push_back({start.X, start.Y});
    for (size_t i = 0; i < seq.size();) {
        const qlr::TGlyphPoint& p = seq[i];
        if (p.OnCurve) {
            out.push_back({p.X, p.Y});
            current = p;
            ++i;
            continue;
        }
        const qlr::TGlyphPoint& next = seq[i + 1]; // the sequence ends on-curve
        const qlr::TGlyphPoint end = next.OnCurve ? next : mid(p, next);
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            out.push_back({u * u * current.X + 2 * t * u * p.X + t * t * end.X,
                           u * u * current.Y + 2 * t * u * p.Y + t * t * end.Y});
        }
        current = end;
        i += next.OnCurve ? 2 : 1;
    }
    return out;
}

// Fills contours with the non-zero winding rule into a mask of the given size.
// Pixel (x, y) is ink when the point (x + offsetX, height - y + offsetY) in
// contour coordinates is inside.
inline TMask FillContours(const qlr::TTracedContours& contours, int width, int height,
                          double offsetX, double offsetY) {
    TMask mask{width, height, std::vector<uint8_t>(size_t(width) * size_t(height), 0)};
    std::vector<std::vector<std::pair<double, double>>> polygons;
    for (const qlr::TTracedContour& c : contours)
        polygons.push_back(Flatten(c, 16));
    std::vector<std::pair<double, int>> crossings;
    for (int y = 0; y < height; ++y) {
        const double yc = height - y + offsetY;
        crossings.clear();
        for (const auto& poly : polygons) {
            for (size_t i = 0; i < poly.size(); ++i) {
                const auto [x0, y0] = poly[i];
                const auto [x1, y1] = poly[(i + 1) % poly.size()];
                if ((y0 <= yc) == (y1 <= yc))
                    continue;
                const double x = x0 + (yc - y0) * (x1 - x0) / (y1 - y0);
                crossings.push_back({x, y1 > y0 ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            if (winding == 0)
                continue;
            const int from = std::max(0, int(std::ceil(crossings[i].first - offsetX)));
            const int to = std::min(width - 1, int(std::floor(crossings[i + 1].first - offsetX)));
            for (int x = from; x <= to; ++x)
                mask.Ink[size_t(y) * size_t(width) + size_t(x)] = 1;
        }
    }
    return mask;
}

inline double IntersectionOverUnion(const TMask& a, const TMask& b) {
    long long both = 0, either = 0;
    for (size_t i = 0; i < a.Ink.size(); ++i) {
        both += a.Ink[i] && b.Ink[i];
        either += a.Ink[i] || b.Ink[i];
    }
    return either == 0 ? 1.0 : double(both) / double(either);
}

} // namespace qlrtest
