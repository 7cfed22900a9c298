/*
 * Copies the font's naming and cmap tables into optional working copies and keeps a list of the
 * distinct platform/encoding pairs found in the naming records. Add and Change build new copies
 * and swap them in only after every step succeeds, while Delete edits the copies in place. All
 * three then rebuild the pairs with Fill. Apply compares the copies with the font and, if they
 * differ, writes them back under a TTableEdit that is committed as "Platforms". When a table could
 * not be read but is kept in the font, readOnlyReason_ is set and the Can checks block every edit.
 */
#include "dialogs/platform_model.h"

#include "font/font.h"
#include "font/layout_tables.h"
#include "font/table_edit.h"
#include "font/table_tags.h"
#include "platform/user_messages.h"

#include <algorithm>

namespace {

constexpr const char* kNoUsableName =
    "The font will have no usable name: this platform holds its last family name.";

} // namespace

TPlatformModel::TPlatformModel(const qlr::TFTfont& font) {
    // A table counts only when it is flagged present and its object exists.
    hadName_ = font.HasName && font.Name;
    hadCmap_ = font.HasCmap && font.Cmap;
    if (hadName_)
        name_ = *font.Name;
    if (hadCmap_)
        cmap_ = *font.Cmap;
    const char* kept = nullptr;
    // The name table is checked before cmap, so a font with both tables unreadable gets the name
    // message.
    if (!hadName_ && qlr::FindKeptTable(font, qlr::kTagName) >= 0)
        kept = "naming table (name)";
    else if (!hadCmap_ && qlr::FindKeptTable(font, qlr::kTagCmap) >= 0)
        kept = "character mapping table (cmap)";
    if (kept)
        readOnlyReason_ = std::string("The font's ") + kept +
                          " could not be read and is kept unchanged: platforms cannot be added, "
                          "deleted or changed.";
    Fill();
}

void TPlatformModel::Fill() {
    pairs_.clear();
    // Pairs come only from naming records, in first-seen order. Records that differ only by
    // language collapse into one pair, and a cmap subtable with no naming record is never listed.
    if (name_)
        for (const qlr::TNameRecord& r : name_->Records()) {
            const bool known = std::any_of(pairs_.begin(), pairs_.end(), [&](const TPair& p) {
                return p.PlatformID == r.PlatformID && p.EncodingID == r.EncodingID;
            });
            if (!known)
                pairs_.push_back({r.PlatformID, r.EncodingID});
        }
    // Every refill selects the first pair, so after a Delete row 0 is selected.
    selected_ = pairs_.empty() ? -1 : 0;
}

std::vector<std::string> TPlatformModel::Lines() const {
    std::vector<std::string> lines;
    for (const TPair& p : pairs_)
        lines.push_back(qlr::PlatformEncodingName(p.PlatformID, p.EncodingID));
    return lines;
}

void TPlatformModel::Select(int index) {
    if (index >= 0 && index < int(pairs_.size()))
        selected_ = index;
}

bool TPlatformModel::CanChange() const {
    if (selected_ < 0 || !readOnlyReason_.empty())
        return false;
    const TPair& p = pairs_[size_t(selected_)];
    // Only (3, 0) and (3, 1) can be changed.
    return p.PlatformID == 3 && (p.EncodingID == 0 || p.EncodingID == 1);
}

std::vector<std::string> TPlatformModel::AddCandidates() const {
    std::vector<std::string> names;
    const std::vector<std::string> lines = Lines();
    // A catalogue row is offered only when no pair uses its platform ID and its name is not listed
    // yet. For example, with (3, 1) present, no Microsoft row is offered.
    for (const qlr::ThePlatformRecord& row : qlr::PlatformRecords) {
        const bool platformUsed = std::any_of(pairs_.begin(), pairs_.end(), [&](const TPair& p) {
            return p.PlatformID == row.PlatformID;
        });
        if (!platformUsed && std::find(lines.begin(), lines.end(), row.Name) == lines.end())
            names.push_back(row.Name);
    }
    return names;
}

bool TPlatformModel::Add(const std::string& rowName) {
    if (!CanAdd())
        return false;
    const std::vector<std::string> offered = AddCandidates();
    // Offered names come from PlatformRecords, so after this check find_if below always finds the
    // row.
    if (std::find(offered.begin(), offered.end(), rowName) == offered.end())
        return false;
    const auto row =
        std::find_if(qlr::PlatformRecords.begin(), qlr::PlatformRecords.end(),
                     [&](const qlr::ThePlatformRecord& r) { return rowName == r.Name; });
    const auto p = uint16_t(row->PlatformID);
    const auto e = uint16_t(row->EncodingID);
    qlr::TFTcmap cmap = cmap_ ? *cmap_ : qlr::TFTcmap();
    // An existing subtable for the pair is kept as it is; otherwise an empty format 4 subtable is
    // added.
    if (cmap.FindEncoding(p, e) == 0 && !cmap.AddEncoding(p, e, 4, 0)) {
        qlr::Messages().Warning("The mapping table cannot take another subtable.");
        return false;
    }
    qlr::TFTname name = name_ ? *name_ : qlr::TFTname();
    // Microsoft records get language 1033, US English; others get 0.
    if (!name.SetRecord({p, e, uint16_t(p == 3 ? 1033 : 0), 2, std::string()}))
        return false; // SetRecord said why
    // Both copies are replaced only after both steps succeed, so a refusal leaves the working
    // tables unchanged.
    cmap_ = std::move(cmap);
    name_ = std::move(name);
    Fill();
    return true;
}

// Family names are name ID 1. The result is true when this pair has one and no other pair does.
bool TPlatformModel::HoldsLastFamilyName(const TPair& pair) const {
    bool here = false;
    bool elsewhere = false;
    // name_ is set here: the only caller is Delete after CanDelete, and a selected pair exists
    // only when name_ has records.
    for (const qlr::TNameRecord& r : name_->Records()) {
        if (r.NameID != 1)
            continue;
        if (r.PlatformID == pair.PlatformID && r.EncodingID == pair.EncodingID)
            here = true;
        else
            elsewhere = true;
    }
    return here && !elsewhere;
}

bool TPlatformModel::Delete(bool askFirst) {
    if (!CanDelete())
        return false;
    const TPair pair = pairs_[size_t(selected_)];
    const bool lastFamily = HoldsLastFamilyName(pair);
    // The button path always asks once, adding the warning when needed. The key path asks only
    // when the last family name would go.
    if (askFirst) {
        std::string question = "Delete Platform-specific coding?";
        if (lastFamily)
            question += std::string("\n\n") + kNoUsableName;
        if (!qlr::Messages().Confirm(qlr::MessageIcon::Confirmation, question,
                                     qlr::MessageButtons::YesNo))
            return false;
    } else if (lastFamily &&
               !qlr::Messages().Confirm(qlr::MessageIcon::Confirmation,
                                        std::string(kNoUsableName) + "\n\nDelete it anyway?",
                                        qlr::MessageButtons::YesNo)) {
        return false;
    }
    // Walking from the end keeps the remaining positions valid. DeleteRecord takes 1-based
    // positions, so position i is vector entry i - 1.
    for (int i = name_->GetRecordCount(); i >= 1; --i) {
        const qlr::TNameRecord& r = name_->Records()[size_t(i - 1)];
        if (r.PlatformID == pair.PlatformID && r.EncodingID == pair.EncodingID)
            name_->DeleteRecord(i);
    }
    // Every subtable with the pair's IDs goes: Macintosh ones may come in
    // several languages.
    if (cmap_)
        while (const int position = cmap_->FindEncoding(pair.PlatformID, pair.EncodingID))
            cmap_->DeleteEncoding(position);
    Fill();
    return true;
}

bool TPlatformModel::Change() {
    if (!CanChange())
        return false;
    const TPair pair = pairs_[size_t(selected_)];
    // Flips 0 and 1: Symbol becomes Unicode, and Unicode becomes Symbol.
    const uint16_t target = pair.EncodingID == 0 ? 1 : 0;
    const bool namesThere = std::any_of(
        name_->Records().begin(), name_->Records().end(),
        [&](const qlr::TNameRecord& r) { return r.PlatformID == 3 && r.EncodingID == target; });
    // Refuses when the target pair already has names or a subtable, since the change would
    // otherwise leave two entries with the same IDs.
    if (namesThere || (cmap_ && cmap_->FindEncoding(3, target) != 0)) {
        qlr::Messages().Warning("The font has " + qlr::PlatformEncodingName(3, target) +
                                " entries already. Delete them before changing " +
                                qlr::PlatformEncodingName(3, pair.EncodingID) + ".");
        return false;
    }
    // A (3, 10) subtable is left untouched, so the change needs confirming.
    if (cmap_ && cmap_->FindEncoding(3, 10) != 0 &&
        !qlr::Messages().Confirm(
            qlr::MessageIcon::Confirmation,
            "The font's Microsoft 10 (full Unicode) mapping subtable stays as it is, and "
            "renderers prefer it to the changed one.\n\nChange " +
                qlr::PlatformEncodingName(3, pair.EncodingID) + " to " +
                qlr::PlatformEncodingName(3, target) + " anyway?",
            qlr::MessageButtons::YesNo))
        return false;
    qlr::TFTcmap cmap = cmap_ ? *cmap_ : qlr::TFTcmap();
    // A pair that has naming records but no subtable changes only its names.
    if (cmap.FindEncoding(3, pair.EncodingID) != 0 &&
        !cmap.ChangeEncoding(3, pair.EncodingID, 3, target)) {
        qlr::Messages().Warning("The mapping subtable cannot be changed: its codes would collide "
                                "or leave the range of 16-bit codes.");
        return false;
    }
    qlr::TFTname name = *name_;
    if (!name.ChangeEncoding(3, pair.EncodingID, target))
        return false;
    // cmap_ stays nullopt when the font had no cmap table.
    if (cmap_)
        cmap_ = std::move(cmap);
    name_ = std::move(name);
    Fill();
    // The changed pair stays selected.
    for (size_t k = 0; k < pairs_.size(); ++k)
        if (pairs_[k].PlatformID == 3 && pairs_[k].EncodingID == target)
            selected_ = int(k);
    return true;
}

bool TPlatformModel::Changed(const qlr::TFTfont& font) const {
    const bool hasName = font.HasName && font.Name;
    const bool hasCmap = font.HasCmap && font.Cmap;
    // A table appearing or disappearing counts as a change.
    if (hasName != name_.has_value() || hasCmap != cmap_.has_value())
        return true;
    // Compares the format and every record, so a change in a record's text also counts.
    if (hasName && (font.Name->Format != name_->Format || font.Name->Records() != name_->Records()))
        return true;
    return hasCmap &&
           (font.Cmap->Version != cmap_->Version || font.Cmap->Encodings() != cmap_->Encodings());
}

void TPlatformModel::Apply(qlr::TFTfont& font, bool* changed) {
    // false until a commit succeeds, including when nothing differs.
    if (changed)
        *changed = false;
    if (!Changed(font))
        return;
    // Both tags are handed to the edit before the tables are written, and Commit makes the writes
    // one undo step named "Platforms".
    qlr::TTableEdit edit(font, {qlr::kTagName, qlr::kTagCmap});
    if (name_) {
        // An existing table object is overwritten in place, and a missing one is created; either
        // way the table is flagged present.
        if (font.Name)
            *font.Name = *name_;
        else
            font.Name = std::make_unique<qlr::TFTname>(*name_);
        font.HasName = true;
    }
    if (cmap_) {
        if (font.Cmap)
            *font.Cmap = *cmap_;
        else
            font.Cmap = std::make_unique<qlr::TFTcmap>(*cmap_);
        font.HasCmap = true;
    }
    // *changed follows the result of Commit, not just the finding that the tables differ.
    const bool committed = edit.Commit("Platforms");
    if (changed)
        *changed = committed;
}
