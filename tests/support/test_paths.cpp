/*
 * Builds test file paths from build-time folder macros. Output paths can be redirected by a
 * non-empty QLR_TEST_OUTPUT_DIR environment variable. System fonts are found by file name under
 * the usual font folders, and QuickCorpus keeps only the fonts that are found.
 */
#include "support/test_paths.h"

#include <cstdlib>
#include <filesystem>

namespace qlrtest {

namespace fs = std::filesystem;

std::string DataPath(const std::string& name) {
    return std::string(QLR_TEST_DATA_DIR) + "/" + name;
}

std::string OutputPath(const std::string& name) {
    const char* env = std::getenv("QLR_TEST_OUTPUT_DIR");
    // An unset or empty variable falls back to the build's output folder.
    const fs::path dir = env && *env ? fs::path(env) : fs::path(QLR_TEST_OUTPUT_DIR);
    // The folder is created on every call, so callers can write to the returned path at once.
    fs::create_directories(dir);
    return (dir / name).string();
}

std::string BinPath(const std::string& name) {
    return std::string(QLR_BIN_DIR) + "/" + name;
}

std::string ScriptPath(const std::string& name) {
    // With a data folder of "/src/tests/data", the two parent_path calls give "/src", so the
    // result is "/src/scripts/<name>".
    return (fs::path(QLR_TEST_DATA_DIR).parent_path().parent_path() / "scripts" / name).string();
}

std::string SystemFont(const std::string& fileName) {
    static const char* const roots[] = {"/usr/share/fonts/truetype", "/usr/share/fonts"};
    for (const char* root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec))
            continue;
        // The error_code overloads end the walk of a root on an unreadable entry instead of
        // throwing. The first match in traversal order wins, and the truetype folder is searched
        // before the whole fonts tree.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName)
                return it->path().string();
        }
    }
    return {};
}

// Fonts keep the listed order; missing ones are skipped, so the result may be empty.
std::vector<std::string> QuickCorpus() {
    std::vector<std::string> out;
    for (const char* name :
         {"DejaVuSans.ttf", "DroidSansFallbackFull.ttf", "NotoSansArabic-Regular.ttf",
          "NotoSansMongolian-Regular.ttf", "NotoSansSignWriting-Regular.ttf"}) {
        const std::string path = SystemFont(name);
        if (!path.empty())
            out.push_back(path);
    }
    return out;
}

} // namespace qlrtest
