/*
 * Keeps the naming table as records holding their stored bytes, converting to and from UTF-8 only
 * when a record's text is read or set. Loading checks every offset and length and charges the
 * copies to a decode budget. It then lays the strings out again with ComputeLayout to be sure the
 * table could be saved. Each editing operation changes Records_ first, asks Fits, and undoes the
 * change when the layout would overflow the 16-bit offsets. SaveToBuffer builds the same layout
 * and can rely on that. New records are inserted at their place in the order of their four IDs.
 */
#include "font/name.h"

#include "font/byte_order.h"
#include "font/decode_budget.h"
#include "font/name_text.h"
#include "platform/user_messages.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace qlr {

namespace {

// The Unicode and Windows platforms store UTF-16, which starts at an even offset.
bool IsUtf16Platform(uint16_t platformID) {
    // Platform 0 is Unicode and 3 is Windows. Every other platform takes the Mac Roman or
    // byte-for-byte path in DecodeText and EncodeText.
    return platformID == 0 || platformID == 3;
}

// A tuple of references compared member by member: platform, then encoding, language and name ID.
// This is the order SetRecord and ChangeEncoding insert by.
auto Key(const TNameRecord& r) {
    return std::tie(r.PlatformID, r.EncodingID, r.LanguageID, r.NameID);
}

// Copies length bytes from storage + offset; all three are 16-bit, so the sum cannot wrap a
// size_t. For example, storage 42, offset 10 and length 8 need a table of at least 60 bytes.
// Otherwise nothing is copied and the load fails.
bool ReadString(std::span<const uint8_t> table, size_t storage, uint16_t offset, uint16_t length,
                std::vector<uint8_t>& out) {
    const size_t start = storage + offset;
    if (start > table.size() || length > table.size() - start)
        return false;
    out.assign(table.begin() + ptrdiff_t(start), table.begin() + ptrdiff_t(start + length));
    return true;
}

const char* const kTooLarge =
    "The naming table cannot hold this text: its names would exceed the 64 KB that the "
    "TrueType format allows.";

} // namespace

// Platforms 0 and 3 decode as UTF-16BE and Macintosh encoding 0 as Mac OS Roman. Any other pair is
// copied byte for byte into the string.
std::string TFTname::DecodeText(uint16_t platformID, uint16_t encodingID,
                                std::span<const uint8_t> bytes) {
    if (IsUtf16Platform(platformID))
        return Utf16BeToUtf8(bytes);
    if (platformID == 1 && encodingID == 0)
        return MacRomanToUtf8(bytes);
    return std::string(bytes.begin(), bytes.end());
}

// The inverse of DecodeText, with the same three cases. In the byte-for-byte case the UTF-8 text
// is stored unchanged, which is why CanEncodeText answers false there.
std::vector<uint8_t> TFTname::EncodeText(uint16_t platformID, uint16_t encodingID,
                                         const std::string& text) {
    if (IsUtf16Platform(platformID))
        return Utf8ToUtf16Be(text);
    if (platformID == 1 && encodingID == 0)
        return Utf8ToMacRoman(text);
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool TFTname::CanEncodeText(uint16_t platformID, uint16_t encodingID, const std::string& text) {
    if (IsUtf16Platform(platformID))
        return true;
    if (platformID == 1 && encodingID == 0)
        return FitsMacRoman(text);
    return false;
}

bool TFTname::LoadFromBuffer(std::span<const uint8_t> table) {
    // A budget built from the table's own size. The reason for a refusal is dropped by this
    // overload.
    TDecodeBudget budget(table.size());
    std::string why;
    return LoadFromBuffer(table, budget, why);
}

bool TFTname::LoadFromBuffer(std::span<const uint8_t> table, TDecodeBudget& budget,
                             std::string& why) {
    BinaryReader r(table);
    const uint16_t format = r.U16();
    const uint16_t count = r.U16();
    const uint16_t storage = r.U16();
    // Only formats 0 and 1 are accepted. The 12 × count bytes of records must follow the six-byte
    // header so that the peek below and the record loop stay inside the table.
    if (r.failed() || format > 1 || !r.Need(12 * size_t(count)))
        return false;
    // Records may point into the same strings; every one is copied, so the
    // copies are charged before any is made.
    uint64_t copied = 0;
    // Peeks at each record's length field, byte 8 of its 12 (the fifth of six 16-bit fields),
    // without moving the reader.
    for (size_t k = 0; k < count; ++k)
        copied += sizeof(TNameRecord) + ReadU16(r.data() + r.pos() + 12 * k + 8);
    if (!budget.Charge(copied)) {
        // copied >> 20 counts whole megabytes, so a cost under 1 MB reports 0.
        why = "its records copy " + std::to_string(copied >> 20) +
              " MB of text out of a table of " + std::to_string(table.size()) + " bytes.";
        return false;
    }
    std::vector<TNameRecord> records(count);
    for (TNameRecord& rec : records) {
        rec.PlatformID = r.U16();
        rec.EncodingID = r.U16();
        rec.LanguageID = r.U16();
        rec.NameID = r.U16();
        const uint16_t length = r.U16();
        const uint16_t offset = r.U16();
        // One bad offset or length refuses the whole table; nothing has been assigned to the
        // object yet.
        if (!ReadString(table, storage, offset, length, rec.Bytes))
            return false;
    }
    std::vector<std::vector<uint8_t>> langTags;
    if (format == 1) {
        // The tag count follows the last record. Each tag is a 4-byte length and offset pair,
        // resolved against the same storage as the record strings.
        const uint16_t tagCount = r.U16();
        if (r.failed() || !r.Need(4 * size_t(tagCount)))
            return false;
        langTags.resize(tagCount);
        for (auto& tag : langTags) {
            const uint16_t length = r.U16();
            const uint16_t offset = r.U16();
            if (!ReadString(table, storage, offset, length, tag))
                return false;
        }
    }
    if (r.failed())
        return false;
    // Committed only here, so a refusal above leaves the previous contents untouched.
    Format = format;
    Records_ = std::move(records);
    LangTags_ = std::move(langTags);
    // A table the model could not write back stays as read, rather than be
    // lost at the next save.
    if (!Fits(Records_)) {
        why = "its strings overlap in a way that cannot be written back within the 64 KB the "
              "format allows.";
        Records_.clear();
        LangTags_.clear();
        return false;
    }
    return true;
}

uint16_t TFTname::StringOffset() const {
    // Example: format 0 with 3 records gives 6 + 36 = 42, and format 1 with 2 tags adds 2 + 8 for
    // 52. The clamp only affects sizes that ComputeLayout already rejects.
    size_t offset = 6 + 12 * Records_.size();
    if (Format == 1)
        offset += 2 + 4 * LangTags_.size();
    return uint16_t(std::min<size_t>(offset, 0xFFFF));
}

bool TFTname::ComputeLayout(const std::vector<TNameRecord>& records, Layout& layout) const {
    // Computed from the records passed in rather than Records_, so a trial list can be tested
    // before it is adopted.
    size_t header = 6 + 12 * records.size();
    if (Format == 1)
        header += 2 + 4 * LangTags_.size();
    if (records.size() > 0xFFFF || LangTags_.size() > 0xFFFF || header > 0xFFFF)
        return false;
    // Equal strings share one copy, so a table whose records shared their
    // strings in the file does not grow past its offsets when written.
    std::map<std::span<const uint8_t>, size_t,
             decltype([](std::span<const uint8_t> a, std::span<const uint8_t> b) {
                 return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
             })>
        placed;
    size_t pos = 0;
    bool fits = true;
    // Reuses an earlier copy of equal bytes unless a UTF-16 string would land at an odd offset;
    // new strings are appended, UTF-16 ones after padding to even. Example: a 3-byte Mac string at
    // 0 leaves pos at 3, and a 4-byte UTF-16 string is padded to 4 and ends at 8. An equal UTF-16
    // string then reuses offset 4. An empty string takes the current pos with length 0 and adds
    // nothing.
    auto place = [&](std::span<const uint8_t> bytes, bool utf16) {
        Placement p;
        size_t at = pos;
        if (!bytes.empty()) {
            const auto it = placed.find(bytes);
            if (it != placed.end() && (!utf16 || it->second % 2 == 0)) {
                at = it->second;
            } else {
                if (utf16 && pos % 2 == 1)
                    ++pos;
                at = pos;
                pos += bytes.size();
                // Replaces an odd-offset entry with this even one, so later UTF-16 copies of these
                // bytes can share it. The key is a span into the record's own bytes, which live
                // for the whole call.
                placed[bytes] = at;
            }
        }
        // Only the start offset and the length must fit 16 bits; a string may end past 0xFFFF in
        // the storage.
        if (at > 0xFFFF || bytes.size() > 0xFFFF)
            fits = false;
        p.offset = uint16_t(at);
        p.length = uint16_t(bytes.size());
        return p;
    };
    layout.records.clear();
    layout.langTags.clear();
    for (const TNameRecord& rec : records)
        layout.records.push_back(place(rec.Bytes, IsUtf16Platform(rec.PlatformID)));
    for (const auto& tag : LangTags_)
        layout.langTags.push_back(place(tag, true));
    layout.storageSize = pos;
    return fits;
}

bool TFTname::Fits(const std::vector<TNameRecord>& records) const {
    Layout layout;
    return ComputeLayout(records, layout);
}

std::vector<uint8_t> TFTname::SaveToBuffer() const {
    Layout layout;
    if (!ComputeLayout(Records_, layout))
        return {}; // the font's save says so; loading and editing keep it from happening

    // Layout offsets are relative to this start. ComputeLayout has refused any header over 0xFFFF,
    // so the clamp in StringOffset never applies here.
    const size_t storage = StringOffset();
    BinaryWriter w(storage + layout.storageSize);
    w.U16(Format);
    w.U16(uint16_t(Records_.size()));
    w.U16(uint16_t(storage));
    for (size_t k = 0; k < Records_.size(); ++k) {
        const TNameRecord& rec = Records_[k];
        w.U16(rec.PlatformID);
        w.U16(rec.EncodingID);
        w.U16(rec.LanguageID);
        w.U16(rec.NameID);
        w.U16(layout.records[k].length);
        w.U16(layout.records[k].offset);
    }
    if (Format == 1) {
        w.U16(uint16_t(LangTags_.size()));
        for (const Placement& p : layout.langTags) {
            w.U16(p.length);
            w.U16(p.offset);
        }
    }
    // Zero-fills the storage so the padding before even UTF-16 offsets is written as zeros. The
    // copies below then fill their places, with shared strings written more than once with the
    // same bytes.
    w.Zeros(layout.storageSize);
    auto& buf = w.buffer();
    auto copy = [&](const std::vector<uint8_t>& bytes, const Placement& p) {
        std::copy(bytes.begin(), bytes.end(), buf.begin() + ptrdiff_t(storage + p.offset));
    };
    for (size_t k = 0; k < Records_.size(); ++k)
        copy(Records_[k].Bytes, layout.records[k]);
    for (size_t k = 0; k < LangTags_.size(); ++k)
        copy(LangTags_[k], layout.langTags[k]);
    return w.Take();
}

TOneRec TFTname::GetRecord(int index) const {
    TOneRec out;
    // The index is 1-based, unlike GetLangTag.
    if (index < 1 || index > GetRecordCount()) {
        out.Text = "no such name record";
        return out;
    }
    const TNameRecord& rec = Records_[size_t(index - 1)];
    out.PlatformID = rec.PlatformID;
    out.EncodingID = rec.EncodingID;
    out.LanguageID = rec.LanguageID;
    out.NameID = rec.NameID;
    out.Text = DecodeText(rec.PlatformID, rec.EncodingID, rec.Bytes);
    return out;
}

bool TFTname::SetRecord(const TOneRec& record) {
    TNameRecord rec{record.PlatformID, record.EncodingID, record.LanguageID, record.NameID,
                    EncodeText(record.PlatformID, record.EncodingID, record.Text)};
    // Only the first record with all four IDs equal is updated.
    const auto same = std::find_if(Records_.begin(), Records_.end(),
                                   [&](const TNameRecord& r) { return Key(r) == Key(rec); });
    if (same != Records_.end()) {
        // Identical bytes need no layout check.
        if (same->Bytes == rec.Bytes)
            return true;
        // Swapping puts the new bytes in place and keeps the old ones in rec, so the second swap
        // restores them when the layout would not fit.
        std::swap(same->Bytes, rec.Bytes);
        if (Fits(Records_))
            return true;
        std::swap(same->Bytes, rec.Bytes);
    } else {
        // Inserted before the first record with a greater key, so after every smaller one. For
        // example, (3, 1, 0x409, 4) goes ahead of (3, 1, 0x409, 5).
        const auto after = std::find_if(Records_.begin(), Records_.end(),
                                        [&](const TNameRecord& r) { return Key(rec) < Key(r); });
        const auto inserted = Records_.insert(after, std::move(rec));
        if (Fits(Records_))
            return true;
        // The vector is not touched between the insert and this erase, so inserted still points at
        // the new record.
        Records_.erase(inserted);
    }
    Messages().Warning(kTooLarge);
    return false;
}

void TFTname::DeleteRecord(int index) {
    if (index < 1 || index > GetRecordCount())
        return;
    Records_.erase(Records_.begin() + (index - 1));
}

bool TFTname::GetMicrosoftName(uint16_t nameID, uint16_t languageID, std::string& text) const {
    // Walks backwards so that, among several matches, the one latest in the list wins. The
    // encoding is not part of the match.
    for (auto it = Records_.rbegin(); it != Records_.rend(); ++it) {
        if (it->PlatformID == 3 && it->LanguageID == languageID && it->NameID == nameID) {
            text = DecodeText(it->PlatformID, it->EncodingID, it->Bytes);
            return true;
        }
    }
    return false;
}

bool TFTname::SetMicrosoftName(uint16_t nameID, uint16_t languageID, const std::string& text) {
    std::vector<std::pair<size_t, std::vector<uint8_t>>> previous;
    for (size_t k = 0; k < Records_.size(); ++k) {
        TNameRecord& rec = Records_[k];
        // Each match is encoded with its own encoding ID, and its old bytes are kept with its
        // index for the rollback below.
        if (rec.PlatformID == 3 && rec.LanguageID == languageID && rec.NameID == nameID) {
            previous.emplace_back(k, std::move(rec.Bytes));
            rec.Bytes = EncodeText(rec.PlatformID, rec.EncodingID, text);
        }
    }
    // When nothing matched, nothing changed and the check only confirms the current table.
    if (Fits(Records_))
        return true;
    for (auto& [k, bytes] : previous)
        Records_[k].Bytes = std::move(bytes);
    Messages().Warning(kTooLarge);
    return false;
}

bool TFTname::ChangeEncoding(uint16_t platformID, uint16_t fromEncoding, uint16_t toEncoding) {
    const auto of = [platformID](uint16_t encoding) {
        return [platformID, encoding](const TNameRecord& r) {
            return r.PlatformID == platformID && r.EncodingID == encoding;
        };
    };
    // Refused when the target pair already has records, so the moved records cannot meet existing
    // ones with the same platform and encoding.
    if (fromEncoding == toEncoding || std::any_of(Records_.begin(), Records_.end(), of(toEncoding)))
        return false;
    std::vector<TNameRecord> moved;
    for (auto it = Records_.begin(); it != Records_.end();) {
        if (of(fromEncoding)(*it)) {
            moved.push_back(std::move(*it));
            it = Records_.erase(it);
        } else {
            ++it;
        }
    }
    // Bytes are kept as stored, not re-encoded. Each record is reinserted by key, so the moved
    // group lands where (platformID, toEncoding) sorts.
    for (TNameRecord& rec : moved) {
        rec.EncodingID = toEncoding;
        const auto after = std::find_if(Records_.begin(), Records_.end(),
                                        [&](const TNameRecord& r) { return Key(rec) < Key(r); });
        Records_.insert(after, std::move(rec));
    }
    return true;
}

std::string TFTname::GetLangTag(int index) const {
    if (index < 0 || index >= GetLangTagCount())
        return {};
    // Tags are always decoded as UTF-16BE, whatever the records' platforms.
    return Utf16BeToUtf8(LangTags_[size_t(index)]);
}

} // namespace qlr
