/*
 * Checks that `qlr roundtrip` saves a font faithfully: it saves the original, saves that result
 * again, and runs the comparison script on all three files, reporting through GoogleTest.
 */
#include "support/roundtrip_check.h"

#include "support/run_process.h"
#include "support/test_paths.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace qlrtest {

void ExpectFaithfulRoundTrip(const std::string& original) {
    namespace fs = std::filesystem;
    const std::string stem = fs::path(original).stem().string();
    const std::string saved = OutputPath("roundtrip-" + stem + ".ttf");
    const std::string resaved = OutputPath("roundtrip-" + stem + "-again.ttf");
    const auto first = RunQlr({"roundtrip", original, "-o", saved});
    // ASSERT_EQ returns from the function at once on failure, so the output files from this run
    // are left in place.
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto second = RunQlr({"roundtrip", saved, "-o", resaved});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const auto compare = RunProcess("/usr/bin/python3", {ScriptPath("compare-fonts.py"), original,
                                                         saved, "--resaved", resaved});
    EXPECT_EQ(compare.exitCode, 0) << original << "\n" << compare.out << compare.err;
    // Output from a passing comparison is printed as notes.
    if (compare.exitCode == 0 && !compare.out.empty())
        std::printf("%s: %s", original.c_str(), compare.out.c_str()); // notes
    fs::remove(saved);
    fs::remove(resaved);
}

} // namespace qlrtest
