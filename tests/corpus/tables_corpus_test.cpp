// Every TrueType file of the installed font packages: the modelled tables
// round-trip without loss as fontTools and ots-sanitize see them.
#include "support/sfnt_tables.h"
#include "support/table_roundtrip.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qlrtest {
namespace {

class TablesCorpus : public testing::TestWithParam<std::string> {};

TEST_P(TablesCorpus, RoundTripWithoutLoss) {
    CheckTablesRoundTrip(GetParam());
}

std::string FontName(const testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(AllFonts, TablesCorpus, testing::ValuesIn(AllSystemFonts()), FontName);

} // namespace
} // namespace qlrtest
