/*
 * Checks that one real font's modelled tables survive a load-and-save cycle, reporting problems
 * through GoogleTest. Each table present is resaved; its description must match the original's,
 * and a second save must give the same bytes. The rewritten tables replace the originals in a copy
 * of the font. A Python comparison script is then run over both files and the compared tags, and
 * ots-sanitize is run on both to compare which tables it keeps. The rewritten copy is deleted at
 * the end.
 */
#include "support/table_roundtrip.h"

#include "support/run_process.h"
#include "support/sfnt_tables.h"
#include "support/table_models.h"
#include "support/test_paths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qlrtest {

namespace {

// For example, "/x/DejaVuSans.ttf" with "-rewritten.ttf" becomes "tables-DejaVuSans-rewritten.ttf"
// in the output folder.
std::string OutputNameFor(const std::string& fontPath, const std::string& suffix) {
    return OutputPath("tables-" + std::filesystem::path(fontPath).stem().string() + suffix);
}

// If the data folder is "/src/tests/data", DataPath("") is "/src/tests/data/". The first
// parent_path only drops the trailing slash and the second gives "/src/tests", so the script is
// "/src/tests/support/compare_tables.py".
std::string CompareScript() {
    // Found from the test data folder: a compiler cache may make __FILE__ relative.
    return (std::filesystem::path(DataPath("")).parent_path().parent_path() / "support" /
            "compare_tables.py")
        .string();
}

// Tags of our tables that ots-sanitize keeps when it sanitises the file.
std::vector<std::string> TablesOtsKeeps(const std::string& path) {
    const std::string out = OutputNameFor(path, "-sanitized.ttf");
    const ProcessResult ots = RunProcess("/usr/bin/ots-sanitize", {path, out});
    std::vector<std::string> kept;
    // A file that ots-sanitize rejects yields an empty list, so a font rejected both before and
    // after rewriting still compares equal.
    if (ots.exitCode != 0)
        return kept;
    const SfntTables tables = ReadSfntTables(out);
    for (const std::string& tag : ModelTableTags())
        if (tables.count(tag))
            kept.push_back(tag);
    std::filesystem::remove(out);
    return kept;
}

} // namespace

TableRoundTripReport CheckTablesRoundTrip(const std::string& fontPath) {
    TableRoundTripReport report;
    SCOPED_TRACE(fontPath);
    const SfntTables original = ReadSfntTables(fontPath);
    EXPECT_FALSE(original.empty());
    const int numGlyphs = NumGlyphsOf(original);
    // The copy starts as the whole original, so tables without a model class pass into the
    // rewritten font unchanged.
    SfntTables rewritten = original;
    std::vector<std::string> compared;
    for (const std::string& tag : ModelTableTags()) {
        const auto it = original.find(tag);
        if (it == original.end())
            continue;
        SCOPED_TRACE(tag);
        const std::vector<uint8_t>& bytes = it->second;
        const auto saved = ResaveTable(tag, bytes, numGlyphs);
        if (!saved) {
            ADD_FAILURE() << "the table does not load";
            continue;
        }
        // The saved bytes must decode to the same content as the original bytes, whether or not
        // the bytes themselves differ.
        EXPECT_EQ(DescribeTable(tag, bytes, numGlyphs), DescribeTable(tag, *saved, numGlyphs));
        EXPECT_EQ(ResaveTable(tag, *saved, numGlyphs), saved) << "a second save differs";
        (*saved == bytes ? report.identical : report.rewritten).push_back(tag);
        rewritten[tag] = *saved;
        compared.push_back(tag);
    }

    const std::string copyPath = OutputNameFor(fontPath, "-rewritten.ttf");
    EXPECT_TRUE(WriteSfnt(copyPath, rewritten));
    std::vector<std::string> args = {CompareScript(), fontPath, copyPath};
    // The compared tags follow the two paths, so the script checks only the tables that were
    // actually rewritten.
    args.insert(args.end(), compared.begin(), compared.end());
    const ProcessResult fontTools = RunProcess("/usr/bin/python3", args);
    EXPECT_EQ(fontTools.exitCode, 0) << fontTools.out << fontTools.err;

    const std::vector<std::string> keptBefore = TablesOtsKeeps(fontPath);
    const std::vector<std::string> keptAfter = TablesOtsKeeps(copyPath);
    // Both lists follow ModelTableTags' order, so plain vector equality compares the same tags
    // position by position.
    EXPECT_EQ(keptBefore, keptAfter) << "ots-sanitize treats the rewritten tables differently";
    std::filesystem::remove(copyPath);
    return report;
}

} // namespace qlrtest
