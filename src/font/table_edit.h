#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qlr {

class TFTfont;

// One dialog's change to whole tables as one undoable step.
//
// Capture the tables a dialog may change before it changes anything; let the
// dialog edit the font's table objects (or install its working copies); then
// Commit records the difference as one named action of the font's undo store,
// or Revert puts the captured state back. The record is the tables' bytes
// before and after, so Undo and Redo give back exactly what was saved before.
//
// Tags name parsed tables (name, cmap, head, hhea, OS/2, kern, gasp, post,
// hmtx, maxp), whose presence and contents are captured, or tables kept as read
// (hdmx, LTSH, VDMX ...), which an edit may only remove. Commit and Revert do
// nothing when the bytes did not change, so a dialog closed without edits
// leaves every table object as it was.
class TTableEdit {
public:
    TTableEdit(TFTfont& font, std::vector<uint32_t> tags);
    TTableEdit(const TTableEdit&) = delete;
    TTableEdit& operator=(const TTableEdit&) = delete;

    // True when the tables differ from the captured state.
    bool Changed() const;
    // Records the change as one action named actionName and marks the font
    // modified; false, recording nothing, when nothing changed.
    bool Commit(std::string_view actionName);
    // Puts the captured state back; nothing happens when nothing changed.
    void Revert();

private:
    TFTfont& font_;
    std::vector<uint32_t> tags_;
    std::vector<uint8_t> before_;
    // The table count as captured; the edit's own additions and removals
    // are counted from the tables' presence, so dialogs leave it alone.
    int numTables_ = 0;
    int presentBefore_ = 0;
};

// Removes the device metric caches (hdmx, LTSH, VDMX) that hold values computed
// from advance widths or units per em; true when one was there. Capture their
// tags in the same TTableEdit to make the removal part of the step.
bool RemoveDeviceCaches(TFTfont& font);

// The tags RemoveDeviceCaches may remove.
inline constexpr std::array<uint32_t, 3> kDeviceCacheTags = {
    0x68646d78u /* hdmx */, 0x4c545348u /* LTSH */, 0x56444d58u /* VDMX */};

// tags followed by kDeviceCacheTags.
std::vector<uint32_t> WithDeviceCaches(std::vector<uint32_t> tags);

} // namespace qlr
