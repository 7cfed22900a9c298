// The stored form of the built-in fonts: a banner in front of each font
// image, checked before the image is used.
#include "font/font.h"
#include "font/template_fonts.h"

#include <algorithm>
#include <string_view>

namespace qlr {

namespace {

constexpr std::string_view kMarker = "QLR-INLINE";
constexpr std::string_view kBanner =
    "TtwkResourceInline 1.0 (Tarnwick) embedded font data QLR-INLINE";
static_assert(kBanner.size() == 63);
static_assert(kBanner.find(kMarker) != std::string_view::npos);

constexpr std::string_view kCorrupt = "Corrupt resource data.";

} // namespace

std::vector<uint8_t> MakeResourceInline(std::span<const uint8_t> font) {
    std::vector<uint8_t> stored;
    stored.reserve(1 + kBanner.size() + font.size());
    stored.push_back(uint8_t(kBanner.size()));
    stored.insert(stored.end(), kBanner.begin(), kBanner.end());
    stored.insert(stored.end(), font.begin(), font.end());
    return stored;
}

bool ReadResourceInline(std::span<const uint8_t> stored, std::vector<uint8_t>& data) {
    const size_t length = kBanner.size();
    if (stored.size() > length && stored[0] == length) {
        const std::string_view banner(reinterpret_cast<const char*>(stored.data() + 1), length);
        if (banner.find(kMarker) != std::string_view::npos) {
            data.assign(stored.begin() + 1 + ptrdiff_t(length), stored.end());
            return true;
        }
    }
    data.assign(kCorrupt.begin(), kCorrupt.end());
    return false;
}

bool LoadTemplateFont(TFTfont& font, TTemplateFont which) {
    std::vector<uint8_t> image;
    ReadResourceInline(StoredTemplateFont(which), image);
    // Damaged data holds the text that says so, which no font loader takes.
    return font.LoadFromMemory(image, TemplateFontFileName(which));
}

} // namespace qlr
