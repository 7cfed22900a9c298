#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qlr {

// Every program-wide setting, with the defaults used when nothing is stored.
// Loading, clamping and storing are the settings store's job (settings_store.h);
// this struct is only the values the program runs with.
struct Settings {
    // "2.0\Default Settings"
    std::string WindowsFontsFolder; // the user's fonts folder, with a trailing '/'
    bool CopyToFontsFolder = true;
    bool AssociateQLRFiles = false;
    bool CreateBackup = true;
    bool BackupOriginal = true;
    bool RedrawWhileMoving = true;
    bool SnapToGridlines = true;
    std::string SamplesFilename;
    // The .ttf association found before the program first associated itself
    // (desktop id, its command, its icon); empty when none was ever stored.
    std::optional<std::string> PreviousTTFAssociation1;
    std::optional<std::string> PreviousTTFAssociation2;
    std::optional<std::string> PreviousTTFAssociation3;

    // "2.0\Interface Settings"
    int32_t SingleWidth = 52;
    int32_t SingleHeight = 52;
    int32_t GlyphSize = 26;
    int32_t SamplesSingleWidth = 64;
    int32_t SamplesSingleHeight = 56;
    int32_t SamplesGlyphSize = 28;
    bool UseColor = true;
    int32_t UndoOptionOverviewMaxCount = 0;
    int32_t UndoOptionOverviewMaxSize = 0; // kilobytes
    int32_t UndoOptionSimpleEditMaxCount = 0;
    int32_t UndoOptionSimpleEditMaxSize = 0; // kilobytes

    // "2.0\Editor Options": 0 = "Always", 1 = "Confirm first", 2 = "Not Allowed"
    int32_t DeleteEmptyGlyphType = 0;
    int32_t DeleteEmptyGlyphDepType = 0;
    int32_t DeleteSimpleGlyphType = 0;
    int32_t DeleteSimpleGlyphDepType = 1;
    int32_t DeleteCompositeGlyphType = 1;
    int32_t DeleteCompositeGlyphDepType = 1;

    // "2.0\Tip of the Day"
    int32_t ShowOnStartup = 1;

    // "2.0\Live Update"
    int32_t LatestVersion = 0; // day number (days since 1899-12-30); today - 1 at load
    std::string ProxyServer;
    int32_t ProxyPort = 80;
    bool ProxyUse = false; // stored as "Yes" / "No"

    // "2.0\Overview Window"
    int32_t GlyphCaptionType = 0;
    int32_t GlytphOffsetType = 1;
    bool SmoothGlyphs = true; // stored as "SmoothGlyphs", 1 or 0

    // Not stored: where the program writes its own files (backups of fonts that
    // live in the fonts folder, downloaded files, the user's templates), with a
    // trailing '/'. The shell sets it at start; empty means the current folder.
    std::string UserDataFolder;
};

// The settings the running program uses. Loaded once at start by the shell;
// tests may change them freely.
Settings& CurrentSettings();

} // namespace qlr
