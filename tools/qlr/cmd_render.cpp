// qlr render: glyphs drawn as the program draws them, into PNG files.
//   render FONT --gid G [--ppem P] -o OUT.png     one glyph, black on white
//   render FONT --sheet [--gids A-B] [--ppem P] -o OUT.png
//                                                  a sheet of overview cells
#include "commands.h"
#include "font/font.h"
#include "platform/qtgui/qpainter_canvas.h"
#include "raster/glyph_feed.h"
#include "raster/pixel_coordinates.h"
#include "raster/raster_error.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qlrtool {

namespace {

constexpr int kDpi = 96;
constexpr int kSheetColumns = 16;
constexpr size_t kMaxSheetGlyphs = 4096;
constexpr int64_t kMaxImagePixels = 1 << 26; // 64 Mpixels
constexpr int kMaxImageSide = 32767;

// Of the 32-bit formats the one QPainter draws the glyph outline into fastest.
constexpr QImage::Format kImageFormat = QImage::Format_RGBA8888_Premultiplied;

double PointSizeOf(int ppem) {
    return ppem * 72.0 / kDpi;
}

QImage WhiteImage(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > kMaxImagePixels)
        throw Failure("the image would be " + std::to_string(width) + " x " +
                      std::to_string(height) + " pixels, too large");
    QImage image(int(width), int(height), kImageFormat);
    if (image.isNull())
        throw Failure("out of memory for the image");
    image.fill(Qt::white);
    return image;
}

void Save(const QImage& image, const std::string& path) {
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw Failure("cannot write " + path);
}

// One glyph at ppem pixels per em: its box in device pixels, a margin round it.
void RenderGlyph(const qlr::TFTfont& font, uint32_t glyph, int ppem, const std::string& output) {
    const uint16_t unitsPerEm = font.Head->UnitsPerEm;
    qlr::TPixelCoordinates measure;
    measure.ScaleX = measure.ScaleY = PointSizeOf(ppem) * kDpi / (72.0 * unitsPerEm);
    qlr::TIntBox box;
    try {
        qlr::AddGlyphOutlines(measure, font.Glyf->Entries(), glyph);
        box = measure.GetBounds(); // device pixels, y upwards
    } catch (const qlr::TRasterError&) {
        throw Failure("glyph " + std::to_string(glyph) + " is too large to draw at " +
                      std::to_string(ppem) + " pixels per em");
    }
    const int64_t margin = std::max(2, ppem / 16);
    // The pen adds a pixel to the right of and below the outline.
    QImage image = WhiteImage(int64_t(box.XMax) - box.XMin + 1 + 2 * margin,
                              int64_t(box.YMax) - box.YMin + 1 + 2 * margin);
    // Font y = 0 lies at height div 2 + originY; the top of the box at the margin.
    const int64_t originX = margin - box.XMin;
    const int64_t originY = margin + box.YMax - image.height() / 2;
    bool drawn;
    {
        QPainter painter(&image); // the default pen: black, one pixel
        qlr::TQPainterCanvas canvas(painter);
        drawn = font.DrawGlyphBitmap(int(glyph) + 1, canvas, int32_t(originX), int32_t(originY), -1,
                                     PointSizeOf(ppem), {kDpi, kDpi});
    }
    if (!drawn)
        throw Failure("glyph " + std::to_string(glyph) + " could not be drawn");
    Save(image, output);
}

// Cells as the overview draws them: a silver caption strip with the glyph's
// index above the glyph, the grid lines along the bottom and right edges, red
// for a glyph that cannot be drawn.
void RenderSheet(const qlr::TFTfont& font, const std::vector<uint32_t>& glyphs, int ppem,
                 const std::string& output) {
    const double size = PointSizeOf(ppem);
    const int single = std::max(32, 2 * int(std::nearbyint(size)));
    QFont captionFont;
    captionFont.setPixelSize(11);
    const QFontMetrics metrics(captionFont);
    const int captionHeight = metrics.height() + 1;
    const int cellWidth = single, cellHeight = single + captionHeight;
    const int columns = std::min<int>(kSheetColumns, int(glyphs.size()));
    const int rows = int((glyphs.size() + size_t(columns) - 1) / size_t(columns));
    QImage sheet = WhiteImage(int64_t(columns) * cellWidth, int64_t(rows) * cellHeight);

    const int originX = (cellWidth - int(std::nearbyint(size))) / 2 - 4;
    const int originY = captionHeight + (int(std::nearbyint(size * 0.5)) - single / 5) / 2 + 8;
    const QColor silver(192, 192, 192);
    QPainter sheetPainter(&sheet);
    QImage cell(cellWidth, cellHeight, kImageFormat);
    for (size_t k = 0; k < glyphs.size(); ++k) {
        cell.fill(Qt::white);
        QPainter painter(&cell);
        qlr::TQPainterCanvas canvas(painter);
        if (!font.DrawGlyphBitmap(int(glyphs[k]) + 1, canvas, originX, originY, captionHeight - 1,
                                  size, {kDpi, kDpi}))
            painter.fillRect(0, 0, cellWidth, cellHeight, Qt::red);
        painter.fillRect(0, 0, cellWidth - 1, captionHeight, silver);
        const QString text = QString::number(glyphs[k]);
        painter.setFont(captionFont);
        painter.setPen(Qt::black);
        const int x = std::max(0, (cellWidth - 10 - metrics.horizontalAdvance(text)) / 2 - 1);
        painter.drawText(QPoint(x + 9, metrics.ascent()), text);
        painter.drawLine(0, cellHeight - 1, cellWidth - 1, cellHeight - 1);
        painter.drawLine(cellWidth - 1, cellHeight - 1, cellWidth - 1, 0);
        painter.end();
        sheetPainter.drawImage(int(k % size_t(columns)) * cellWidth,
                               int(k / size_t(columns)) * cellHeight, cell);
    }
    sheetPainter.end();
    Save(sheet, output);
}

} // namespace

int RunRender(const std::vector<std::string>& argv) {
    Args args(
        argv,
        {{"--gid", true}, {"--gids", true}, {"--sheet", false}, {"--ppem", true}, {"-o", true}});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    const bool sheet = args.Has("--sheet");
    if (sheet == args.Has("--gid"))
        throw UsageError("give either --gid G or --sheet");
    if (!sheet && args.Has("--gids"))
        throw UsageError("--gids chooses the glyphs of a sheet; one glyph is --gid G");
    const int ppem = int(args.Integer("--ppem", sheet ? 35 : 64, 1, 2048));
    const std::string output = args.Output();

    qlr::TFTfont font;
    LoadFont(font, args.Inputs()[0]);
    if (!font.HasGlyf || !font.Glyf || !font.Head)
        throw Failure(args.Inputs()[0] + " has no glyph outlines to draw");
    const uint32_t count = uint32_t(font.Glyf->GetGlyphCount());
    std::vector<uint32_t> glyphs = args.Glyphs(count);

    if (!sheet) {
        RenderGlyph(font, glyphs.at(0), ppem, output);
        return 0;
    }
    if (glyphs.empty())
        for (uint32_t g = 0; g < count; ++g)
            glyphs.push_back(g);
    if (glyphs.size() > kMaxSheetGlyphs)
        throw Failure("a sheet holds at most " + std::to_string(kMaxSheetGlyphs) +
                      " glyphs; choose some with --gids");
    // Text needs a GUI application; without a display it runs offscreen.
    std::optional<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "qlr";
        static char* arguments[] = {name, nullptr};
        app.emplace(argc, arguments);
    }
    RenderSheet(font, glyphs, ppem, output);
    return 0;
}

} // namespace qlrtool
