// The file layer: what it refuses to read, and how saves and backups replace
// files without writing through links planted at their names.
#include "font/font.h"
#include "platform/file_io.h"
#include "platform/settings.h"
#include "platform/user_messages.h"
#include "support/sfnt_builder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace qlr;
using qlrtest::Bytes;
namespace fs = std::filesystem;

// Each test gets its own folder, named after the test and removed first, so leftovers from earlier
// runs can't change directory counts or the keep-the-first-backup behaviour.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(qlrtest::OutputPath("file_io")) /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Text(const std::string& path) {
        const Bytes b = qlrtest::ReadFile(path);
        return std::string(b.begin(), b.end());
    }
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(qlrtest::WriteFile(path, Bytes(text.begin(), text.end())));
    }

    fs::path dir_;
};

TEST_F(FileIo, OnlyRegularFilesAreRead) {
    const std::string fifo = PathOf("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Errno is 0 for the NotRegularFile cases, which are refused by file type rather than by a
    // failing system call.
    const struct {
        std::string path;
        TReadProblem problem;
        int error;
    } cases[] = {
        {fifo, TReadProblem::NotRegularFile, 0}, // would wait for a writer without O_NONBLOCK
        {"/dev/zero", TReadProblem::NotRegularFile, 0}, // would never end
        {dir_.string(), TReadProblem::System, EISDIR},
        {PathOf("missing"), TReadProblem::System, ENOENT},
    };
    for (const auto& c : cases) {
        TInputFile file;
        TReadError error;
        EXPECT_FALSE(file.Open(c.path, error)) << c.path;
        EXPECT_EQ(error.Problem, c.problem) << c.path;
        EXPECT_EQ(error.Errno, c.error) << c.path;
        // Every refusal also carries text that can be shown to the user.
        EXPECT_FALSE(error.Text().empty());
    }
    Write(PathOf("font.ttf"), "0123456789");
    TInputFile file;
    TReadError error;
    ASSERT_TRUE(file.Open(PathOf("font.ttf"), error));
    EXPECT_EQ(file.Size(), 10u);
    std::vector<uint8_t> bytes(4);
    // ReadAt must fill the whole buffer. Four bytes from offset 6 of the 10-byte file are "6789",
    // but five would need byte 10 and fail as Shorter.
    ASSERT_TRUE(file.ReadAt(6, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "6789");
    bytes.resize(5);
    EXPECT_FALSE(file.ReadAt(6, bytes, error));
    EXPECT_EQ(error.Problem, TReadProblem::Shorter);
    // A limit of 9 on a 10-byte file is refused as TooLarge.
    EXPECT_FALSE(file.ReadAll(bytes, 9, error));
    EXPECT_EQ(error.Problem, TReadProblem::TooLarge);
}

// With the replace flag true, the symlink at the backup name is itself replaced by a regular file,
// and its target is untouched. The count of 3 (font, victim, backup) shows no temporary file is
// left behind.
TEST_F(FileIo, ABackupReplacesALinkPlantedAtItsNameAndLeavesItsTargetAlone) {
    Write(PathOf("font.ttf"), "the font");
    Write(PathOf("victim"), "someone else's file");
    fs::create_symlink(PathOf("victim"), PathOf("font.~tf"));
    int error = 0;
    ASSERT_TRUE(WriteBackupCopy(PathOf("font.ttf"), PathOf("font.~tf"), true, error));
    EXPECT_EQ(Text(PathOf("victim")), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(PathOf("font.~tf")));
    EXPECT_EQ(Text(PathOf("font.~tf")), "the font");
    // Nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3);
}

// With the flag false, whatever already has the backup name is kept. A dangling link is not
// followed, and a second backup of other.ttf still holds "first".
TEST_F(FileIo, ABackupOfTheFirstVersionKeepsWhateverHasItsName) {
    Write(PathOf("font.ttf"), "new");
    // A dangling link: copying through it would create the file it names.
    fs::create_symlink(PathOf("created-elsewhere"), PathOf("font.~bk"));
    int error = 0;
    EXPECT_TRUE(WriteBackupCopy(PathOf("font.ttf"), PathOf("font.~bk"), false, error));
    EXPECT_FALSE(fs::exists(PathOf("created-elsewhere")));
    EXPECT_TRUE(fs::is_symlink(PathOf("font.~bk")));
    // Without anything at the name, the backup is made once.
    Write(PathOf("other.ttf"), "first");
    ASSERT_TRUE(WriteBackupCopy(PathOf("other.ttf"), PathOf("other.~bk"), false, error));
    Write(PathOf("other.ttf"), "second");
    ASSERT_TRUE(WriteBackupCopy(PathOf("other.ttf"), PathOf("other.~bk"), false, error));
    EXPECT_EQ(Text(PathOf("other.~bk")), "first");
    // A source that cannot be read is an error, and nothing is made.
    EXPECT_FALSE(WriteBackupCopy(PathOf("missing.ttf"), PathOf("missing.~bk"), true, error));
    // The error comes from the unreadable source, as errno ENOENT.
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(fs::exists(PathOf("missing.~bk")));
}

// The save puts a new file at the name, so the second hard link still shows "old". The mode 0640
// carries over. Owner and group are checked only under root, since chown to arbitrary ids needs
// it.
TEST_F(FileIo, ASaveKeepsOwnerAndGroupAndTellsOfBrokenHardLinks) {
    const std::string path = PathOf("font.ttf");
    Write(path, "old");
    ASSERT_EQ(::link(path.c_str(), PathOf("other-name.ttf").c_str()), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string data = "new";
    int error = 0;
    TWriteNotes notes;
    ASSERT_TRUE(WriteFileAtomically(
        path, {reinterpret_cast<const uint8_t*>(data.data()), data.size()}, error, &notes));
    // The file had two links before this save.
    EXPECT_TRUE(notes.HardLinksBroken);
    EXPECT_EQ(Text(path), "new");
    EXPECT_EQ(Text(PathOf("other-name.ttf")), "old");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 8765u);
        EXPECT_FALSE(notes.OwnerNotKept);
    }
    // A second save of the now single file has nothing to say.
    ASSERT_TRUE(WriteFileAtomically(
        path, {reinterpret_cast<const uint8_t*>(data.data()), data.size()}, error, &notes));
    // The same notes object reads false after a save of a file with one link, so the field
    // reflects each call.
    EXPECT_FALSE(notes.HardLinksBroken);
}

TEST_F(FileIo, SavingAFontWritesItsBackupPastAPlantedLinkAndWarnsOfHardLinks) {
    // Settings are global: the old values are kept here and restored at the end, while backups are
    // turned on and WindowsFontsFolder points inside the test folder.
    const Settings saved = CurrentSettings();
    CurrentSettings().CreateBackup = true;
    CurrentSettings().WindowsFontsFolder = PathOf("fonts") + "/";
    RecordingMessages messages;
    // Messages go to the recorder while the scope lives, so the single warning can be checked.
    ScopedMessages scope(messages);
    const std::string path = PathOf("font.ttf");
    ASSERT_TRUE(qlrtest::WriteFile(path, qlrtest::MinimalFont()));
    Write(PathOf("victim"), "precious");
    fs::create_symlink(PathOf("victim"), PathOf("font.~tf"));
    ASSERT_EQ(::link(path.c_str(), PathOf("second-name.ttf").c_str()), 0);
    TFTfont font;
    ASSERT_TRUE(font.LoadFromFile(path));
    EXPECT_TRUE(font.SaveToFile(path));
    EXPECT_EQ(Text(PathOf("victim")), "precious");
    // The backup holds the font as it was before saving, written as a regular file past the
    // planted link.
    EXPECT_EQ(qlrtest::ReadFile(PathOf("font.~tf")), qlrtest::MinimalFont());
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.entries[0].text,
              "The font was saved, but the file had other names (hard links), which still show "
              "the previous version: " +
                  path);
    // Restoring keeps later tests from seeing backups turned on.
    CurrentSettings() = saved;
}

} // namespace
