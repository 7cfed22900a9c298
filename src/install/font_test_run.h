#pragma once

#include <QString>
#include <functional>

class QWidget;
class TViewCurrentForm;

namespace qlr {
class TFTfont;
}

// A family name for one test run: "QLR test view" and a number from 10000 to
// 89999, never the name the previous run used, so the system cannot confuse
// the face under test with the one tested before.
QString NextTestFamilyName();

// Font > Test: the font is saved under a test family name into a private
// temporary folder, added to the application's fonts for the run, shown in
// "View current font" (by `show`; by default modally), then removed from the
// fonts and deleted. The font in memory, its Untitled flag included, is as it
// was. The sample text is kept in "qlrpreview.txt" in the user's data folder.
// False when the font could not be tested (the reason is shown).
bool TestFont(QWidget* parent, qlr::TFTfont& font,
              const std::function<void(TViewCurrentForm&)>& show = {});
