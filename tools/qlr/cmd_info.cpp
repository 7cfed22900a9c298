/*
 * Prints a plain-text report on one font: each table's tag, its length and whether it was parsed
 * or passed through, then any tables kept as read with the reason. It then gives glyph counts by
 * outline type and lists the cmap encodings with what each holds. Every tag is first escaped by
 * PrintableTag, because tag bytes come straight from the file.
 */
#include "commands.h"
#include "font/font.h"

#include <cstdio>
#include <string>

namespace qlrtool {

namespace {

// A tag as it can be printed: its bytes are the file's, so anything but
// printable ASCII (a control character could move the terminal's cursor or
// end the line) is shown as \xHH, and the backslash itself doubled.
std::string PrintableTag(const std::string& tag) {
    std::string out;
    for (const char c : tag) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[5];
            // Five bytes hold the four characters of an escape plus the terminator; byte 0x09, for
            // example, becomes \x09.
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

} // namespace

int RunInfo(const std::vector<std::string>& argv) {
    Args args(argv, {});
    if (args.Inputs().size() != 1)
        throw UsageError("one font file is required");
    const std::string& path = args.Inputs()[0];
    qlr::TFTfont font;
    LoadFont(font, path);

    std::printf("%s\n", path.c_str());
    std::printf("sfnt version 0x%08X, %zu tables\n", font.SfntVersion, font.TableTags.size());
    for (size_t i = 0; i < font.TableTags.size(); ++i) {
        // TableSupported holds strings, so only the exact text "True" counts as parsed.
        const char* state = font.TableSupported[i] == "True" ? "parsed" : "passed through";
        std::printf("  %-4s %10s  %s\n", PrintableTag(font.TableTags[i]).c_str(),
                    font.TableLengths[i].c_str(), state);
    }
    for (const qlr::TLoadProblem& problem : font.LoadProblems)
        std::printf("kept as read: %s, %s\n", PrintableTag(problem.Tag).c_str(),
                    problem.Reason.c_str());
    if (font.HasGlyf) {
        int simple = 0, composite = 0, empty = 0;
        // Glyph numbers in Glyf run from 1 to the count, not from 0.
        for (int g = 1; g <= font.Glyf->GetGlyphCount(); ++g) {
            const int16_t type = font.Glyf->GetGlyphType(g);
            // Each comparison adds 1 or 0, so a type outside the three kinds is counted in the
            // total but in none of the parts.
            simple += type == qlr::kGlyphSimple;
            composite += type == qlr::kGlyphComposite;
            empty += type == qlr::kGlyphEmpty;
        }
        std::printf("glyphs: %d (%d simple, %d composite, %d empty)\n", font.Glyf->GetGlyphCount(),
                    simple, composite, empty);
    } else {
        // Without parsed outlines the count comes from GetNumGlyphs, and no breakdown by type is
        // possible.
        std::printf("glyphs: %u (outlines not parsed)\n", unsigned(font.GetNumGlyphs()));
    }
    if (font.HasCmap) {
        std::printf("cmap encodings: %d\n", font.Cmap->GetEncodingCount());
        for (const qlr::TCmapEncoding& e : font.Cmap->Encodings()) {
            const std::string name = qlr::PlatformEncodingName(e.PlatformID, e.EncodingID);
            std::printf("  (%u, %u) %s: format %u, ", unsigned(e.PlatformID),
                        unsigned(e.EncodingID), name.c_str(), unsigned(e.Format));
            // Only mapping formats have a mapping count; format 14 holds variation selectors
            // instead, and any other format is only reported.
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
