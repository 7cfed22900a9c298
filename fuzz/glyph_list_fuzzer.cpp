// qlr's glyph lists ("A-B,C,D-E") from arbitrary text, for a font whose glyph
// count bytes 0-1 give: a list is refused or gives glyphs of the font, each
// once; ranges that ask for billions of glyphs are refused before anything
// is built.
#include "args.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const uint32_t numGlyphs = uint32_t((data[0] << 8) | data[1]);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    std::vector<uint32_t> glyphs;
    try {
        glyphs = qlrtool::ParseGlyphList(text, numGlyphs);
    } catch (const qlrtool::UsageError&) {
        return 0;
    } catch (const qlrtool::Failure&) {
        return 0;
    }
    std::vector<bool> seen(numGlyphs);
    for (const uint32_t g : glyphs) {
        if (g >= numGlyphs || seen[g])
            std::abort();
        seen[g] = true;
    }
    return 0;
}
