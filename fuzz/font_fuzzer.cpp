// Font bytes through the whole model: load, recompute, build the image, load
// the image again. What the model writes must load again, and writing it once
// more must give the same bytes.
#include "font/font.h"
#include "font/font_errors.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qlr::TFTfont font;
    if (!font.LoadFromMemory(std::span<const uint8_t>(data, size)))
        return 0;
    std::vector<uint8_t> image;
    try {
        font.UpdateBeforeSave();
        image = font.BuildFontImage();
    } catch (const qlr::TFontLimitError&) {
        return 0; // refused with a message; nothing would be written
    }
    qlr::TFTfont again;
    if (!again.LoadFromMemory(image))
        std::abort();
    again.UpdateBeforeSave();
    if (again.BuildFontImage() != image)
        std::abort();
    return 0;
}
