#pragma once

#include "raster/device_geometry.h"

#include <cstdint>

namespace qlr {

// A position in window pixels (x to the right, y downwards), not rounded.
struct TScreenPoint {
    double X = 0, Y = 0;
};

// A position in font units (y upwards).
struct TFontPoint {
    double X = 0, Y = 0;
};

// One scroll bar of the editor: its range, its position (always inside the
// range) and whether it can be used.
struct TScrollBarState {
    int32_t Min = 0, Max = 0, Position = 0;
    bool Enabled = false;

    // A range with min < max keeps the position (clamped); any other collapses to 0..0.
    void SetRange(int32_t min, int32_t max);
    void SetPosition(int32_t position);
};

// The editor's view: how many window pixels 1000 font units take, the size of
// the drawing area and the two scroll positions. The only conversions between
// font units and window pixels.
class TViewMapping {
public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 128000.0;
    static constexpr int32_t kSmallChange = 10;  // pixels per scroll arrow
    static constexpr int32_t kLargeChange = 200; // pixels per page
    // The design space the scroll bars cover, in font units.
    static constexpr int32_t kDesignMin = -16384;
    static constexpr int32_t kDesignMax = 16383;

    double Zoom = 100.0;                  // window pixels per 1000 font units
    int32_t Width = 0, Height = 0;        // the drawing area
    TScrollBarState Horizontal, Vertical; // positions HPos and VPos

    int32_t HPos() const { return Horizontal.Position; }
    int32_t VPos() const { return Vertical.Position; }

    TScreenPoint FontToScreen(double x, double y) const;
    TFontPoint ScreenToFont(double sx, double sy) const;
    // FontToScreen rounded to whole pixels, as points are drawn and hit; far
    // away positions are held at a billion pixels instead of overflowing.
    TDevicePoint FontToPixel(double x, double y) const;
    // The pixel column of a font x, and the pixel row of a font y.
    int32_t PixelX(double x) const { return FontToPixel(x, 0).X; }
    int32_t PixelY(double y) const { return FontToPixel(0, y).Y; }
    // A window position in whole font units, as the status bar shows it.
    TDevicePoint MouseFontUnits(int32_t sx, int32_t sy) const;

    // Both bars' ranges for the zoom and the drawing area: the design space
    // with at least a quarter of the window visible at either end.
    void UpdateScrollRanges();

    // Where the outline's font origin lies on the drawing area, as the
    // rasterizer places it.
    int32_t RasterOriginX() const;
    int32_t RasterOriginY() const;
    // The design space on the drawing area (left, top, right, bottom).
    TIntRect DesignSpaceRect() const;
    // The drawing area widened by one pixel on each side.
    TIntRect ClipRect() const { return {-1, -1, Width + 1, Height + 1}; }
};

// Round to nearest, halves to even, held inside +-1e9 so that it always fits an
// int32 (NaN gives 0): far-away coordinates never overflow a pixel computation.
int32_t RoundToInt(double v);

} // namespace qlr
