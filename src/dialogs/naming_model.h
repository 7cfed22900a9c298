#pragma once

#include "dialogs/name_fields.h"
#include "font/name.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

// The rows of the naming dialog and of its Advanced form.
inline constexpr int kNamingRows = 8;
inline constexpr int kAdvancedRows = 5;
using TNamingFields = std::array<TNameField, kNamingRows>;
using TAdvancedFields = std::array<TNameField, kAdvancedRows>;
TNamingFields NamingRows();
TAdvancedFields AdvancedRows();

// The naming dialog without its window: the platform/encoding pairs of the
// naming table, the languages of the selected pair, the eight names of the
// selected language, Copy/Paste, adding and deleting languages and the
// Advanced names. It edits a working copy of the table; Apply makes the
// changes one undoable step of the font.
class TNamingModel {
public:
    // The font's name table is copied; a font without one has no pairs.
    explicit TNamingModel(const qlr::TFTfont& font);

    const qlr::TFTname& Table() const { return table_; }
    bool HasPairs() const { return !pairs_.empty(); }

    // Platform list: one line per platform/encoding pair, in table order.
    std::vector<std::string> PairLines() const;
    int SelectedPair() const { return pair_; }
    // Language list of the selected pair (Windows names for platform 3,
    // decimal IDs otherwise).
    std::vector<std::string> LanguageLines() const;
    int SelectedLanguage() const { return language_; }
    TNameKey CurrentKey() const;

    // Selecting writes the rows back first; false (after a message naming the
    // row) leaves the selection as it was.
    bool SelectPair(int index);
    bool SelectLanguage(int index);

    // The rows of the selected language.
    const TNamingFields& Fields() const { return fields_; }
    const TNameField& Field(int row) const { return fields_[size_t(row)]; }
    // Check box click: writes back at once.
    bool SetChecked(int row, bool checked);
    // Typing: remembered; written back when the edit is left (WriteBack).
    void SetText(int row, const std::string& text);
    // Writes the changed rows to the working table; false after a message.
    bool WriteBack();

    // The selected pair's names are edited (Unicode, Windows or Macintosh
    // Roman); others are shown read-only, for the reason ReadOnlyReason gives.
    bool Editable() const;
    std::string ReadOnlyReason() const;

    bool CanAdd() const;
    bool CanDelete() const;
    bool CanAdvanced() const;
    bool CanCopy() const { return Editable(); }
    bool CanPaste() const { return copied_.has_value() && Editable(); }

    // The eight check states and texts, for Paste under another language.
    void Copy();
    bool Paste();

    // The language names "Add..." offers: those not yet lines of the list.
    std::vector<std::string> LanguagesToAdd() const;
    // Adds the eight names with empty texts under the language of that name
    // and selects the first pair and its first language again.
    bool AddLanguage(const std::string& languageName);
    // Removes names 0 to 7 of the selected language.
    bool DeleteLanguage();

    // Names 8 to 12 of the selected language, for the Advanced form.
    TAdvancedFields AdvancedFields() const;
    // The Advanced form's OK; false after a message, nothing written.
    bool ApplyAdvanced(TAdvancedFields& fields);

    // True when the working table differs from the font's.
    bool Changed(const qlr::TFTfont& font) const;
    // OK: writes back, then puts the working table into the font as the
    // undoable step "Names". False after a message when a row does not fit
    // (nothing applied); *changed tells whether the font changed.
    bool Apply(qlr::TFTfont& font, bool* changed = nullptr);

private:
    struct TPair {
        uint16_t PlatformID;
        uint16_t EncodingID;
    };
    struct TCopied {
        bool Checked;
        bool Placeholder;
        std::string Text;
    };

    void FillPairs();
    void FillLanguages();
    void FillFields();
    bool IsEnglishAmerican() const;

    bool hadTable_ = false;
    // The font holds the table only as read: there is nothing to edit.
    bool keptAsRead_ = false;
    qlr::TFTname table_;
    std::vector<TPair> pairs_;
    std::vector<uint16_t> languages_;
    int pair_ = -1;
    int language_ = -1;
    TNamingFields fields_;
    std::optional<std::array<TCopied, kNamingRows>> copied_;
};
