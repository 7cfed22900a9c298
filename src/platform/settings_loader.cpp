/*
 * Turns the stored settings into a Settings value, and writes a few back at exit. LoadSettings
 * reads key by key through one KeyReader per key; a value that is missing, or stored as the other
 * kind, yields its fallback. Defaults marked written-at-load are stored only when no value of
 * either kind exists under the name. Some fallbacks depend on values read just before them, so the
 * order of reads matters.
 */
#include "platform/settings_loader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace qlr {

namespace {

// Reads the settings of one key; every default is written back only where the
// table asks for it, and only when no value of that name exists at all.
class KeyReader {
public:
    KeyReader(SettingsStore& store, std::string_view key) : store_(store), key_(key) {}

    // A stored integer under this name is not a text, so it yields the fallback; HasSetting still
    // sees it, so nothing is written over it.
    std::string Text(std::string_view name, const std::string& fallback,
                     bool writtenAtLoad = false) {
        std::string value;
        if (store_.ReadSettingString(key_, name, value))
            return value;
        if (writtenAtLoad && !store_.HasSetting(key_, name))
            store_.WriteSettingString(key_, name, fallback);
        return fallback;
    }

    // nullopt when the value is missing or stored as an integer; no default is ever written.
    std::optional<std::string> OptionalText(std::string_view name) {
        std::string value;
        if (store_.ReadSettingString(key_, name, value))
            return value;
        return std::nullopt;
    }

    // Only the text "1" is on and any other text is off; a missing or integer value gives the
    // fallback, and nothing is written.
    bool Flag(std::string_view name, bool fallback) {
        std::string value;
        return store_.ReadSettingString(key_, name, value) ? SettingIsOn(value) : fallback;
    }

    // The integer counterpart of Text: a stored text yields the fallback and is left untouched.
    int32_t Int(std::string_view name, int32_t fallback, bool writtenAtLoad = false) {
        int32_t value = 0;
        if (store_.ReadSettingInt(key_, name, value))
            return value;
        if (writtenAtLoad && !store_.HasSetting(key_, name))
            store_.WriteSettingInt(key_, name, fallback);
        return fallback;
    }

    // Written at load when missing, then clamped: a stored 400 reads as 256 and a stored 10 as 32,
    // while the store keeps 400 or 10.
    int32_t CellSize(std::string_view name, int32_t fallback) {
        return std::clamp(Int(name, fallback, true), MinCellSize, MaxCellSize);
    }

    // A value edited by hand is brought into the range the program works in.
    int32_t Clamped(std::string_view name, int32_t fallback, int32_t min, int32_t max,
                    bool writtenAtLoad = false) {
        return std::clamp(Int(name, fallback, writtenAtLoad), min, max);
    }

private:
    SettingsStore& store_;
    std::string_view key_;
};

// Compares byte by byte after std::toupper; texts of different lengths are unequal, so "Yes " with
// a trailing space does not match "YES".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

void LoadSettings(SettingsStore& store, const SettingsEnvironment& environment,
                  Settings& settings) {
    constexpr bool writtenAtLoad = true;

    KeyReader defaults(store, SettingKeys::DefaultSettings);
    // Stored on first run, so later runs keep this folder even when the environment's fonts folder
    // changes.
    settings.WindowsFontsFolder =
        defaults.Text("WindowsFontsFolder", environment.fontsFolder, writtenAtLoad);
    settings.CopyToFontsFolder = defaults.Flag("Copy to Fonts Folder", true);
    // Unlike the other switches, this one is on unless it is "0".
    settings.AssociateQLRFiles = defaults.Text("AssociateQLRFiles", "0") != "0";
    settings.CreateBackup = defaults.Flag("Create Backup", true);
    settings.BackupOriginal = defaults.Flag("Backup Original", true);
    settings.RedrawWhileMoving = defaults.Flag("Redraw while moving", true);
    settings.SnapToGridlines = defaults.Flag("Snap to gridlines", true);
    settings.SamplesFilename = defaults.Text("Samples Filename", environment.samplesFilename);
    settings.PreviousTTFAssociation1 = defaults.OptionalText("PreviousTTFAssociation1");
    settings.PreviousTTFAssociation2 = defaults.OptionalText("PreviousTTFAssociation2");
    settings.PreviousTTFAssociation3 = defaults.OptionalText("PreviousTTFAssociation3");

    KeyReader interface(store, SettingKeys::InterfaceSettings);
    settings.SingleWidth = interface.CellSize("SingleWidth", 52);
    settings.SingleHeight = interface.CellSize("SingleHeight", 52);
    // Defaults to half the smaller cell side read just above: cells 52 by 60 give 26, and cells
    // 256 by 32 give 16; that half is what gets written when missing.
    settings.GlyphSize =
        interface.Clamped("GlyphSize", std::min(settings.SingleWidth, settings.SingleHeight) / 2,
                          MinGlyphSize, MaxGlyphSize, writtenAtLoad);
    settings.SamplesSingleWidth = interface.CellSize("SamplesSingleWidth", 64);
    settings.SamplesSingleHeight = interface.CellSize("SamplesSingleHeight", 56);
    settings.SamplesGlyphSize = interface.Clamped(
        "SamplesGlyphSize", std::min(settings.SamplesSingleWidth, settings.SamplesSingleHeight) / 2,
        MinGlyphSize, MaxGlyphSize, writtenAtLoad);
    settings.UseColor = interface.Flag("Use Color", true);
    // Undo counts need only be non-negative; sizes stop at MaxUndoKilobytes, so kilobytes times
    // 1024 still fits in 32 bits.
    settings.UndoOptionOverviewMaxCount =
        interface.Clamped("UndoOptionOverviewMaxCount", 0, 0, INT32_MAX, writtenAtLoad);
    settings.UndoOptionOverviewMaxSize =
        interface.Clamped("UndoOptionOverviewMaxSize", 0, 0, MaxUndoKilobytes, writtenAtLoad);
    settings.UndoOptionSimpleEditMaxCount =
        interface.Clamped("UndoOptionSimpleEditMaxCount", 0, 0, INT32_MAX, writtenAtLoad);
    settings.UndoOptionSimpleEditMaxSize =
        interface.Clamped("UndoOptionSimpleEditMaxSize", 0, 0, MaxUndoKilobytes, writtenAtLoad);

    KeyReader editor(store, SettingKeys::EditorOptions);
    // These choices are not clamped: any stored integer passes through as read.
    settings.DeleteEmptyGlyphType = editor.Int("DeleteEmptyGlyphType", 0, writtenAtLoad);
    settings.DeleteEmptyGlyphDepType = editor.Int("DeleteEmptyGlyphDepType", 0, writtenAtLoad);
    settings.DeleteSimpleGlyphType = editor.Int("DeleteSimpleGlyphType", 0, writtenAtLoad);
    settings.DeleteSimpleGlyphDepType = editor.Int("DeleteSimpleGlyphDepType", 1, writtenAtLoad);
    settings.DeleteCompositeGlyphType = editor.Int("DeleteCompositeGlyphType", 1, writtenAtLoad);
    settings.DeleteCompositeGlyphDepType =
        editor.Int("DeleteCompositeGlyphDepType", 1, writtenAtLoad);

    settings.ShowOnStartup = KeyReader(store, SettingKeys::TipOfTheDay).Int("ShowOnStartup", 1);

    KeyReader update(store, SettingKeys::LiveUpdate);
    // Written at load when missing, as yesterday's day number: today 45000 stores 44999.
    settings.LatestVersion = update.Int("LatestVersion", environment.today - 1, writtenAtLoad);
    settings.ProxyServer = update.Text("ProxyServer", environment.systemProxy.server);
    // Clamped but not written, so the system proxy's current port applies until a port is stored;
    // a stored 70000 reads as 65535.
    settings.ProxyPort = update.Clamped("ProxyPort", environment.systemProxy.port, 0, 65535);
    // Any letter case of "yes" turns the proxy on; with nothing stored, the system proxy's use
    // decides through the same "Yes"/"No" text.
    settings.ProxyUse = EqualsIgnoringCase(
        update.Text("ProxyUse", environment.systemProxy.use ? "Yes" : "No"), "YES");

    KeyReader overview(store, SettingKeys::OverviewWindow);
    settings.GlyphCaptionType = overview.Int("GlyphCaptionType", 0, writtenAtLoad);
    settings.GlytphOffsetType = overview.Int("GlytphOffsetType", 1, writtenAtLoad);
    // Read as an integer, not as a text: any nonzero integer is on, and a stored text yields the
    // default 1.
    settings.SmoothGlyphs = overview.Int("SmoothGlyphs", 1) != 0;

    settings.UserDataFolder = environment.userDataFolder;
}

// Writes only these four values, each over whatever was stored; the results of the writes are not
// looked at.
void SaveSettingsAtExit(SettingsStore& store, const Settings& settings) {
    store.WriteSettingString(SettingKeys::DefaultSettings, "Snap to gridlines",
                             SettingText(settings.SnapToGridlines));
    store.WriteSettingString(SettingKeys::LiveUpdate, "ProxyServer", settings.ProxyServer);
    store.WriteSettingInt(SettingKeys::LiveUpdate, "ProxyPort", settings.ProxyPort);
    store.WriteSettingString(SettingKeys::LiveUpdate, "ProxyUse", settings.ProxyUse ? "Yes" : "No");
}

} // namespace qlr
