// Font bytes through the whole model: load, recompute, build the image, load
// the image again. What the model writes must load again, and writing it once
// more must give the same bytes.
#include "font/font.h"
#include "font/font_errors.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qlr::TFTfont font;
    if (!font.LoadFromMemory(std::span<const uint8_t>(data, size)))
        return 0;
    std::vector<uint8_t> image;
    try {
        font.UpdateBeforeSave();
        image = font.BuildFontImage();
    } catch (const qlr::TFontLimitError& e) {
        // A value the format cannot hold (a recomputed box ...) is refused with
        // a message and nothing is written. A table that loaded but cannot be
        // written back should have been kept as read instead.
        if (std::string_view(e.what()).starts_with("The table "))
            std::abort();
        return 0;
    }
    qlr::TFTfont again;
    if (!again.LoadFromMemory(image))
        std::abort();
    // No table is lost on the way: what was taken apart is taken apart again,
    // and what was kept as read is kept again.
    for (const auto& [before, after] : {std::pair{font.HasCmap, again.HasCmap},
                                        {font.HasGlyf, again.HasGlyf},
                                        {font.HasHead, again.HasHead},
                                        {font.HasHhea, again.HasHhea},
                                        {font.HasHmtx, again.HasHmtx},
                                        {font.HasMaxp, again.HasMaxp},
                                        {font.HasName, again.HasName},
                                        {font.HasPost, again.HasPost},
                                        {font.HasOS2, again.HasOS2}})
        if (before && !after)
            std::abort();
    again.UpdateBeforeSave();
    if (again.BuildFontImage() != image)
        std::abort();
    return 0;
}
