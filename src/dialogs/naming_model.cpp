/*
 * Keeps a working copy of the font's naming table and the rows shown for one platform, encoding
 * and language. FillPairs, FillLanguages and FillFields rebuild, in that order, the pair list, the
 * selected pair's languages and the rows for the key they select. Every switch of pair or language
 * first writes the pending rows and is refused when they do not fit. Apply copies the table into
 * the font as one table edit only when it differs. For Windows American English, the family,
 * subfamily and full name rows stay checked with their boxes disabled.
 */
#include "dialogs/naming_model.h"

#include "dialogs/locale_languages.h"
#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <algorithm>

namespace {

constexpr uint16_t kEnglishAmerican = 1033;

TNameField Row(uint16_t nameID, const char* caption, const char* subject, size_t maxLength) {
    TNameField f;
    f.NameID = nameID;
    f.Caption = caption;
    f.Subject = subject;
    f.MaxLength = maxLength;
    return f;
}

// The names American English must have: family, subfamily and full name.
bool IsMandatory(uint16_t nameID) {
    return nameID == 1 || nameID == 2 || nameID == 4;
}

} // namespace

// Row k carries name ID k, matching the loops over IDs below kNamingRows in AddLanguage and
// DeleteLanguage. Only the family name has a form limit, 31 UTF-16 units; 0 sets no limit of the
// form's own.
TNamingFields NamingRows() {
    return {
        Row(0, "Include copyright notice:", "copyright notice", 0),
        Row(1, "Include font family name:", "font family name", 31),
        Row(2, "Include font subfamily name:", "font subfamily name", 0),
        Row(3, "Include unique font identifier:", "unique font identifier", 0),
        Row(4, "Include full font name:", "full font name", 0),
        Row(5, "Include version string:", "version string", 0),
        Row(6, "Include postscript name:", "postscript name", 0),
        Row(7, "Include trademark:", "trademark", 0),
    };
}

TAdvancedFields AdvancedRows() {
    return {
        Row(8, "Include Font Vendor:", "font vendor", 1024),
        Row(9, "Include Font Designer:", "font designer", 1024),
        Row(10, "Include Description:", "description", 1024),
        Row(11, "Include Font Vendor Link:", "font vendor link", 1024),
        Row(12, "Include Font Designer Link:", "font designer link", 1024),
    };
}

// A font with only a kept, unparsed name table leaves table_ empty, so there are no pairs to show,
// and ReadOnlyReason says why.
TNamingModel::TNamingModel(const qlr::TFTfont& font) : fields_(NamingRows()) {
    hadTable_ = font.HasName && font.Name;
    keptAsRead_ = !hadTable_ && qlr::FindKeptTable(font, qlr::kTagName) >= 0;
    if (hadTable_)
        table_ = *font.Name;
    FillPairs();
    pair_ = pairs_.empty() ? -1 : 0;
    FillLanguages();
    FillFields();
}

void TNamingModel::FillPairs() {
    // Lines in the order the pairs first occur, so that a table read with its
    // records out of order still shows each pair once.
    pairs_.clear();
    for (const qlr::TNameRecord& r : table_.Records()) {
        const bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const TPair& p) {
            return p.PlatformID == r.PlatformID && p.EncodingID == r.EncodingID;
        });
        if (!known)
            pairs_.push_back({r.PlatformID, r.EncodingID});
    }
}

void TNamingModel::FillLanguages() {
    languages_.clear();
    if (pair_ >= 0) {
        const TPair& p = pairs_[size_t(pair_)];
        for (const qlr::TNameRecord& r : table_.Records())
            if (r.PlatformID == p.PlatformID && r.EncodingID == p.EncodingID &&
                std::find(languages_.begin(), languages_.end(), r.LanguageID) == languages_.end())
                languages_.push_back(r.LanguageID);
    }
    language_ = languages_.empty() ? -1 : 0;
}

// Boxes are enabled only when the encoding is editable and a language is selected.
void TNamingModel::FillFields() {
    const TNameKey key = CurrentKey();
    const bool editable = Editable();
    const bool english = IsEnglishAmerican();
    for (TNameField& f : fields_) {
        LoadNameField(f, table_, key);
        f.BoxEnabled = editable && language_ >= 0;
        if (english && IsMandatory(f.NameID)) {
            // Shown checked and fixed; a missing one starts as an empty text
            // and is written only when the user types it.
            if (!f.Checked) {
                f.Checked = true;
                f.Placeholder = false;
                f.Text.clear();
            }
            f.BoxEnabled = false;
        }
    }
}

bool TNamingModel::IsEnglishAmerican() const {
    const TNameKey key = CurrentKey();
    return language_ >= 0 && key.PlatformID == 3 && key.LanguageID == kEnglishAmerican;
}

std::vector<std::string> TNamingModel::PairLines() const {
    std::vector<std::string> lines;
    for (const TPair& p : pairs_)
        lines.push_back(qlr::PlatformEncodingName(p.PlatformID, p.EncodingID));
    return lines;
}

// Windows languages show as locale names and others as raw numbers; LanguagesToAdd compares these
// lines with locale names.
std::vector<std::string> TNamingModel::LanguageLines() const {
    std::vector<std::string> lines;
    const bool windows = CurrentKey().PlatformID == 3;
    for (uint16_t id : languages_)
        lines.push_back(windows ? LocaleLanguageName(id) : std::to_string(id));
    return lines;
}

// Unselected parts stay 0. With no pair the table has no records, since each record adds its pair,
// so a zero key finds nothing.
TNameKey TNamingModel::CurrentKey() const {
    TNameKey key;
    if (pair_ >= 0) {
        key.PlatformID = pairs_[size_t(pair_)].PlatformID;
        key.EncodingID = pairs_[size_t(pair_)].EncodingID;
    }
    if (language_ >= 0)
        key.LanguageID = languages_[size_t(language_)];
    return key;
}

// An index out of range or already current changes nothing and reports whether it is current:
// reselecting pair 0 gives true, and index 5 of 3 pairs gives false. A failed write keeps the old
// pair.
bool TNamingModel::SelectPair(int index) {
    if (index < 0 || index >= int(pairs_.size()) || index == pair_)
        return index == pair_;
    if (!WriteBack())
        return false;
    pair_ = index;
    FillLanguages();
    FillFields();
    return true;
}

bool TNamingModel::SelectLanguage(int index) {
    if (index < 0 || index >= int(languages_.size()) || index == language_)
        return index == language_;
    if (!WriteBack())
        return false;
    language_ = index;
    FillFields();
    return true;
}

// If the write fails, the row stays checked and touched, so a later write tries again.
bool TNamingModel::SetChecked(int row, bool checked) {
    TNameField& f = fields_[size_t(row)];
    if (!f.BoxEnabled)
        return false;
    CheckNameField(f, checked);
    return WriteBack();
}

void TNamingModel::SetText(int row, const std::string& text) {
    TNameField& f = fields_[size_t(row)];
    // Only an enabled edit takes text: an unchecked row's edit is disabled.
    if (Editable() && f.Checked)
        EditNameField(f, text);
}

// Read-only encodings and an unselected language have nothing to write and count as success.
bool TNamingModel::WriteBack() {
    if (!Editable() || language_ < 0)
        return true;
    if (!WriteNameFields(table_, CurrentKey(), fields_))
        return false;
    // Rows written are read again; the fixed American English rows stay fixed.
    if (IsEnglishAmerican())
        for (TNameField& f : fields_)
            if (IsMandatory(f.NameID)) {
                if (!f.Checked) {
                    f.Checked = true;
                    f.Placeholder = false;
                    f.Text.clear();
                }
                f.BoxEnabled = false;
            }
    return true;
}

bool TNamingModel::Editable() const {
    if (pair_ < 0)
        return false;
    const TPair& p = pairs_[size_t(pair_)];
    return IsEditableNameEncoding(p.PlatformID, p.EncodingID);
}

std::string TNamingModel::ReadOnlyReason() const {
    if (keptAsRead_)
        return "The font's naming table (name) could not be read and is kept unchanged: it is not "
               "edited here.";
    if (pair_ < 0 || Editable())
        return {};
    const TPair& p = pairs_[size_t(pair_)];
    return "Names of " + qlr::PlatformEncodingName(p.PlatformID, p.EncodingID) +
           " are kept as read: their encoding is not edited here.";
}

bool TNamingModel::CanAdd() const {
    return Editable() && CurrentKey().PlatformID == 3;
}

// On Windows with 1033 and 1036 listed, 1036 can be deleted and 1033 cannot; a pair listing only
// 1036 keeps it.
bool TNamingModel::CanDelete() const {
    return Editable() && language_ >= 0 && !IsEnglishAmerican() && languages_.size() != 1;
}

bool TNamingModel::CanAdvanced() const {
    return Editable() && IsEnglishAmerican();
}

// Snapshots the check state, placeholder and text of every row, written or not.
void TNamingModel::Copy() {
    if (!CanCopy())
        return;
    std::array<TCopied, kNamingRows> copied;
    for (size_t k = 0; k < fields_.size(); ++k)
        copied[k] = {fields_[k].Checked, fields_[k].Placeholder, fields_[k].Text};
    copied_ = copied;
}

// An enabled box takes the copied row, but a copied checked row never brings the placeholder; a
// fixed row stays checked and takes only a copied text. For example, a copied unchecked
// placeholder turns an enabled checked row into a placeholder, which the write then removes from
// the table, and it leaves a fixed row as it was.
bool TNamingModel::Paste() {
    if (!CanPaste())
        return false;
    for (size_t k = 0; k < fields_.size(); ++k) {
        const TCopied& c = (*copied_)[k];
        TNameField& f = fields_[k];
        const bool checked = f.Checked;
        const bool placeholder = f.Placeholder;
        const std::string text = f.Text;
        if (f.BoxEnabled) {
            f.Checked = c.Checked;
            f.Placeholder = c.Placeholder && !c.Checked;
            f.Text = f.Placeholder ? std::string() : c.Text;
        } else if (!c.Placeholder) {
            // A fixed row takes the text, but never the placeholder of a row
            // that had no name.
            f.Placeholder = false;
            f.Text = c.Text;
        }
        // A row is marked touched only when pasting changed it, so an identical paste writes
        // nothing.
        if (f.Checked != checked || f.Placeholder != placeholder || f.Text != text)
            f.Touched = true;
    }
    return WriteBack();
}

std::vector<std::string> TNamingModel::LanguagesToAdd() const {
    std::vector<std::string> names;
    if (!CanAdd())
        return names;
    const std::vector<std::string> lines = LanguageLines();
    for (const TheLocaleLanguageRecord& row : LocaleLanguages)
        if (std::find(lines.begin(), lines.end(), row.Name) == lines.end())
            names.push_back(row.Name);
    return names;
}

// Only a name that LanguagesToAdd still offers, with a nonzero ID, is added.
bool TNamingModel::AddLanguage(const std::string& languageName) {
    const uint16_t lcid = LocaleLanguageID(languageName);
    const std::vector<std::string> offered = LanguagesToAdd();
    if (lcid == 0 || std::find(offered.begin(), offered.end(), languageName) == offered.end())
        return false;
    if (!WriteBack())
        return false;
    // Empty records for each row's name ID go to a copy, so the table changes only when all of
    // them fit; the single warning is raised after the silent block closes.
    const TNameKey key = CurrentKey();
    qlr::TFTname written = table_;
    bool stored = true;
    {
        qlr::SilentMessages quiet;
        qlr::ScopedMessages scope(quiet);
        for (uint16_t id = 0; id < kNamingRows && stored; ++id)
            stored = written.SetRecord({key.PlatformID, key.EncodingID, lcid, id, std::string()});
    }
    if (!stored) {
        qlr::Messages().Warning("The naming table cannot hold another language: its names would "
                                "exceed the 64 KB that the TrueType format allows.");
        return false;
    }
    table_ = std::move(written);
    FillPairs();
    pair_ = pairs_.empty() ? -1 : 0;
    FillLanguages();
    FillFields();
    return true;
}

// Pending rows are not written first: the records with the key and each row's name ID are removed,
// and the rows are refilled from what remains.
bool TNamingModel::DeleteLanguage() {
    if (!CanDelete())
        return false;
    const TNameKey key = CurrentKey();
    for (uint16_t id = 0; id < kNamingRows; ++id)
        DeleteNameRecords(table_, key, id);
    FillPairs();
    if (pair_ >= int(pairs_.size()))
        pair_ = pairs_.empty() ? -1 : 0;
    FillLanguages();
    FillFields();
    return true;
}

// Each call builds fresh rows and loads them from the working table for the current key.
TAdvancedFields TNamingModel::AdvancedFields() const {
    TAdvancedFields fields = AdvancedRows();
    for (TNameField& f : fields)
        LoadNameField(f, table_, CurrentKey());
    return fields;
}

// Writes to the working table only, under the same checks as the main rows; the font changes only
// in Apply.
bool TNamingModel::ApplyAdvanced(TAdvancedFields& fields) {
    if (!CanAdvanced())
        return false;
    return WriteNameFields(table_, CurrentKey(), fields);
}

// When the font has no table, only a working table with records counts as a change, so a kept
// unparsed table is never replaced.
bool TNamingModel::Changed(const qlr::TFTfont& font) const {
    const bool has = font.HasName && font.Name;
    if (has != hadTable_)
        return true;
    if (!has)
        return !table_.Records().empty();
    return font.Name->Format != table_.Format || font.Name->Records() != table_.Records();
}

// Pending rows are written first; a failure returns false and leaves the font untouched. Otherwise
// the result is true, and *changed reports whether the one table edit committed, staying false
// when nothing differed.
bool TNamingModel::Apply(qlr::TFTfont& font, bool* changed) {
    if (changed)
        *changed = false;
    if (!WriteBack())
        return false;
    if (!Changed(font))
        return true;
    qlr::TTableEdit edit(font, {qlr::kTagName});
    if (font.Name)
        *font.Name = table_;
    else
        font.Name = std::make_unique<qlr::TFTname>(table_);
    font.HasName = true;
    const bool committed = edit.Commit("Names");
    if (changed)
        *changed = committed;
    return true;
}
