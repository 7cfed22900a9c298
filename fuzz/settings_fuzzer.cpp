// Stored settings as a hand-edited settings file may leave them, and stored
// window placements: whatever the store holds, the loaded settings stay in
// the ranges the program works with, and a placement text is read without
// reading past it.
//
// Input: records of [key byte][name byte][kind byte][length byte][payload];
// key and name pick from the program's own (or an odd one), kind bit 0 an
// integer (payload: 4 bytes little-endian) or a text (the payload). A record
// whose kind byte is 0xFF ends them; what follows is a placement text.
#include "platform/settings_loader.h"
#include "platform/settings_store.h"
#include "platform/window_placement.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace qlr;

constexpr std::array<std::string_view, 8> kKeys = {
    SettingKeys::DefaultSettings, SettingKeys::InterfaceSettings,
    SettingKeys::EditorOptions,   SettingKeys::TipOfTheDay,
    SettingKeys::LiveUpdate,      SettingKeys::OverviewWindow,
    SettingKeys::MainWindow,      "2.0\\Unknown"};
constexpr std::array<std::string_view, 24> kNames = {"WindowsFontsFolder",
                                                     "Copy to Fonts Folder",
                                                     "AssociateQLRFiles",
                                                     "Create Backup",
                                                     "SingleWidth",
                                                     "SingleHeight",
                                                     "GlyphSize",
                                                     "SamplesSingleWidth",
                                                     "SamplesSingleHeight",
                                                     "SamplesGlyphSize",
                                                     "UndoOptionOverviewMaxCount",
                                                     "UndoOptionOverviewMaxSize",
                                                     "UndoOptionSimpleEditMaxCount",
                                                     "UndoOptionSimpleEditMaxSize",
                                                     "DeleteEmptyGlyphType",
                                                     "ShowOnStartup",
                                                     "LatestVersion",
                                                     "ProxyServer",
                                                     "ProxyPort",
                                                     "ProxyUse",
                                                     "GlyphCaptionType",
                                                     "GlytphOffsetType",
                                                     "Position",
                                                     "Samples Filename"};

bool Within(int32_t v, int32_t min, int32_t max) {
    return v >= min && v <= max;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemorySettingsStore store;
    size_t pos = 0;
    while (pos + 4 <= size && data[pos + 2] != 0xFF) {
        const std::string_view key = kKeys[data[pos] % kKeys.size()];
        const std::string_view name = kNames[data[pos + 1] % kNames.size()];
        const bool integer = data[pos + 2] & 1;
        const size_t length = data[pos + 3];
        pos += 4;
        if (pos + length > size)
            break;
        if (integer && length >= 4) {
            const uint32_t v = uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 |
                               uint32_t(data[pos + 2]) << 16 | uint32_t(data[pos + 3]) << 24;
            store.WriteSettingInt(key, name, int32_t(v));
        } else {
            store.WriteSettingString(
                key, name, std::string(reinterpret_cast<const char*>(data + pos), length));
        }
        pos += length;
    }
    if (pos + 4 <= size && data[pos + 2] == 0xFF)
        pos += 4; // the end of the records

    SettingsEnvironment environment;
    environment.fontsFolder = "/fonts/";
    environment.userDataFolder = "/data/";
    Settings settings;
    LoadSettings(store, environment, settings);
    if (!Within(settings.SingleWidth, MinCellSize, MaxCellSize) ||
        !Within(settings.SingleHeight, MinCellSize, MaxCellSize) ||
        !Within(settings.SamplesSingleWidth, MinCellSize, MaxCellSize) ||
        !Within(settings.SamplesSingleHeight, MinCellSize, MaxCellSize) ||
        !Within(settings.GlyphSize, MinGlyphSize, MaxGlyphSize) ||
        !Within(settings.SamplesGlyphSize, MinGlyphSize, MaxGlyphSize) ||
        !Within(settings.UndoOptionOverviewMaxSize, 0, MaxUndoKilobytes) ||
        !Within(settings.UndoOptionSimpleEditMaxSize, 0, MaxUndoKilobytes) ||
        settings.UndoOptionOverviewMaxCount < 0 || settings.UndoOptionSimpleEditMaxCount < 0 ||
        !Within(settings.ProxyPort, 0, 65535))
        std::abort();

    // A placement text, read both ways; what was read as numbers formats back
    // into a text that reads the same.
    const std::string_view text(reinterpret_cast<const char*>(data + pos), size - pos);
    for (const bool maximisedAllowed : {false, true}) {
        const StoredWindowPlacement stored = ParseWindowPlacement(text, maximisedAllowed);
        if (!stored.visible || stored.maximise || !stored.left || !stored.top || !stored.width ||
            !stored.height)
            continue;
        const WindowPlacement placement{*stored.visible != 0, false,         *stored.left,
                                        *stored.top,          *stored.width, *stored.height};
        const StoredWindowPlacement again = ParseWindowPlacement(
            FormatWindowPlacement(placement, maximisedAllowed), maximisedAllowed);
        if (again.left != stored.left || again.top != stored.top || again.width != stored.width ||
            again.height != stored.height || (*again.visible != 0) != (*stored.visible != 0))
            std::abort();
    }
    return 0;
}
