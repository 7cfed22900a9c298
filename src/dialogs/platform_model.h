#pragma once

#include "font/cmap.h"
#include "font/name.h"

#include <optional>
#include <string>
#include <vector>

namespace qlr {
class TFTfont;
}

// The platform dialog without its window: the platform/encoding pairs of the
// naming table, adding a pair (a naming record and a cmap subtable), deleting
// one (its names and subtables), and changing a Microsoft pair between
// Unicode and Symbol. It edits working copies of the name and cmap tables;
// Apply makes the changes one undoable step "Platforms".
class TPlatformModel {
public:
    explicit TPlatformModel(const qlr::TFTfont& font);

    // The working tables; nullopt where the font has none (yet).
    const std::optional<qlr::TFTname>& Names() const { return name_; }
    const std::optional<qlr::TFTcmap>& Cmap() const { return cmap_; }

    std::vector<std::string> Lines() const;
    // 0-based; -1 when the list is empty.
    int Selected() const { return selected_; }
    void Select(int index);

    // Why nothing can be added, deleted or changed: the font keeps its
    // naming or mapping table as read (it could not be taken apart), and a
    // new table beside it would give the font two tables of one tag.
    // Empty when the dialog edits.
    const std::string& ReadOnlyReason() const { return readOnlyReason_; }

    bool CanAdd() const { return readOnlyReason_.empty(); }
    bool CanDelete() const { return selected_ >= 0 && readOnlyReason_.empty(); }
    // Only Microsoft Symbol and Microsoft Unicode change into each other.
    bool CanChange() const;

    // "Add Platform": the catalogue rows whose platform has no naming record.
    std::vector<std::string> AddCandidates() const;
    // Adds the row's naming record (name ID 2, empty) and, unless the cmap
    // has one for the pair, an empty format 4 subtable (creating the cmap
    // table when the font has none). False when refused (with a message).
    bool Add(const std::string& rowName);
    // Removes the selected pair's naming records (every language) and cmap
    // subtables. askFirst is the button's question; the Delete key deletes at
    // once. Either way removing the last pair with a family name asks first.
    bool Delete(bool askFirst);
    // Converts the selected Microsoft pair's naming records and its cmap
    // subtable between Symbol (3, 0) and Unicode (3, 1).
    bool Change();

    bool Changed(const qlr::TFTfont& font) const;
    // OK: the working tables go into the font as one undoable step
    // "Platforms"; *changed tells whether the font changed.
    void Apply(qlr::TFTfont& font, bool* changed = nullptr);

private:
    struct TPair {
        uint16_t PlatformID;
        uint16_t EncodingID;
    };
    void Fill();
    bool HoldsLastFamilyName(const TPair& pair) const;

    bool hadName_ = false;
    bool hadCmap_ = false;
    std::optional<qlr::TFTname> name_;
    std::optional<qlr::TFTcmap> cmap_;
    std::vector<TPair> pairs_;
    int selected_ = -1;
    std::string readOnlyReason_;
};
