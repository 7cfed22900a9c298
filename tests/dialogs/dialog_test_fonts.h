#pragma once

// Real fonts for the table dialog tests, loaded into memory (the installed
// files are only read), and the checks on what a save would write.
#include "font/font.h"
#include "support/glyph_ops_support.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace dialogtest {

// nullptr when the font is not installed or does not load.
inline std::unique_ptr<qlr::TFTfont> LoadFont(const std::string& path) {
    if (path.empty())
        return nullptr;
    auto font = std::make_unique<qlr::TFTfont>();
    if (!font->LoadFromFile(path))
        return nullptr;
    return font;
}

inline std::unique_ptr<qlr::TFTfont> LoadSystemFont(const std::string& fileName) {
    return LoadFont(qlrtest::SystemFont(fileName));
}

// Runs a Python check with fontTools on the image; `script` reads the font
// from the variable `font` (a TTFont) and raises or exits non-zero on failure.
inline qlrtest::ProcessResult FontToolsCheck(const std::vector<uint8_t>& image,
                                             const std::string& script) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("checked.ttf").toStdString();
    if (!qlrtest::WriteFile(path, image))
        return {};
    const std::string program = "import sys\nfrom fontTools.ttLib import TTFont\n"
                                "font = TTFont(sys.argv[1])\n" +
                                script;
    return qlrtest::RunProcess("/usr/bin/python3", {"-c", program, path});
}

} // namespace dialogtest
