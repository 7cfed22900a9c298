/*
 * Tests the in-memory settings store and the loader that builds Settings from a store plus a
 * SettingsEnvironment, with no Qt involved. The store keeps texts and integers apart by kind and
 * treats a list as numbered texts under one key. LoadSettings reads each value, falls back to
 * defaults or the environment, clamps ranges and writes a few values back. SaveSettingsAtExit
 * writes values that the loader then reads. The last test installs a store as the current one for
 * a scope.
 */
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <gtest/gtest.h>

namespace qlr {
namespace {

// A fixed environment keeps every result independent of the machine. The day 45000 leads to
// LatestVersion 44999 at first start, and the proxy fields are server, port and use, in that
// order.
SettingsEnvironment TestEnvironment() {
    SettingsEnvironment environment;
    environment.fontsFolder = "/home/u/.local/share/fonts/";
    environment.samplesFilename = "/usr/share/quillara/Samples.smp";
    environment.userDataFolder = "/home/u/.local/share/Tarnwick/Quillara/";
    environment.today = 45000;
    environment.systemProxy = {"proxy.example", 3128, true};
    return environment;
}

TEST(SettingsStore, TextsAndIntegersStayApart) {
    MemorySettingsStore store;
    ASSERT_TRUE(store.WriteSettingString("2.0\\A", "Text", "1"));
    ASSERT_TRUE(store.WriteSettingInt("2.0\\A", "Number", 1));
    std::string text = "untouched";
    int32_t number = -7;
    // Reading a value as the other kind, or from another key, fails and leaves the output as it
    // was.
    EXPECT_FALSE(store.ReadSettingString("2.0\\A", "Number", text));
    EXPECT_FALSE(store.ReadSettingInt("2.0\\A", "Text", number));
    EXPECT_FALSE(store.ReadSettingString("2.0\\B", "Text", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(number, -7);
    EXPECT_TRUE(store.ReadSettingString("2.0\\A", "Text", text));
    EXPECT_TRUE(store.ReadSettingInt("2.0\\A", "Number", number));
    EXPECT_EQ(text, "1");
    EXPECT_EQ(number, 1);
}

TEST(SettingsStore, WritingAListReplacesEveryOlderValueOfItsKey) {
    MemorySettingsStore store;
    const std::string key = "2.0\\Closed Font Files";
    // The older list values, the text Other and the integer Count are all removed when the list is
    // rewritten, leaving only File_0 to File_2.
    store.WriteSettingList(key, "File_", {"a.ttf", "b.ttf", "c.ttf", "d.ttf", "e.ttf"});
    store.WriteSettingString(key, "Other", "x");
    store.WriteSettingInt(key, "Count", 5);
    ASSERT_TRUE(store.WriteSettingList(key, "File_", {"/f/one.ttf", "/f/two.ttf", "/f/three.ttf"}));

    const std::optional<SettingValues> values = store.Values(key);
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), 3u);
    EXPECT_EQ((*values)[2].first, "File_2");
    // Reading appends to the vector rather than replacing it, so kept stays first.
    std::vector<std::string> list{"kept"};
    ASSERT_TRUE(store.ReadSettingList(key, "File_", list));
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "/f/one.ttf", "/f/two.ttf", "/f/three.ttf"}));
}

TEST(SettingsStore, ReadingAListTakesOnlyTextsWithThePrefix) {
    MemorySettingsStore store;
    std::vector<std::string> list;
    // A key with nothing stored yields false and adds nothing.
    EXPECT_FALSE(store.ReadSettingList("2.0\\Closed Font Files", "File_", list));
    store.WriteSettingString("2.0\\Closed Font Files", "File_0", "a");
    // The prefix match is case-sensitive, and integer values with the prefix are skipped, so only
    // File_0 and File_3 are read, in that order.
    store.WriteSettingString("2.0\\Closed Font Files", "file_1", "wrong case");
    store.WriteSettingInt("2.0\\Closed Font Files", "File_2", 3);
    store.WriteSettingString("2.0\\Closed Font Files", "File_3", "b");
    ASSERT_TRUE(store.ReadSettingList("2.0\\Closed Font Files", "File_", list));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    // An empty list still counts as written, and reading that key then yields true even though it
    // adds nothing.
    EXPECT_TRUE(store.WriteSettingList("2.0\\Empty", "File_", {}));
    EXPECT_TRUE(store.ReadSettingList("2.0\\Empty", "File_", list));
}

TEST(SettingsStore, AStoreThatCannotBeWrittenMakesTheWritersFail) {
    MemorySettingsStore store;
    store.readOnly = true;
    EXPECT_FALSE(store.WriteSettingString("2.0\\A", "T", "x"));
    EXPECT_FALSE(store.WriteSettingInt("2.0\\A", "N", 1));
    EXPECT_FALSE(store.WriteSettingList("2.0\\A", "File_", {"a"}));
}

TEST(LoadSettings, AFirstStartStoresTheDefaultsMarkedWrittenAtLoad) {
    MemorySettingsStore store;
    Settings settings;
    settings.SingleWidth = 999; // every field is filled, whatever it held
    LoadSettings(store, TestEnvironment(), settings);

    struct Expected {
        std::string_view key;
        const char* name;
        int32_t value;
    };
    // The integers stored at first start, each with its default. LatestVersion is one less than
    // the environment's day.
    const Expected integers[] = {
        {SettingKeys::InterfaceSettings, "SingleWidth", 52},
        {SettingKeys::InterfaceSettings, "SingleHeight", 52},
        {SettingKeys::InterfaceSettings, "GlyphSize", 26},
        {SettingKeys::InterfaceSettings, "SamplesSingleWidth", 64},
        {SettingKeys::InterfaceSettings, "SamplesSingleHeight", 56},
        {SettingKeys::InterfaceSettings, "SamplesGlyphSize", 28},
        {SettingKeys::InterfaceSettings, "UndoOptionOverviewMaxCount", 0},
        {SettingKeys::InterfaceSettings, "UndoOptionOverviewMaxSize", 0},
        {SettingKeys::InterfaceSettings, "UndoOptionSimpleEditMaxCount", 0},
        {SettingKeys::InterfaceSettings, "UndoOptionSimpleEditMaxSize", 0},
        {SettingKeys::EditorOptions, "DeleteEmptyGlyphType", 0},
        {SettingKeys::EditorOptions, "DeleteEmptyGlyphDepType", 0},
        {SettingKeys::EditorOptions, "DeleteSimpleGlyphType", 0},
        {SettingKeys::EditorOptions, "DeleteSimpleGlyphDepType", 1},
        {SettingKeys::EditorOptions, "DeleteCompositeGlyphType", 1},
        {SettingKeys::EditorOptions, "DeleteCompositeGlyphDepType", 1},
        {SettingKeys::LiveUpdate, "LatestVersion", 44999},
        {SettingKeys::OverviewWindow, "GlyphCaptionType", 0},
        {SettingKeys::OverviewWindow, "GlytphOffsetType", 1},
    };
    for (const Expected& e : integers) {
        int32_t value = -1;
        EXPECT_TRUE(store.ReadSettingInt(e.key, e.name, value)) << e.name;
        EXPECT_EQ(value, e.value) << e.name;
    }
    std::string folder;
    EXPECT_TRUE(
        store.ReadSettingString(SettingKeys::DefaultSettings, "WindowsFontsFolder", folder));
    EXPECT_EQ(folder, "/home/u/.local/share/fonts/");

    // Nothing else is stored at load.
    for (const char* name : {"Copy to Fonts Folder", "AssociateQLRFiles", "Create Backup",
                             "Samples Filename", "Snap to gridlines", "PreviousTTFAssociation1"})
        EXPECT_FALSE(store.HasSetting(SettingKeys::DefaultSettings, name)) << name;
    EXPECT_FALSE(store.HasSetting(SettingKeys::TipOfTheDay, "ShowOnStartup"));
    EXPECT_FALSE(store.HasSetting(SettingKeys::LiveUpdate, "ProxyServer"));
    // The DefaultSettings key holds the fonts folder alone.
    EXPECT_EQ(store.Values(SettingKeys::DefaultSettings)->size(), 1u);

    EXPECT_EQ(settings.SingleWidth, 52);
    EXPECT_EQ(settings.GlyphSize, 26);
    EXPECT_EQ(settings.SamplesGlyphSize, 28);
    EXPECT_EQ(settings.GlytphOffsetType, 1);
    EXPECT_EQ(settings.DeleteSimpleGlyphDepType, 1);
    EXPECT_EQ(settings.LatestVersion, 44999);
    // Switches not stored at load still come back on by default, except AssociateQLRFiles, and
    // PreviousTTFAssociation1 stays empty.
    EXPECT_EQ(settings.ShowOnStartup, 1);
    EXPECT_TRUE(settings.CopyToFontsFolder && settings.CreateBackup && settings.BackupOriginal &&
                settings.RedrawWhileMoving && settings.SnapToGridlines && settings.UseColor);
    EXPECT_FALSE(settings.AssociateQLRFiles);
    EXPECT_FALSE(settings.PreviousTTFAssociation1);
    // The paths and the proxy are copied from the environment.
    EXPECT_EQ(settings.SamplesFilename, "/usr/share/quillara/Samples.smp");
    EXPECT_EQ(settings.UserDataFolder, "/home/u/.local/share/Tarnwick/Quillara/");
    EXPECT_EQ(settings.ProxyServer, "proxy.example");
    EXPECT_EQ(settings.ProxyPort, 3128);
    EXPECT_TRUE(settings.ProxyUse);
}

TEST(LoadSettings, HandEditedValuesAreBroughtIntoTheirRanges) {
    struct Case {
        std::string_view key;
        const char* name;
        int32_t stored, loaded;
        int32_t Settings::*field;
    };
    // GlyphSize is held to 12..128, the port to at most 65535, and counts and sizes to at least 0.
    // An undo size of INT32_MAX is cut to INT32_MAX / 1024, which is 2097151.
    const Case cases[] = {
        {SettingKeys::InterfaceSettings, "GlyphSize", 2'000'000'000, 128, &Settings::GlyphSize},
        {SettingKeys::InterfaceSettings, "GlyphSize", -5, 12, &Settings::GlyphSize},
        {SettingKeys::InterfaceSettings, "GlyphSize", 40, 40, &Settings::GlyphSize},
        {SettingKeys::InterfaceSettings, "SamplesGlyphSize", 1000, 128,
         &Settings::SamplesGlyphSize},
        {SettingKeys::InterfaceSettings, "UndoOptionOverviewMaxSize", INT32_MAX, INT32_MAX / 1024,
         &Settings::UndoOptionOverviewMaxSize},
        {SettingKeys::InterfaceSettings, "UndoOptionSimpleEditMaxSize", -1, 0,
         &Settings::UndoOptionSimpleEditMaxSize},
        {SettingKeys::InterfaceSettings, "UndoOptionOverviewMaxCount", -7, 0,
         &Settings::UndoOptionOverviewMaxCount},
        {SettingKeys::LiveUpdate, "ProxyPort", 70000, 65535, &Settings::ProxyPort},
    };
    for (const Case& c : cases) {
        // Each case loads into a fresh store and Settings, so only the one stored value differs
        // from the defaults.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
        MemorySettingsStore store;
        store.WriteSettingInt(c.key, c.name, c.stored);
        Settings settings;
        LoadSettings(store, TestEnvironment(), settings);
        EXPECT_EQ(settings.*c.field, c.loaded);
    }
}

TEST(LoadSettings, CellSizesAreClampedAndGlyphSizesFollowTheClampedCells) {
    struct Case {
        int32_t stored, loaded;
    };
    // Cell sides are held to 32..256, so 10 and 31 give 32 and 300 gives 256. The stored height of
    // 300 becomes 256 in every row.
    const Case cases[] = {{10, 32}, {31, 32}, {32, 32}, {100, 100}, {256, 256}, {300, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MemorySettingsStore store;
        store.WriteSettingInt(SettingKeys::InterfaceSettings, "SingleWidth", c.stored);
        store.WriteSettingInt(SettingKeys::InterfaceSettings, "SingleHeight", 300);
        store.WriteSettingInt(SettingKeys::InterfaceSettings, "SamplesSingleHeight", c.stored);
        Settings settings;
        LoadSettings(store, TestEnvironment(), settings);
        EXPECT_EQ(settings.SingleWidth, c.loaded);
        EXPECT_EQ(settings.SingleHeight, 256);
        // In every row the expected glyph size is half the smaller clamped side of its cell. A
        // width of 100 with height 256 gives 50, and the default samples width of 64 with a height
        // of 100 gives 32.
        EXPECT_EQ(settings.GlyphSize, c.loaded / 2);
        EXPECT_EQ(settings.SamplesSingleHeight, c.loaded);
        EXPECT_EQ(settings.SamplesGlyphSize, std::min(64, c.loaded) / 2);
        int32_t stored = 0;
        store.ReadSettingInt(SettingKeys::InterfaceSettings, "SingleWidth", stored);
        EXPECT_EQ(stored, c.stored); // clamping does not rewrite the store
    }
}

TEST(LoadSettings, StoredValuesWinAndSwitchesReadTheirOwnWay) {
    MemorySettingsStore store;
    const std::string_view defaults = SettingKeys::DefaultSettings;
    // A stored value wins over the environment, as the fonts folder shows.
    store.WriteSettingString(defaults, "WindowsFontsFolder", "/srv/fonts/");
    store.WriteSettingString(defaults, "Create Backup", "yes"); // only "1" is on
    store.WriteSettingString(defaults, "Backup Original", "0");
    store.WriteSettingString(defaults, "AssociateQLRFiles", "yes"); // on unless "0"
    store.WriteSettingInt(defaults, "Snap to gridlines", 1);        // not a text: default
    // An empty stored text still fills the optional, unlike PreviousTTFAssociation1, which is
    // never stored.
    store.WriteSettingString(defaults, "PreviousTTFAssociation2", "");
    store.WriteSettingInt(SettingKeys::InterfaceSettings, "GlyphSize", 40);
    store.WriteSettingString(SettingKeys::InterfaceSettings, "UndoOptionOverviewMaxCount", "5");
    store.WriteSettingInt(SettingKeys::TipOfTheDay, "ShowOnStartup", 0);
    // The empty stored server replaces the environment's server, and the stored port replaces
    // 3128.
    store.WriteSettingString(SettingKeys::LiveUpdate, "ProxyServer", "");
    store.WriteSettingInt(SettingKeys::LiveUpdate, "ProxyPort", 8080);
    // ProxyUse is read without regard to case: nO is off here and yEs is on below.
    store.WriteSettingString(SettingKeys::LiveUpdate, "ProxyUse", "nO");
    Settings settings;
    LoadSettings(store, TestEnvironment(), settings);

    EXPECT_EQ(settings.WindowsFontsFolder, "/srv/fonts/");
    EXPECT_FALSE(settings.CreateBackup);
    EXPECT_FALSE(settings.BackupOriginal);
    EXPECT_TRUE(settings.AssociateQLRFiles);
    EXPECT_TRUE(settings.SnapToGridlines);
    EXPECT_FALSE(settings.PreviousTTFAssociation1);
    EXPECT_EQ(settings.PreviousTTFAssociation2, std::optional<std::string>(""));
    EXPECT_EQ(settings.GlyphSize, 40);
    EXPECT_EQ(settings.ShowOnStartup, 0);
    EXPECT_EQ(settings.ProxyServer, "");
    EXPECT_EQ(settings.ProxyPort, 8080);
    EXPECT_FALSE(settings.ProxyUse);
    // A value of the wrong kind yields the default but is not overwritten.
    EXPECT_EQ(settings.UndoOptionOverviewMaxCount, 0);
    std::string text;
    EXPECT_TRUE(store.ReadSettingString(SettingKeys::InterfaceSettings,
                                        "UndoOptionOverviewMaxCount", text));

    MemorySettingsStore yes;
    yes.WriteSettingString(SettingKeys::LiveUpdate, "ProxyUse", "yEs");
    // With an empty environment and no stored proxy, the server comes back empty and the port as
    // 80. These overwrite what this Settings held from the last load.
    LoadSettings(yes, {}, settings);
    EXPECT_TRUE(settings.ProxyUse);
    EXPECT_EQ(settings.ProxyServer, "");
    EXPECT_EQ(settings.ProxyPort, 80);
}

TEST(SaveSettingsAtExit, WritesTheSnapSwitchAndTheProxy) {
    MemorySettingsStore store;
    Settings settings;
    settings.SnapToGridlines = false;
    settings.ProxyServer = "cache.local";
    settings.ProxyPort = 8000;
    settings.ProxyUse = true;
    // SaveSettingsAtExit writes the snap switch as the text 0 and ProxyUse as Yes, which
    // LoadSettings reads back as off and on.
    SaveSettingsAtExit(store, settings);

    Settings loaded;
    LoadSettings(store, TestEnvironment(), loaded);
    EXPECT_FALSE(loaded.SnapToGridlines);
    EXPECT_EQ(loaded.ProxyServer, "cache.local");
    EXPECT_EQ(loaded.ProxyPort, 8000);
    EXPECT_TRUE(loaded.ProxyUse);
    std::string text;
    store.ReadSettingString(SettingKeys::DefaultSettings, "Snap to gridlines", text);
    EXPECT_EQ(text, "0");
    store.ReadSettingString(SettingKeys::LiveUpdate, "ProxyUse", text);
    EXPECT_EQ(text, "Yes");
}

TEST(CurrentSettingsStore, AScopedStoreIsInstalledAndRemoved) {
    SettingsStore& before = CurrentSettingsStore();
    MemorySettingsStore mine;
    {
        // Installing a store makes CurrentSettingsStore return it, and leaving the scope puts back
        // whatever was current before.
        ScopedSettingsStore install(mine);
        EXPECT_EQ(&CurrentSettingsStore(), &mine);
    }
    EXPECT_EQ(&CurrentSettingsStore(), &before);
}

} // namespace
} // namespace qlr
