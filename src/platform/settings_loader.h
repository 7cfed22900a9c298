#pragma once

#include "platform/settings.h"
#include "platform/settings_store.h"
#include "platform/system_proxy.h"

#include <string>
#include <string_view>

namespace qlr {

// The keys of the settings, below the program's root.
namespace SettingKeys {
inline constexpr std::string_view DefaultSettings = "2.0\\Default Settings";
inline constexpr std::string_view InterfaceSettings = "2.0\\Interface Settings";
inline constexpr std::string_view EditorOptions = "2.0\\Editor Options";
inline constexpr std::string_view TipOfTheDay = "2.0\\Tip of the Day";
inline constexpr std::string_view LiveUpdate = "2.0\\Live Update";
inline constexpr std::string_view OverviewWindow = "2.0\\Overview Window";
inline constexpr std::string_view MainWindow = "2.0\\Main Window";
inline constexpr std::string_view ClosedFontFiles = "2.0\\Closed Font Files";
inline constexpr std::string_view Toolbars = "2.0\\Toolbars";
} // namespace SettingKeys

// On/off settings are stored as the texts "1" and "0".
inline std::string SettingText(bool on) {
    return on ? "1" : "0";
}
// A stored on/off text counts as on exactly when it is "1".
inline bool SettingIsOn(std::string_view text) {
    return text == "1";
}

// The cell sizes of the overview and the samples window stay within these.
inline constexpr int32_t MinCellSize = 32;
inline constexpr int32_t MaxCellSize = 256;
// The glyph sizes (points) the options dialog offers; a stored value outside
// is brought back into it, so the drawing never works with absurd sizes.
inline constexpr int32_t MinGlyphSize = 12;
inline constexpr int32_t MaxGlyphSize = 128;
// The undo size limits are kilobytes, used as bytes in 32 bits.
inline constexpr int32_t MaxUndoKilobytes = INT32_MAX / 1024;

// What the defaults depend on outside the store.
struct SettingsEnvironment {
    std::string fontsFolder;     // the user's fonts folder, with a trailing '/'
    std::string samplesFilename; // the samples font shipped with the program
    std::string userDataFolder;  // where the program writes its own files, trailing '/'
    int32_t today = 0;           // day number
    SystemProxy systemProxy;
};

// Fills `settings` from the store: every value of the settings table with its
// default, cell sizes clamped to MinCellSize..MaxCellSize, and the defaults
// marked written-at-load stored when their value is missing. Cell and glyph
// sizes, undo limits and the proxy port are clamped to their ranges.
void LoadSettings(SettingsStore& store, const SettingsEnvironment& environment, Settings& settings);

// The values the program writes back when it ends: "Snap to gridlines" and
// the three proxy values.
void SaveSettingsAtExit(SettingsStore& store, const Settings& settings);

} // namespace qlr
