#include "font/font.h"
#include "font/font_errors.h"
#include "platform/file_io.h"
#include "platform/font_folders.h"
#include "platform/settings.h"
#include "platform/user_messages.h"

#include <cerrno>
#include <filesystem>
#include <new>

namespace qlr {

namespace fs = std::filesystem;

namespace {

const char kCouldNotSave[] = "Could not save file: ";
const char kHardLinksBroken[] =
    "The font was saved, but the file had other names (hard links), which still show the "
    "previous version: ";
const char kOwnerNotKept[] = "The font was saved, but its owner or group could not be kept: ";

// Copies the file as it is now to its backup; a failure does not stop the save.
void MakeBackup(const std::string& fileName) {
    std::error_code ec;
    if (!fs::is_regular_file(fileName, ec))
        return;
    const fs::path backup = BackupFileName(fileName);
    if (backup.has_parent_path())
        fs::create_directories(backup.parent_path(), ec);
    int error = 0;
    WriteBackupCopy(fileName, backup.string(), true, error);
}

void ShowSaveError(const std::string& fileName, const std::string& reason) {
    Messages().Information(reason.empty() ? kCouldNotSave + fileName
                                          : kCouldNotSave + fileName + "\n" + reason);
}

} // namespace

std::string BackupFileName(const std::string& fileName) {
    fs::path path(fileName);
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    const std::string backupName = (dot == std::string::npos ? name : name.substr(0, dot)) + ".~tf";
    const Settings& settings = CurrentSettings();
    fs::path folder = path.parent_path();
    if (IsInFontFolders(fileName, settings.WindowsFontsFolder, FontScanFolders())) {
        // A backup left where the font list looks would show up as a second copy of the font.
        folder = settings.UserDataFolder;
    }
    return (folder / backupName).string();
}

bool TFTfont::SaveToFile(const std::string& fileName) {
    // The window that owns the font decides the name (and asks for one when
    // the font has none yet); this only writes where it is told.
    if (CurrentSettings().CreateBackup)
        MakeBackup(fileName);

    std::vector<uint8_t> image;
    try {
        UpdateBeforeSave();
        image = BuildFontImage();
    } catch (const TFontLimitError& e) {
        ShowSaveError(fileName, e.what());
        return false;
    } catch (const std::bad_alloc&) {
        ShowSaveError(fileName, SystemErrorText(ENOMEM));
        return false;
    }
    int error = 0;
    TWriteNotes notes;
    if (!WriteFileAtomically(fileName, image, error, &notes)) {
        ShowSaveError(fileName, error != 0 ? SystemErrorText(error) : std::string());
        return false;
    }
    // The save itself succeeded; these only tell what the new file could not
    // carry over from the one it replaced.
    if (notes.OwnerNotKept)
        Messages().Warning(kOwnerNotKept + fileName);
    if (notes.HardLinksBroken)
        Messages().Warning(kHardLinksBroken + fileName);
    return true;
}

} // namespace qlr
