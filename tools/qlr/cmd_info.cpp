#include "commands.h"
#include "font/font.h"

#include <cstdio>

namespace qlrtool {

int RunInfo(const std::vector<std::string>& argv) {
    Args args(argv, {});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    const std::string& path = args.Inputs()[0];
    qlr::TFTfont font;
    if (!font.LoadFromFile(path))
        throw Failure("cannot open " + path);

    std::printf("%s\n", path.c_str());
    std::printf("sfnt version 0x%08X, %zu tables\n", font.SfntVersion, font.TableTags.size());
    for (size_t i = 0; i < font.TableTags.size(); ++i) {
        const char* state = font.TableSupported[i] == "True" ? "parsed" : "passed through";
        std::printf("  %-4s %10s  %s\n", font.TableTags[i].c_str(), font.TableLengths[i].c_str(),
                    state);
    }
    if (font.HasGlyf) {
        int simple = 0, composite = 0, empty = 0;
        for (int g = 1; g <= font.Glyf->GetGlyphCount(); ++g) {
            const int16_t type = font.Glyf->GetGlyphType(g);
            simple += type == qlr::kGlyphSimple;
            composite += type == qlr::kGlyphComposite;
            empty += type == qlr::kGlyphEmpty;
        }
        std::printf("glyphs: %d (%d simple, %d composite, %d empty)\n", font.Glyf->GetGlyphCount(),
                    simple, composite, empty);
    } else {
        std::printf("glyphs: %u (outlines not parsed)\n", unsigned(font.GetNumGlyphs()));
    }
    if (font.HasCmap) {
        std::printf("cmap encodings: %d\n", font.Cmap->GetEncodingCount());
        for (const qlr::TCmapEncoding& e : font.Cmap->Encodings()) {
            const std::string name = qlr::PlatformEncodingName(e.PlatformID, e.EncodingID);
            std::printf("  (%u, %u) %s: format %u, ", unsigned(e.PlatformID),
                        unsigned(e.EncodingID), name.c_str(), unsigned(e.Format));
            if (e.HoldsMappings())
                std::printf("%zu mappings\n", e.Mappings.size());
            else if (e.Format == 14)
                std::printf("%zu variation selectors\n", e.VariationSelectors.size());
            else
                std::printf("kept as read\n");
        }
    }
    return 0;
}

} // namespace qlrtool
