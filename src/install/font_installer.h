#pragma once

#include "install/install_wizard_model.h"

#include <functional>
#include <string>

// Saves a font with `save` where the wizard's choices put it and makes the
// system's font list see it: with the copy option, into the fonts folder;
// without, at its own place with a link to it in the fonts folder (fontconfig
// only reads its folders). Then the font cache of the fonts folder is rebuilt so
// other programs see the font at once. An existing file is replaced only when
// the user agrees, and a failing save leaves it as it was. False, with the
// reason shown, when the font is not installed; a declined overwrite shows nothing.
bool InstallFont(const TInstallWizardModel& model,
                 const std::function<bool(const std::string& fileName)>& save);

// Runs fc-cache on a folder and lets this process see the result.
// False with the reason when fc-cache could not run or failed.
bool RefreshFontCache(const std::string& folder, std::string& reason);
