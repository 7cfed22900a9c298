// Round trips of the modelled tables of real fonts, checked against fontTools
// and ots-sanitize. The full corpus runs in tests/corpus/tables_corpus_test.cpp.
#include "support/table_roundtrip.h"
#include "support/test_paths.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace qlrtest {
namespace {

std::vector<std::string> Fonts() {
    std::vector<std::string> fonts = QuickCorpus();
    // Fonts with traits the quick corpus lacks: a kern table split into
    // several subtables, OS/2 version 1, kern next to format 6 Mac cmaps.
    for (const char* name : {"FreeSerif.ttf", "DejaVuSans-ExtraLight.ttf",
                             "LiberationSans-Regular.ttf", "FreeMono.ttf"}) {
        const std::string path = SystemFont(name);
        if (!path.empty())
            fonts.push_back(path);
    }
    return fonts;
}

TEST(TablesRealFonts, RoundTripWithoutLossAsFontToolsAndOtsSeeIt) {
    const std::vector<std::string> fonts = Fonts();
    ASSERT_GE(fonts.size(), 5u) << "the font packages of scripts/install-deps are missing";
    for (const std::string& font : fonts) {
        const TableRoundTripReport report = CheckTablesRoundTrip(font);
        // Tables whose layout the writer reproduces exactly.
        for (const char* tag : {"OS/2", "gasp"}) {
            const bool rewritten =
                std::count(report.rewritten.begin(), report.rewritten.end(), std::string(tag)) > 0;
            EXPECT_FALSE(rewritten) << font << " " << tag;
        }
    }
}

} // namespace
} // namespace qlrtest
