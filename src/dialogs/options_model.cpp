/*
 * Moves option values between the running settings and the Preferences dialog. FromSettings copies
 * the settings into a TOptionsValues, and StoreOptions writes one back both to the settings store,
 * under each value's group key and name, and to the running settings. ProgramNameOfCommand and
 * SecondAssociationItemText derive the caption of the second association choice from the saved
 * command of the previous .ttf program. The six delete policies and the two undo pairs keep the
 * same order in both directions.
 */
#include "dialogs/options_model.h"

#include "platform/settings_loader.h"

#include <string_view>

namespace options_model {

TOptionsValues FromSettings(const qlr::Settings& s) {
    TOptionsValues v;
    v.fontsFolder = s.WindowsFontsFolder;
    v.associate = s.AssociateQLRFiles;
    v.singleWidth = s.SingleWidth;
    v.singleHeight = s.SingleHeight;
    v.glyphSize = s.GlyphSize;
    v.useColor = s.UseColor;
    v.samplesSingleWidth = s.SamplesSingleWidth;
    v.samplesSingleHeight = s.SamplesSingleHeight;
    v.samplesGlyphSize = s.SamplesGlyphSize;
    v.samplesFilename = s.SamplesFilename;
    // This order must match policyNames and policies in StoreOptions and the dialog's six combo
    // boxes.
    v.deletePolicies = {s.DeleteEmptyGlyphType,     s.DeleteEmptyGlyphDepType,
                        s.DeleteSimpleGlyphType,    s.DeleteSimpleGlyphDepType,
                        s.DeleteCompositeGlyphType, s.DeleteCompositeGlyphDepType};
    // The two undo pairs are indexed by TUndoPair here and in StoreOptions.
    v.undo[size_t(TUndoPair::Overview)] = {s.UndoOptionOverviewMaxCount,
                                           s.UndoOptionOverviewMaxSize};
    v.undo[size_t(TUndoPair::GlyphEditing)] = {s.UndoOptionSimpleEditMaxCount,
                                               s.UndoOptionSimpleEditMaxSize};
    v.redrawWhileMoving = s.RedrawWhileMoving;
    v.createBackup = s.CreateBackup;
    v.backupOriginal = s.BackupOriginal;
    return v;
}

std::string ProgramNameOfCommand(const std::string& command) {
    // The program is the command's first word, quoted when it holds blanks.
    std::string_view rest = command;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    std::string program;
    if (!rest.empty() && rest.front() == '"') {
        // Inside quotes, a backslash is dropped and the character after it is taken as is. A
        // missing closing quote takes the rest of the text. Example: "/opt/My App/app" %f gives
        // "/opt/My App/app".
        for (size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size())
                ++i;
            program += rest[i];
        }
    } else {
        // An unquoted program ends at the first blank or tab. Example: "/usr/bin/viewer %f" gives
        // "/usr/bin/viewer".
        program = std::string(rest.substr(0, rest.find_first_of(" \t")));
    }
    const size_t slash = program.find_last_of("/\\");
    // Only the part after the last slash or backslash is kept, so "/opt/My App/app" becomes "app".
    std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    // The name is cut at the first character in ":*?\"<>|" and then at '%'. For example,
    // "viewer%1" becomes "viewer".
    name = name.substr(0, name.find_first_of(":*?\"<>|"));
    name = name.substr(0, name.find('%'));
    return name;
}

std::string SecondAssociationItemText(const qlr::Settings& settings) {
    // The "Restore" caption appears only while files are associated and a previous command is
    // known; otherwise the plain don't-associate text is used.
    if (settings.AssociateQLRFiles && settings.PreviousTTFAssociation2)
        return "Restore settings (" + ProgramNameOfCommand(*settings.PreviousTTFAssociation2) + ")";
    return kDontAssociateText;
}

void StoreOptions(const TOptionsValues& v, qlr::SettingsStore& store, qlr::Settings& s,
                  const std::function<void(bool)>& setAssociation) {
    namespace keys = qlr::SettingKeys;
    // text writes only to the store. flag and number also update the running setting, with flag
    // storing qlr::SettingText of the boolean.
    const auto text = [&store](std::string_view key, std::string_view name,
                               const std::string& value) {
        store.WriteSettingString(key, name, value);
    };
    const auto flag = [&](std::string_view key, std::string_view name, bool on, bool& setting) {
        text(key, name, qlr::SettingText(on));
        setting = on;
    };
    const auto number = [&store](std::string_view key, std::string_view name, int32_t value,
                                 int32_t& setting) {
        store.WriteSettingInt(key, name, value);
        setting = value;
    };

    text(keys::DefaultSettings, "WindowsFontsFolder", v.fontsFolder);
    s.WindowsFontsFolder = v.fontsFolder;

    // The old state is read before s.AssociateQLRFiles is overwritten below, so the un-associate
    // branch can tell whether anything changed.
    const bool wasAssociated = s.AssociateQLRFiles;
    // Choosing to associate writes "1" and sets the association on every OK, even when it was
    // already set.
    if (v.associate) {
        text(keys::DefaultSettings, "AssociateQLRFiles", "1");
        if (setAssociation)
            setAssociation(true);
    } else if (store.HasSetting(keys::DefaultSettings, "PreviousTTFAssociation2")) {
        text(keys::DefaultSettings, "AssociateQLRFiles", "0");
        // Only a change gives the old program the files back: a user who
        // has since picked another program for them keeps that choice.
        if (wasAssociated && setAssociation)
            setAssociation(false);
    }
    // The running setting follows the dialog even when the store was left untouched.
    s.AssociateQLRFiles = v.associate;

    flag(keys::DefaultSettings, "Create Backup", v.createBackup, s.CreateBackup);
    flag(keys::DefaultSettings, "Backup Original", v.backupOriginal, s.BackupOriginal);
    number(keys::InterfaceSettings, "SingleWidth", v.singleWidth, s.SingleWidth);
    number(keys::InterfaceSettings, "SingleHeight", v.singleHeight, s.SingleHeight);
    number(keys::InterfaceSettings, "GlyphSize", v.glyphSize, s.GlyphSize);
    flag(keys::InterfaceSettings, "Use Color", v.useColor, s.UseColor);
    number(keys::InterfaceSettings, "SamplesSingleWidth", v.samplesSingleWidth,
           s.SamplesSingleWidth);
    number(keys::InterfaceSettings, "SamplesSingleHeight", v.samplesSingleHeight,
           s.SamplesSingleHeight);
    number(keys::InterfaceSettings, "SamplesGlyphSize", v.samplesGlyphSize, s.SamplesGlyphSize);
    // The samples file name goes under DefaultSettings, while the samples cell sizes above go
    // under InterfaceSettings.
    text(keys::DefaultSettings, "Samples Filename", v.samplesFilename);
    s.SamplesFilename = v.samplesFilename;
    flag(keys::DefaultSettings, "Redraw while moving", v.redrawWhileMoving, s.RedrawWhileMoving);

    const TUndoLimits& overview = v.undo[size_t(TUndoPair::Overview)];
    const TUndoLimits& editing = v.undo[size_t(TUndoPair::GlyphEditing)];
    number(keys::InterfaceSettings, "UndoOptionOverviewMaxCount", overview.maxCount,
           s.UndoOptionOverviewMaxCount);
    number(keys::InterfaceSettings, "UndoOptionOverviewMaxSize", overview.maxSizeKb,
           s.UndoOptionOverviewMaxSize);
    number(keys::InterfaceSettings, "UndoOptionSimpleEditMaxCount", editing.maxCount,
           s.UndoOptionSimpleEditMaxCount);
    number(keys::InterfaceSettings, "UndoOptionSimpleEditMaxSize", editing.maxSizeKb,
           s.UndoOptionSimpleEditMaxSize);

    const char* const policyNames[6] = {"DeleteEmptyGlyphType",     "DeleteEmptyGlyphDepType",
                                        "DeleteSimpleGlyphType",    "DeleteSimpleGlyphDepType",
                                        "DeleteCompositeGlyphType", "DeleteCompositeGlyphDepType"};
    int32_t* const policies[6] = {&s.DeleteEmptyGlyphType,     &s.DeleteEmptyGlyphDepType,
                                  &s.DeleteSimpleGlyphType,    &s.DeleteSimpleGlyphDepType,
                                  &s.DeleteCompositeGlyphType, &s.DeleteCompositeGlyphDepType};
    // Each policy is written under EditorOptions as its combo index, and the matching running
    // setting is updated.
    for (size_t i = 0; i < 6; ++i)
        number(keys::EditorOptions, policyNames[i], v.deletePolicies[i], *policies[i]);
}

} // namespace options_model
