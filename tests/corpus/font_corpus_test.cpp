// Every TrueType font of the installed font packages through the model and
// back, checked by the sanitizer and fontTools. One test per font, so ctest
// runs them in parallel. Font collections and fonts with PostScript outlines
// are not editable here and are skipped with a note.
#include "support/roundtrip_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorpusFonts() {
    std::set<std::string> unique; // symbolic links name some fonts twice
    for (const char* root : {"/usr/share/fonts/truetype", "/usr/share/fonts/opentype"}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext != ".ttf" && ext != ".ttc" && ext != ".otf")
                continue;
            std::error_code canonicalError;
            const fs::path real = fs::canonical(it->path(), canonicalError);
            if (!canonicalError && fs::is_regular_file(real))
                unique.insert(real.string());
        }
    }
    return {unique.begin(), unique.end()};
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class FontCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FontCorpus, SavedFontMatchesTheOriginal) {
    const std::string& path = GetParam();
    char magic[4] = {};
    std::ifstream(path, std::ios::binary).read(magic, 4);
    if (std::string(magic, 4) == "ttcf")
        GTEST_SKIP() << "font collection, not opened by the program: " << path;
    if (std::string(magic, 4) == "OTTO")
        GTEST_SKIP() << "PostScript outlines, not opened by the program: " << path;
    if (fs::path(path).extension() != ".ttf")
        GTEST_SKIP() << "not a .ttf file: " << path;
    qlrtest::ExpectFaithfulRoundTrip(path);
}

INSTANTIATE_TEST_SUITE_P(Installed, FontCorpus, ::testing::ValuesIn(CorpusFonts()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FontCorpus);

} // namespace
