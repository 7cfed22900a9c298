#include "install/font_installer.h"

#include "install/font_config.h"
#include "platform/user_messages.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool AskOverwrite(const std::string& file) {
    return qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                   "Do you want to overwrite " + file + "?",
                                   qlr::MessageButtons::YesNo);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Makes `link` name `target`. A link that is there already is replaced; any
// other file only when the user agrees.
bool MakeLink(const fs::path& target, const fs::path& link) {
    if (SameFile(target, link))
        return true;
    std::error_code ec;
    if (Exists(link)) {
        if (!fs::is_symlink(link, ec) && !AskOverwrite(link.string()))
            return false;
        fs::remove(link, ec);
        if (ec) {
            qlr::Messages().Information("Install Error [link]: " + link.string() + "  " +
                                        ec.message());
            return false;
        }
    }
    fs::create_symlink(fs::absolute(target, ec), link, ec);
    if (ec) {
        qlr::Messages().Information("Install Error [link]: " + link.string() + "  " + ec.message());
        return false;
    }
    return true;
}

} // namespace

bool RefreshFontCache(const std::string& folder, std::string& reason) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An argument list, never a command line: the folder name is passed as it is.
    process.start(QStringLiteral("fc-cache"), {QString::fromStdString(folder)});
    bool ok = process.waitForStarted(10000) && process.waitForFinished(120000);
    if (!ok)
        reason = process.errorString().toStdString();
    else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ok = false;
        reason = QString::fromLocal8Bit(process.readAll()).trimmed().toStdString();
        if (reason.empty())
            reason = "fc-cache ended with code " + std::to_string(process.exitCode());
    }
    font_config::BringUpToDate();
    return ok;
}

bool InstallFont(const TInstallWizardModel& model,
                 const std::function<bool(const std::string& fileName)>& save) {
    const std::string& folder = model.Input().fontsFolder;
    if (!QDir().mkpath(QString::fromStdString(folder))) {
        qlr::Messages().Information("Install Error [folder]: could not create " + folder);
        return false;
    }
    const std::string target = model.Target();
    if (Exists(target) && !AskOverwrite(target))
        return false;
    // A link left by an install without copying would carry the save through
    // to the linked file; a copy is asked for, so the link goes.
    std::error_code ec;
    if (model.CopyToFontsFolder() && fs::is_symlink(target, ec))
        fs::remove(target, ec);
    if (!save(target))
        return false;
    if (!model.CopyToFontsFolder() && !MakeLink(target, model.LinkName()))
        return false;
    // The font is in place; a cache that could not be rebuilt only delays
    // other programs seeing it until fontconfig next looks at the folder.
    std::string reason;
    if (!RefreshFontCache(folder, reason))
        qlr::Messages().Information("Install Error [cache]: " + reason);
    return true;
}
