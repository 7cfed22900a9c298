#pragma once

#include "platform/settings.h"
#include "platform/settings_loader.h"
#include "platform/settings_store.h"

#include <QString>

// The folder of the data shipped with the program (the samples font, the
// templates): <prefix>/share/quillara beside the installed program.
QString ProgramDataFolder();

// What the defaults of the settings depend on here: the user's fonts folder,
// the shipped samples font, the user's data folder (created), today, and the
// desktop's proxy.
qlr::SettingsEnvironment ProgramSettingsEnvironment();

// Loads the settings once at start, before the main window exists.
void LoadProgramSettings(qlr::SettingsStore& store, qlr::Settings& settings);
