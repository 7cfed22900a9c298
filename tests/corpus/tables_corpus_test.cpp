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
    return FontTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(AllFonts, TablesCorpus, testing::ValuesIn(AllSystemFonts()), FontName);

} // namespace
} // namespace qlrtest
