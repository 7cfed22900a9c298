#pragma once

#include "install/font_config.h"

#include <vector>

// The fonts "Installed Fonts" offers out of the system's list: faces in files
// that exist and end in ".ttf" (any letter case) whose outlines are TrueType,
// so no collections and no PostScript-outline fonts; one line per full name
// and file, sorted by full name regardless of case. A face without a full name
// is listed under its file name.
std::vector<font_config::TInstalledFont>
TrueTypeFontsToOffer(std::vector<font_config::TInstalledFont> fonts);
