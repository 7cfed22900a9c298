#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace qlr {
class TFTname;
}

// The platform, encoding and language whose names a naming form edits.
struct TNameKey {
    uint16_t PlatformID = 0;
    uint16_t EncodingID = 0;
    uint16_t LanguageID = 0;

    friend bool operator==(const TNameKey&, const TNameKey&) = default;
};

// What an unchecked row's edit shows when the name is not in the table.
inline constexpr const char* kNotIncluded = "not included.";

// One "Include ...:" row of the naming forms: a check box over an edit. The
// row remembers the record as read, so only what the user changed is written
// and every other record keeps its bytes.
struct TNameField {
    uint16_t NameID = 0;
    const char* Caption = "";
    // The name as messages call it ("font family name").
    const char* Subject = "";
    // UTF-16 units a new text may hold; 0 is no limit of the form's own.
    size_t MaxLength = 0;

    // The record of the working table.
    bool Present = false;
    std::string Stored;

    // What the row shows. A row without text of its own shows kNotIncluded.
    bool Checked = false;
    bool Placeholder = true;
    std::string Text;
    bool BoxEnabled = true;
    // Changed by the user since the row was filled.
    bool Touched = false;

    std::string Shown() const { return Placeholder ? std::string(kNotIncluded) : Text; }
    // The table must change: a record to add, change or remove.
    bool NeedsWrite() const {
        return Touched && (Checked != Present || (Checked && Text != Stored));
    }
};

// Names of the Unicode and Windows platforms and of Macintosh Roman are
// edited; others (other Macintosh encodings, ISO, custom platforms) are shown
// read-only and keep their bytes.
bool IsEditableNameEncoding(uint16_t platformID, uint16_t encodingID);

// Fills the row from the record (key, row's name ID) of the table.
void LoadNameField(TNameField& field, const qlr::TFTname& table, const TNameKey& key);
// The user checks or unchecks the box; a box checked over the placeholder
// starts an empty text.
void CheckNameField(TNameField& field, bool checked);
// The user types into the edit.
void EditNameField(TNameField& field, const std::string& text);

// The length of a text as the edits count it (UTF-16 units).
size_t NameTextLength(const std::string& text);

// Checks every row that needs writing and, when all fit, writes them to the
// table (a checked row stores its text, an unchecked one removes the record)
// and fills them again. Otherwise names the first row that does not fit in a
// message and changes nothing.
bool WriteNameFields(qlr::TFTname& table, const TNameKey& key, std::span<TNameField> fields);

// Removes every record with the four IDs.
void DeleteNameRecords(qlr::TFTname& table, const TNameKey& key, uint16_t nameID);
