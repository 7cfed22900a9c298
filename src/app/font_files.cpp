/*
 * Decides where font files and their backups go. It compares folders by canonical path and names
 * each backup. A backup of a font inside the font folders moves to the user data folder. It writes
 * the backup only when the settings ask, and gives extensionless names a font extension.
 */
#include "app/font_files.h"

#include "platform/file_io.h"
#include "platform/font_folders.h"
#include "platform/settings.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    // An empty path stands for the current directory. weakly_canonical resolves the part that
    // exists and keeps the rest; any error returns empty, which SameFolder treats as no match.
    fs::path c = fs::weakly_canonical(p.empty() ? fs::path(".") : p, ec);
    if (ec)
        return {};
    return c.lexically_normal();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    if (b.empty())
        return false;
    const fs::path ca = Canonical(a), cb = Canonical(b);
    // Appending "" gives both a trailing separator, so "a/b" and "a/b/" compare equal.
    return !ca.empty() && !cb.empty() && ca / "" == cb / "";
}

} // namespace

bool IsInFolder(const std::string& fileName, const std::string& folder) {
    // A bare file name has an empty parent, which Canonical compares as the current directory.
    return SameFolder(fs::path(fileName).parent_path(), fs::path(folder));
}

std::string OriginalBackupName(const std::string& fileName, const std::string& fontsFolder,
                               const std::string& userDataFolder,
                               const std::vector<std::string>& scannedFolders) {
    fs::path backup(fileName);
    // For example, "/x/Font.ttf" becomes "/x/Font.~bk". If the file lies in a font folder, only
    // "Font.~bk" is kept, placed under userDataFolder.
    backup.replace_extension(".~bk");
    if (qlr::IsInFontFolders(fileName, fontsFolder, scannedFolders))
        return (fs::path(userDataFolder) / backup.filename()).string();
    return backup.string();
}

bool BackupOriginal(const std::string& fileName) {
    const qlr::Settings& settings = qlr::CurrentSettings();
    // With backups switched off, there is nothing to do, and that counts as success.
    if (!settings.BackupOriginal)
        return true;
    const fs::path backup(OriginalBackupName(fileName, settings.WindowsFontsFolder,
                                             settings.UserDataFolder, qlr::FontScanFolders()));
    std::error_code ec;
    // This creates the target folder, such as the user data folder, when the backup goes there.
    if (backup.has_parent_path())
        fs::create_directories(backup.parent_path(), ec);
    // An existing backup (even a link planted at its name) stays as it is.
    int error = 0;
    return qlr::WriteBackupCopy(fileName, backup.string(), false, error);
}

std::string WithFontExtension(const std::string& fileName) {
    // "Font.otf" comes back unchanged, and "Font" becomes "Font.ttf".
    if (fs::path(fileName).has_extension())
        return fileName;
    return fileName + ".ttf";
}
