#pragma once

#include "platform/settings.h"
#include "platform/settings_store.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// What the Preferences dialog edits, apart from its controls: the values it
// starts from, the texts of the association choice, and how OK stores them.
// No Qt, so the rules are tested without a window.
namespace options_model {

// The two undo-limit pairs the dialog switches between.
enum class TUndoPair { Overview = 0, GlyphEditing = 1 };

struct TUndoLimits {
    int32_t maxCount = 0;
    int32_t maxSizeKb = 0;
};

struct TOptionsValues {
    std::string fontsFolder;
    bool associate = false; // item 0 of the association choice
    int32_t singleWidth = 52;
    int32_t singleHeight = 52;
    int32_t glyphSize = 26;
    bool useColor = true;
    int32_t samplesSingleWidth = 64;
    int32_t samplesSingleHeight = 56;
    int32_t samplesGlyphSize = 28;
    std::string samplesFilename;
    // Empty, simple and composite glyph, each alone and used by composites:
    // 0 "Always", 1 "Confirm first", 2 "Not Allowed".
    std::array<int32_t, 6> deletePolicies{};
    std::array<TUndoLimits, 2> undo{}; // indexed by TUndoPair
    bool redrawWhileMoving = true;
    bool createBackup = true;
    bool backupOriginal = true;
};

TOptionsValues FromSettings(const qlr::Settings& settings);

// The ranges of the number boxes.
inline constexpr int32_t kMaxUndoCount = 32767;
inline constexpr int32_t kMaxUndoSizeKb = 32767;

inline constexpr const char* kAssociateText = "Associate the Quillara with TrueType Font Files";
inline constexpr const char* kDontAssociateText =
    "Don't associate the Quillara with TrueType Font Files";

// The program named by a stored open command: the file name of its program,
// cut before the first character a file name cannot hold and before the
// first "%" field code ("/usr/bin/viewer %f" -> "viewer").
std::string ProgramNameOfCommand(const std::string& command);

// The text of the association choice's second item: "Restore settings (name)"
// while the program is associated and a previous open command is stored,
// otherwise the "Don't associate" text.
std::string SecondAssociationItemText(const qlr::Settings& settings);

// Stores the values (settings file and running settings) in the dialog's
// order. setAssociation(true) associates .ttf files with the program,
// setAssociation(false) restores the previous association.
void StoreOptions(const TOptionsValues& values, qlr::SettingsStore& store, qlr::Settings& settings,
                  const std::function<void(bool)>& setAssociation);

} // namespace options_model
