#pragma once

// Fonts and checks for the tests of the composite editor and the glyph
// dialogs: real fonts read once and handed out as fresh copies, glyphs found
// by name, and fontTools run on what a save writes.
#include "font/font.h"
#include "font/glyph_names.h"
#include "support/glyph_ops_support.h"
#include "support/run_process.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

namespace glyphtest {

// A copy of an installed font; nullptr when it is not installed.
inline std::unique_ptr<qlr::TFTfont> SystemFont(const std::string& fileName) {
    static std::map<std::string, std::vector<uint8_t>> images;
    auto it = images.find(fileName);
    if (it == images.end()) {
        const std::string path = qlrtest::SystemFont(fileName);
        it = images
                 .emplace(fileName, path.empty() ? std::vector<uint8_t>{} : qlrtest::ReadFile(path))
                 .first;
    }
    return it->second.empty() ? nullptr : qlrtest::FontFromImage(it->second);
}

inline std::unique_ptr<qlr::TFTfont> DejaVu() {
    return SystemFont("DejaVuSans.ttf");
}

// The 1-based glyph with a post name; 0 when there is none.
inline int GlyphNamed(const qlr::TFTfont& font, const std::string& name) {
    for (int g = 1; g <= font.GetNumGlyphs(); ++g)
        if (qlr::ShownGlyphName(font, g).Text == name)
            return g;
    return 0;
}

// Runs a Python check with fontTools on an image; the script reads the font
// from `font` (a TTFont) and prints what the test compares.
inline qlrtest::ProcessResult FontTools(const std::vector<uint8_t>& image,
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

} // namespace glyphtest
