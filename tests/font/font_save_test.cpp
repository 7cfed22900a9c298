// Saving: backups, the replace-by-rename write, failures that must leave the
// previous file intact, and untitled fonts written without a question.
#include "font/font.h"
#include "platform/save_dialog.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
namespace fs = std::filesystem;

// A fresh folder per test and settings restored afterwards.
class FontSave : public ::testing::Test {
protected:
    // Tests change settings through CurrentSettings, so they are saved here and restored in
    // TearDown. Each test gets its own emptied folder named after it.
    void SetUp() override {
        saved_ = CurrentSettings();
        dir_ = fs::path(qlrtest::OutputPath("font_save")) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        CurrentSettings() = saved_;
        // Clears the prompt hook so that a lambda set by one test, which may capture its locals,
        // does not outlive that test.
        SetSaveFileNamePrompt({});
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // The names are sorted so comparisons do not depend on directory order.
    std::vector<std::string> FilesInFolder(const fs::path& dir) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    Settings saved_;
    fs::path dir_;
};

std::unique_ptr<TFTfont> LoadMinimal() {
    auto font = std::make_unique<TFTfont>();
    EXPECT_TRUE(font->LoadFromMemory(qlrtest::MinimalFont()));
    return font;
}

// The backup name replaces the last extension, or adds one, with ".~tf", so "a.b.ttf" becomes
// "a.b.~tf" and "my.fonts" is not taken for an extension. Files inside WindowsFontsFolder, also
// reached through "..", back up into UserDataFolder.
TEST_F(FontSave, BackupNames) {
    CurrentSettings().WindowsFontsFolder = (dir_ / "fonts").string() + "/";
    CurrentSettings().UserDataFolder = (dir_ / "data").string() + "/";
    fs::create_directories(dir_ / "fonts");
    const std::string d = dir_.string();
    struct Case {
        std::string file, backup;
    } cases[] = {
        {d + "/Test.TTF", d + "/Test.~tf"},
        {d + "/Test", d + "/Test.~tf"},
        {d + "/my.fonts/Test", d + "/my.fonts/Test.~tf"},
        {d + "/a.b.ttf", d + "/a.b.~tf"},
        {"Local.ttf", "Local.~tf"},
        // Backups of installed fonts would show up as fonts: they go to the user data folder.
        {d + "/fonts/Inst.ttf", d + "/data/Inst.~tf"},
        {d + "/fonts/../fonts/Inst.ttf", d + "/data/Inst.~tf"},
        // Case counts on Linux: this is another folder.
        {d + "/Fonts/Inst.ttf", d + "/Fonts/Inst.~tf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackupFileName(c.file), c.backup) << c.file;
}

// The first save moves the old bytes into Test.~tf and writes BuildFontImage. A second save puts
// the first save's output into the backup.
TEST_F(FontSave, SaveWritesTheFontAndBacksUpTheOldFile) {
    const std::string path = PathOf("Test.ttf");
    const Bytes old = {1, 2, 3, 4, 5};
    ASSERT_TRUE(qlrtest::WriteFile(path, old));
    auto font = LoadMinimal();
    RecordingMessages messages;
    ScopedMessages scope(messages);
    ASSERT_TRUE(font->SaveToFile(path));
    // A successful save raises no messages.
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(qlrtest::ReadFile(PathOf("Test.~tf")), old);
    const Bytes written = qlrtest::ReadFile(path);
    EXPECT_EQ(written, font->BuildFontImage());
    // Saving again replaces the backup with the previous save.
    ASSERT_TRUE(font->SaveToFile(path));
    EXPECT_EQ(qlrtest::ReadFile(PathOf("Test.~tf")), written);
    EXPECT_EQ(FilesInFolder(dir_), (std::vector<std::string>{"Test.ttf", "Test.~tf"}))
        << "no temporary file is left behind";
}

// The first save makes no backup because New.ttf did not exist; the second makes none because
// CreateBackup is off.
TEST_F(FontSave, NoBackupWhenTurnedOffOrForANewFile) {
    auto font = LoadMinimal();
    ASSERT_TRUE(font->SaveToFile(PathOf("New.ttf")));
    CurrentSettings().CreateBackup = false;
    ASSERT_TRUE(font->SaveToFile(PathOf("New.ttf")));
    EXPECT_EQ(FilesInFolder(dir_), (std::vector<std::string>{"New.ttf"}));
}

// Saving through a symlink must replace the file it points to, keep the link itself, and keep the
// 0640 mode.
TEST_F(FontSave, PermissionsAndSymbolicLinksSurviveTheReplacement) {
    const std::string real = PathOf("real.ttf");
    ASSERT_TRUE(qlrtest::WriteFile(real, {1, 2, 3}));
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    fs::create_symlink("real.ttf", dir_ / "link.ttf");
    CurrentSettings().CreateBackup = false;
    auto font = LoadMinimal();
    ASSERT_TRUE(font->SaveToFile(PathOf("link.ttf")));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.ttf"));
    EXPECT_EQ(qlrtest::ReadFile(real), font->BuildFontImage());
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FontSave, SavingIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    // Root ignores folder permissions, so the save runs in a child process
    // that gives up root first.
    const fs::path folder = fs::path("/tmp") / ("qlr-readonly-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "Old.ttf").string();
    const Bytes old = {9, 8, 7, 6};
    ASSERT_TRUE(qlrtest::WriteFile(path, old));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    // With the folder at 0555 no file can be created or renamed in it, so the save has to fail.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    auto font = LoadMinimal();
    // The child reports through its exit code. 0 means the save failed with one Information
    // message carrying strerror(EACCES); 1 means it claimed success; 2 means a wrong message; 3
    // means dropping root failed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, because once setuid has run a process without root
        // can no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        RecordingMessages messages;
        ScopedMessages scope(messages);
        const bool saved = font->SaveToFile(path);
        const std::string expected = "Could not save file: " + path + "\n" + std::strerror(EACCES);
        const bool told = messages.entries.size() == 1 && messages.entries[0].text == expected &&
                          messages.entries[0].icon == MessageIcon::Information;
        ::_exit(saved ? 1 : told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong message, 3: setuid";
    EXPECT_EQ(qlrtest::ReadFile(path), old);
    // Only the old file remains: no backup and no temporary file.
    EXPECT_EQ(FilesInFolder(folder), (std::vector<std::string>{"Old.ttf"}));
    fs::remove_all(folder);
}

TEST_F(FontSave, ASaveThatCannotKeepTheOwnerSucceedsAndSaysSo) {
    // Only root can make a file that belongs to someone else; the save then
    // runs as an ordinary user, who may replace the file (the folder is open
    // to all) but cannot give the new one the old owner and group.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make a file of another owner";
    const fs::path folder = fs::path("/tmp") / ("qlr-owner-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // 0777 lets the unprivileged child create and rename files in the folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string path = (folder / "Theirs.ttf").string();
    ASSERT_TRUE(qlrtest::WriteFile(path, {9, 8, 7, 6}));
    // The file gets an owner and group the child cannot assign, so keeping them fails only after
    // the new file is in place.
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    CurrentSettings().CreateBackup = false;

    auto font = LoadMinimal();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        RecordingMessages messages;
        ScopedMessages scope(messages);
        const bool saved = font->SaveToFile(path);
        const std::string expected =
            "The font was saved, but its owner or group could not be kept: " + path;
        const bool told = messages.entries.size() == 1 && messages.entries[0].text == expected &&
                          messages.entries[0].icon == MessageIcon::Warning;
        ::_exit(!saved ? 1 : told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported failure, 2: wrong message, 3: setuid";
    TFTfont written;
    EXPECT_TRUE(written.LoadFromFile(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The new file belongs to the child's user, while the mode 0666 is kept.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    fs::remove_all(folder);
}

TEST_F(FontSave, AWriteThatFailsHalfwayKeepsTheOldFile) {
    const std::string path = PathOf("Big.ttf");
    const Bytes old(100, 0x55);
    ASSERT_TRUE(qlrtest::WriteFile(path, old));
    CurrentSettings().CreateBackup = false;
    auto font = LoadMinimal();

    // A file size limit below the font's size makes the write fail part way.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 256;
    // Passing the size limit sends SIGXFSZ, which would end the process. Ignoring it makes the
    // write fail with EFBIG instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordingMessages messages;
    bool ok = true;
    {
        ScopedMessages scope(messages);
        ok = font->SaveToFile(path);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text,
              "Could not save file: " + path + "\n" + std::strerror(EFBIG));
    EXPECT_EQ(qlrtest::ReadFile(path), old);
    // Besides the untouched old bytes, no temporary file may remain in the folder.
    EXPECT_EQ(FilesInFolder(dir_), (std::vector<std::string>{"Big.ttf"}));
}

TEST_F(FontSave, AFontTheFormatCannotHoldIsNotWritten) {
    const std::string path = PathOf("Limit.ttf");
    const Bytes old = {1, 1, 1};
    ASSERT_TRUE(qlrtest::WriteFile(path, old));
    CurrentSettings().CreateBackup = false;
    auto font = LoadMinimal();
    // After DeleteMetric(1) the font is one the format cannot hold. SaveToFile must return false,
    // report it, and leave the old bytes.
    font->Hmtx->DeleteMetric(1);
    RecordingMessages messages;
    ScopedMessages scope(messages);
    EXPECT_FALSE(font->SaveToFile(path));
    ASSERT_EQ(messages.entries.size(), 1u);
    // rfind(prefix, 0) == 0 checks only that the text starts with the prefix; the reason after it
    // is not fixed.
    EXPECT_EQ(messages.entries[0].text.rfind("Could not save file: " + path + "\n", 0), 0u);
    EXPECT_EQ(qlrtest::ReadFile(path), old);
}

TEST_F(FontSave, UntitledFontsAreWrittenWhereTheCallerSays) {
    // Names, prompts and warnings belong to the window that owns the font.
    auto font = LoadMinimal();
    font->Untitled = true;
    bool asked = false;
    // The prompt records any call. A font saved to a given path must not ask for a name, and it
    // stays Untitled.
    SetSaveFileNamePrompt([&](const std::string&, std::string&) {
        asked = true;
        return false;
    });
    EXPECT_TRUE(font->SaveToFile(PathOf("Given.ttf")));
    EXPECT_FALSE(asked);
    EXPECT_EQ(FilesInFolder(dir_), (std::vector<std::string>{"Given.ttf"}));
    EXPECT_TRUE(font->Untitled) << "the caller decides when the font has a name";
}

} // namespace
