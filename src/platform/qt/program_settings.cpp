/*
 * Gathers the folders, date and proxy that the settings defaults depend on and hands them to the
 * settings loader. The data folder is looked for beside the program first, so a moved install
 * keeps finding its shipped files.
 */
#include "platform/qt/program_settings.h"

#include "platform/day_number.h"
#include "platform/system_proxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramDataFolder() {
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quillara");
    // An install tree found relative to the running binary wins; otherwise the folder fixed at
    // build time by QLR_DATA_DIR is used.
    if (QFileInfo(besideProgram).isDir())
        return QDir::cleanPath(besideProgram);
    return QStringLiteral(QLR_DATA_DIR);
}

qlr::SettingsEnvironment ProgramSettingsEnvironment() {
    qlr::SettingsEnvironment environment;
    environment.fontsFolder =
        (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/fonts/"))
            .toStdString();
    environment.samplesFilename =
        (ProgramDataFolder() + QStringLiteral("/Samples.smp")).toStdString();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // userDataFolder stays unset when Qt knows no location; otherwise the folder is created and
    // the path ends in a slash, like fontsFolder.
    if (!userData.isEmpty()) {
        QDir().mkpath(userData);
        environment.userDataFolder = (userData + QLatin1Char('/')).toStdString();
    }
    environment.today = qlr::TodayDayNumber();
    environment.systemProxy = qlr::ReadSystemProxy();
    return environment;
}

void LoadProgramSettings(qlr::SettingsStore& store, qlr::Settings& settings) {
    qlr::LoadSettings(store, ProgramSettingsEnvironment(), settings);
}
