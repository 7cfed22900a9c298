#include "dialogs/name_fields.h"

#include "font/name.h"
#include "font/name_text.h"
#include "platform/user_messages.h"

namespace {

// The first character of the text that the encoding cannot store.
std::string FirstUnstorable(const TNameKey& key, const std::string& text) {
    for (char32_t cp : qlr::DecodeUtf8(text)) {
        std::string one;
        qlr::AppendUtf8(one, cp);
        if (!qlr::TFTname::CanEncodeText(key.PlatformID, key.EncodingID, one))
            return one;
    }
    return {};
}

bool Check(const TNameField& field, const TNameKey& key) {
    if (!field.Checked)
        return true;
    if (field.MaxLength > 0 && NameTextLength(field.Text) > field.MaxLength) {
        qlr::Messages().Warning("The " + std::string(field.Subject) + " may hold at most " +
                                std::to_string(field.MaxLength) + " characters.");
        return false;
    }
    if (!qlr::TFTname::CanEncodeText(key.PlatformID, key.EncodingID, field.Text)) {
        qlr::Messages().Warning("The " + std::string(field.Subject) + " cannot be stored for " +
                                qlr::PlatformEncodingName(key.PlatformID, key.EncodingID) +
                                ": it has no code for \"" + FirstUnstorable(key, field.Text) +
                                "\".");
        return false;
    }
    return true;
}

// Texts of encodings the forms do not edit are shown byte by byte.
std::string BytesAsText(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t b : bytes)
        qlr::AppendUtf8(text, b);
    return text;
}

} // namespace

bool IsEditableNameEncoding(uint16_t platformID, uint16_t encodingID) {
    return qlr::TFTname::CanEncodeText(platformID, encodingID, std::string());
}

void LoadNameField(TNameField& field, const qlr::TFTname& table, const TNameKey& key) {
    field.Present = false;
    field.Stored.clear();
    for (int i = 1; i <= table.GetRecordCount(); ++i) {
        const qlr::TNameRecord& r = table.Records()[size_t(i - 1)];
        if (r.PlatformID == key.PlatformID && r.EncodingID == key.EncodingID &&
            r.LanguageID == key.LanguageID && r.NameID == field.NameID) {
            field.Present = true;
            field.Stored = IsEditableNameEncoding(key.PlatformID, key.EncodingID)
                               ? table.GetRecord(i).Text
                               : BytesAsText(r.Bytes);
        }
    }
    field.Checked = field.Present;
    field.Placeholder = !field.Present;
    field.Text = field.Present ? field.Stored : std::string();
    field.Touched = false;
}

void CheckNameField(TNameField& field, bool checked) {
    if (field.Checked == checked)
        return;
    field.Checked = checked;
    if (checked && field.Placeholder) {
        field.Placeholder = false;
        field.Text.clear();
    }
    field.Touched = true;
}

void EditNameField(TNameField& field, const std::string& text) {
    if (!field.Placeholder && field.Text == text)
        return;
    field.Placeholder = false;
    field.Text = text;
    field.Touched = true;
}

size_t NameTextLength(const std::string& text) {
    return qlr::Utf8ToUtf16Be(text).size() / 2;
}

bool WriteNameFields(qlr::TFTname& table, const TNameKey& key, std::span<TNameField> fields) {
    bool any = false;
    for (const TNameField& field : fields) {
        if (!field.NeedsWrite())
            continue;
        if (!Check(field, key))
            return false;
        any = true;
    }
    if (any) {
        // Written to a copy first: the table changes only when every row fits.
        qlr::TFTname written = table;
        for (const TNameField& field : fields) {
            if (!field.NeedsWrite())
                continue;
            if (!field.Checked) {
                DeleteNameRecords(written, key, field.NameID);
                continue;
            }
            bool stored = false;
            {
                qlr::SilentMessages quiet;
                qlr::ScopedMessages scope(quiet);
                stored = written.SetRecord(
                    {key.PlatformID, key.EncodingID, key.LanguageID, field.NameID, field.Text});
            }
            if (!stored) {
                qlr::Messages().Warning("The naming table cannot hold the " +
                                        std::string(field.Subject) +
                                        ": its names would exceed the 64 KB that the TrueType "
                                        "format allows.");
                return false;
            }
        }
        table = std::move(written);
    }
    for (TNameField& field : fields)
        if (field.Touched)
            LoadNameField(field, table, key);
    return true;
}

void DeleteNameRecords(qlr::TFTname& table, const TNameKey& key, uint16_t nameID) {
    for (int i = table.GetRecordCount(); i >= 1; --i) {
        const qlr::TNameRecord& r = table.Records()[size_t(i - 1)];
        if (r.PlatformID == key.PlatformID && r.EncodingID == key.EncodingID &&
            r.LanguageID == key.LanguageID && r.NameID == nameID)
            table.DeleteRecord(i);
    }
}
