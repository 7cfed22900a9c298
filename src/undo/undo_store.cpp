/*
 * Keeps the undo, redo and repeat history behind TtwkUndoRedoRepeat: per-action entry lists in
 * actions_ and names in names_, both indexed by action number minus one, with position_ marking
 * the last undoable action and top_ the last kept one. Recording runs BeginUpdate, the Add calls,
 * then EndUpdate. Undo, Redo and Repeat set a running flag so that AddUndo from their callbacks
 * goes to pending_, which then replaces the walked action or becomes a new one. Every entry adds
 * its Cost to memoryUsed_ when made and subtracts it when freed, and ApplyLimits trims the oldest
 * actions against that total and the action count.
 */
#include "undo/undo_store.h"

#include "platform/user_messages.h"
#include "undo/crc32.h"

#include <algorithm>

namespace qlr {

namespace {

// The first MaxNameLength characters of a UTF-8 text (never a split character).
std::string CutName(std::string_view name) {
    // Counts character starts, the bytes that are not 10xxxxxx continuation bytes; the cut falls
    // just before the 26th start, so the 25th character keeps all its bytes. A 30-letter ASCII
    // name returns its first 25 bytes.
    size_t characters = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool startsCharacter = (static_cast<uint8_t>(name[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > TtwkUndoRedoRepeat::MaxNameLength)
            return std::string(name.substr(0, i));
    }
    return std::string(name);
}

// The command alone when disabled, else command, space and action name, e.g. "&Undo Typing".
std::string Caption(const char* command, bool enabled, const std::string& name) {
    std::string caption = command;
    if (enabled) {
        caption += ' ';
        caption += name;
    }
    return caption;
}

} // namespace

TtwkUndoRedoRepeat::TtwkUndoRedoRepeat() = default;

// Each entry's cost was added once when made and is subtracted once when freed, so after these
// frees memoryUsed_ should be 0; any other value is reported.
TtwkUndoRedoRepeat::~TtwkUndoRedoRepeat() {
    for (EntryList& action : actions_)
        FreeList(action);
    FreeList(repeat_);
    FreeList(pending_);
    if (memoryUsed_ != 0)
        Report("Unable to free all memory in Undo object!");
}

void TtwkUndoRedoRepeat::SetActive(bool active) {
    active_ = active;
    UpdateMenus();
}

void TtwkUndoRedoRepeat::SetMaxSize(int32_t maxSize) {
    // Negative budgets become 0 (unlimited); an unchanged value returns without touching the
    // history.
    maxSize = std::max(maxSize, 0);
    if (maxSize == maxSize_)
        return;
    maxSize_ = maxSize;
    // While an action is recorded or run, its own end applies the limits.
    if (!Busy()) {
        ApplyLimits();
        UpdateMenus();
    }
}

void TtwkUndoRedoRepeat::SetMaxCount(int32_t maxCount) {
    // Same clamping and deferral while busy as SetMaxSize, for the action count.
    maxCount = std::max(maxCount, 0);
    if (maxCount == maxCount_)
        return;
    maxCount_ = maxCount;
    if (!Busy()) {
        ApplyLimits();
        UpdateMenus();
    }
}

void TtwkUndoRedoRepeat::SetMenuItemUndo(TUndoMenuItem* item) {
    menuItemUndo_ = item;
    UpdateMenus();
}

void TtwkUndoRedoRepeat::SetMenuItemRedo(TUndoMenuItem* item) {
    menuItemRedo_ = item;
    UpdateMenus();
}

void TtwkUndoRedoRepeat::SetMenuItemRepeat(TUndoMenuItem* item) {
    menuItemRepeat_ = item;
    UpdateMenus();
}

void TtwkUndoRedoRepeat::BeginUpdate(std::string_view name) {
    if (!active_)
        return;
    // The name is cut before the checks; a refused call only reports (while debugging) and leaves
    // the history as it was.
    std::string cutName = CutName(name);
    if (updating_) {
        Report("Already updating the undo option!");
        return;
    }
    if (RunningCommand()) {
        Report("Already in some other undo mode!");
        return;
    }
    UpdateMenus();
    // A new action discards the previous repeat entries, and recording after an undo frees the
    // actions past position_, which can then no longer be redone.
    FreeList(repeat_);
    if (position_ != top_)
        FreeRedoTail();

    // Joins the action at position_ instead of opening one when grouping is allowed, the last step
    // was an EndUpdate (Undo and Redo clear groupJustClosed_) and the names match: a second
    // "Typing" at position 3 records into action 3 again.
    const bool joinsPrevious =
        position_ > 0 && allowGroupUndo_ && groupJustClosed_ && Name(position_) == cutName;
    if (!joinsPrevious)
        ++position_;
    // Drops the names past position_ and names the current action; actions_ only grows here,
    // getting an empty list for a new action.
    names_.resize(static_cast<size_t>(position_));
    names_.back() = std::move(cutName);
    top_ = position_;
    if (actions_.size() < static_cast<size_t>(position_))
        actions_.resize(static_cast<size_t>(position_));

    updating_ = true;
    // Tells AddPrecedingUndo whether an AddUndo has already come in this update.
    recordedInUpdate_ = false;
}

void TtwkUndoRedoRepeat::AddUndo(TUndoCallback callback, std::span<const uint8_t> block1,
                                 std::span<const uint8_t> block2, std::span<const uint8_t> block3) {
    if (!active_)
        return;
    // While a command runs, the entry is a reverse-direction entry collected in pending_; while
    // recording it joins the current action; otherwise it is discarded without being built or
    // counted.
    if (RunningCommand()) {
        pending_.push_back(MakeEntry(std::move(callback), block1, block2, block3));
    } else if (updating_) {
        recordedInUpdate_ = true;
        actions_[static_cast<size_t>(position_ - 1)].push_back(
            MakeEntry(std::move(callback), block1, block2, block3));
    }
    UpdateMenus();
}

void TtwkUndoRedoRepeat::AddRepeat(TUndoCallback callback, std::span<const uint8_t> block1,
                                   std::span<const uint8_t> block2,
                                   std::span<const uint8_t> block3) {
    if (!active_)
        return;
    // Taken only while recording; they gather in repeat_, which BeginUpdate emptied.
    if (updating_)
        repeat_.push_back(MakeEntry(std::move(callback), block1, block2, block3));
    UpdateMenus();
}

void TtwkUndoRedoRepeat::AddPrecedingUndo(TUndoCallback callback, std::span<const uint8_t> block1,
                                          std::span<const uint8_t> block2,
                                          std::span<const uint8_t> block3) {
    if (!active_ || !updating_ || recordedInUpdate_)
        return;
    // Without an earlier action nothing could ever run the entry.
    if (position_ < 2)
        return;
    // Appended after the earlier action's entries; Undo walks a list from its end, so it is the
    // first of that action's entries Undo runs. It does not set recordedInUpdate_, and with
    // position_ below 2 there is no earlier action to take it.
    actions_[static_cast<size_t>(position_ - 2)].push_back(
        MakeEntry(std::move(callback), block1, block2, block3));
}

void TtwkUndoRedoRepeat::EndUpdate() {
    // A stray EndUpdate (after a refused BeginUpdate, or from a callback while
    // an undo runs) must not cut the history that is being walked.
    if (!active_ || !updating_)
        return;
    // The current action is kept only when it recorded an entry; its name
    // slot is then reused by the next action.
    DropEmptyTrailingActions();
    // Example: actions 1 and 2 kept and action 3 recorded only repeat entries: its empty list is
    // dropped and position_ and top_ become 2, but names_ still holds three names, so
    // GetRepeatName shows the third until the next BeginUpdate overwrites it.
    position_ = top_ = static_cast<int32_t>(actions_.size());
    // Repeat entries of an empty action survive only while some action is still kept.
    if (actions_.empty())
        FreeList(repeat_);
    updating_ = false;
    // Limits are applied here and not in the Add calls, so an action being recorded is never
    // trimmed.
    ApplyLimits();
    UpdateMenus();
    // Lets the next BeginUpdate of the same name join this action.
    groupJustClosed_ = true;
}

bool TtwkUndoRedoRepeat::Undo() {
    if (!active_)
        return false;
    if (updating_) {
        Report("Can't Undo, in updating mode!");
        return false;
    }
    if (RunningCommand() || !CanUndo())
        return false;

    // Set before any callback runs so their AddUndo calls land in pending_; repeat and stale
    // pending entries are freed first.
    undoing_ = true;
    FreeList(repeat_);
    FreeList(pending_);
    // The entries move into a local list and the slot stays empty while they run; each is
    // released, its cost subtracted, right after its callback.
    EntryList& slot = actions_[static_cast<size_t>(position_ - 1)];
    EntryList walked = std::move(slot);
    slot = EntryList();
    for (size_t i = walked.size(); i-- > 0;) {
        Run(walked[i]);
        Release(walked[i]);
    }
    if (afterRun_)
        afterRun_();
    // Recorded while walking backwards, so reversed they are in forward order.
    std::reverse(pending_.begin(), pending_.end());
    // Example: undo entries e1, e2, e3 run as e3, e2, e1 and record r3, r2, r1; reversed, the slot
    // holds r1, r2, r3, which Redo runs in that order as action position_ + 1.
    actions_[static_cast<size_t>(position_ - 1)] = std::move(pending_);
    pending_ = EntryList();
    --position_;
    undoing_ = false;

    ApplyLimits();
    UpdateMenus();
    // A later BeginUpdate of the same name opens a new action instead of joining the one now at
    // position_.
    groupJustClosed_ = false;
    return true;
}

bool TtwkUndoRedoRepeat::Redo() {
    if (!active_)
        return false;
    if (updating_) {
        Report("Can't Redo, in updating mode!");
        return false;
    }
    if (RunningCommand() || !CanRedo())
        return false;

    redoing_ = true;
    FreeList(repeat_);
    FreeList(pending_);
    // Index position_ holds action position_ + 1, the first in the redo tail.
    EntryList& slot = actions_[static_cast<size_t>(position_)];
    EntryList walked = std::move(slot);
    slot = EntryList();
    for (Entry& entry : walked) {
        Run(entry);
        Release(entry);
    }
    if (afterRun_)
        afterRun_();
    // Kept in recorded order; Undo later walks them from the end, so undo entries u1, u2, u3 run
    // as u3, u2, u1.
    actions_[static_cast<size_t>(position_)] = std::move(pending_);
    pending_ = EntryList();
    ++position_;
    redoing_ = false;

    ApplyLimits();
    UpdateMenus();
    groupJustClosed_ = false;
    return true;
}

bool TtwkUndoRedoRepeat::Repeat() {
    if (!active_)
        return false;
    if (updating_) {
        Report("Can't Repeat, in updating mode!");
        return false;
    }
    if (RunningCommand())
        return false;

    bool ran = false;
    if (!repeat_.empty()) {
        // pending_ is emptied so it gathers only what these callbacks record; repeat entries are
        // run but never released, so the same repeat can run again.
        FreeList(pending_);
        repeating_ = true;
        // The callbacks cannot add repeat entries (no update is open), so the
        // list stays put while it runs.
        for (const Entry& entry : repeat_)
            Run(entry);
        if (afterRun_)
            afterRun_();
        repeating_ = false;
        ran = true;
    }
    if (!pending_.empty()) {
        // The last name slot can belong to an action EndUpdate dropped for holding only repeat
        // entries, so it is read before the trim and given to the new action.
        std::string repeatedName = Name(NameCount());
        DropEmptyTrailingActions();
        // The repeat ran forwards, so its undo entries are already in the
        // order in which Undo expects them.
        actions_.push_back(std::move(pending_));
        pending_ = EntryList();
        // Example: two kept actions and names "A", "B", "Fill": the new list becomes action 3,
        // position_ and top_ are 3, and its name stays "Fill".
        position_ = top_ = static_cast<int32_t>(actions_.size());
        names_.resize(static_cast<size_t>(position_));
        names_.back() = std::move(repeatedName);
    }
    ApplyLimits();
    UpdateMenus();
    // True when repeat entries ran, even if they recorded nothing and so added no action.
    return ran;
}

bool TtwkUndoRedoRepeat::CanUndo() const {
    return active_ && !updating_ && position_ > 0;
}

bool TtwkUndoRedoRepeat::CanRedo() const {
    // Any gap between position_ and top_ is the redo tail.
    return active_ && !updating_ && top_ != position_;
}

bool TtwkUndoRedoRepeat::CanRepeat() const {
    return active_ && !updating_ && !repeat_.empty();
}

std::string TtwkUndoRedoRepeat::GetUndoName() const {
    return CanUndo() ? Name(position_) : std::string();
}

std::string TtwkUndoRedoRepeat::GetRedoName() const {
    return CanRedo() ? Name(position_ + 1) : std::string();
}

std::string TtwkUndoRedoRepeat::GetRepeatName() const {
    // The last name slot, the name Repeat gives the action it records.
    return CanRepeat() ? Name(NameCount()) : std::string();
}

std::vector<std::string> TtwkUndoRedoRepeat::GetUndoList() const {
    std::vector<std::string> list;
    if (!CanUndo())
        return list;
    list.reserve(static_cast<size_t>(position_));
    for (int32_t action = position_; action >= 1; --action)
        list.push_back(Name(action));
    return list;
}

std::vector<std::string> TtwkUndoRedoRepeat::GetRedoList() const {
    std::vector<std::string> list;
    if (!CanRedo())
        return list;
    for (int32_t action = position_ + 1; action <= top_; ++action)
        list.push_back(Name(action));
    return list;
}

TtwkUndoRedoRepeat::Entry TtwkUndoRedoRepeat::MakeEntry(TUndoCallback callback,
                                                        std::span<const uint8_t> block1,
                                                        std::span<const uint8_t> block2,
                                                        std::span<const uint8_t> block3) {
    Entry entry;
    entry.callback = std::move(callback);
    entry.size1 = block1.size();
    entry.size2 = block2.size();
    entry.size3 = block3.size();
    // The blocks are copied back to back into one buffer: blocks of 4, 8 and 0 bytes give 12 bytes
    // with block 2 at offset 4. Every byte is overwritten, so no zero-fill is needed; with no
    // bytes, data stays null.
    const size_t total = entry.size1 + entry.size2 + entry.size3;
    if (total > 0) {
        entry.data = std::make_unique_for_overwrite<uint8_t[]>(total);
        uint8_t* out = entry.data.get();
        for (std::span<const uint8_t> block : {block1, block2, block3}) {
            // memcpy needs valid pointers even for zero bytes, and an empty span's data may be
            // null.
            if (!block.empty())
                std::memcpy(out, block.data(), block.size());
            out += block.size();
        }
    }
    entry.checksum = Checksum(entry);
    // Example: blocks of 4, 8 and 0 bytes cost 12 + 16 = 28.
    memoryUsed_ += Cost(entry);
    return entry;
}

int64_t TtwkUndoRedoRepeat::Cost(const Entry& entry) {
    return static_cast<int64_t>(entry.size1 + entry.size2 + entry.size3) + EntryOverhead;
}

uint32_t TtwkUndoRedoRepeat::Checksum(const Entry& entry) {
    const size_t total = entry.size1 + entry.size2 + entry.size3;
    // The register starts at all ones and is not inverted at the end; Run recomputes it the same
    // way, so only equality matters.
    return Crc32Update(0xFFFFFFFFu, {entry.data.get(), total});
}

void TtwkUndoRedoRepeat::Run(const Entry& entry) {
    // A mismatch skips the callback and only reports it; the caller still releases the entry.
    if (Checksum(entry) != entry.checksum) {
        Report("CRC32 check: corrupted data encountered!");
        return;
    }
    if (!entry.callback)
        return;
    const uint8_t* data = entry.data.get();
    // The views point into the entry's own buffer at offsets 0, size1 and size1 + size2, storage
    // the store frees when it releases the entry.
    entry.callback({data, entry.size1}, {data + entry.size1, entry.size2},
                   {data + entry.size1 + entry.size2, entry.size3});
}

void TtwkUndoRedoRepeat::Release(Entry& entry) {
    // Subtracted before the sizes are zeroed, since Cost reads them.
    memoryUsed_ -= Cost(entry);
    entry.data.reset();
    entry.size1 = entry.size2 = entry.size3 = 0;
    entry.callback = nullptr;
}

void TtwkUndoRedoRepeat::FreeList(EntryList& list) {
    for (const Entry& entry : list)
        memoryUsed_ -= Cost(entry);
    // Swapping with an empty vector frees the list's storage as well as its entries.
    EntryList().swap(list);
}

void TtwkUndoRedoRepeat::FreeRedoTail() {
    // Their names are trimmed later by BeginUpdate's resize of names_.
    while (actions_.size() > static_cast<size_t>(position_)) {
        FreeList(actions_.back());
        actions_.pop_back();
    }
}

void TtwkUndoRedoRepeat::DropEmptyTrailingActions() {
    // Only trailing lists are popped; names_ is left as it is, so it can hold more names than
    // actions_ has lists.
    while (!actions_.empty() && actions_.back().empty())
        actions_.pop_back();
}

void TtwkUndoRedoRepeat::DropOldestAction() {
    // With position_ 0 or 1 the whole history, redo tail included, is cleared instead; repeat_ and
    // pending_ are kept. This also stops the ApplyLimits loops, which end on an empty history.
    if (position_ <= 1) {
        for (EntryList& action : actions_)
            FreeList(action);
        actions_.clear();
        names_.clear();
        position_ = top_ = 0;
        return;
    }
    if (!actions_.empty()) {
        FreeList(actions_.front());
        actions_.pop_front();
    }
    if (!names_.empty())
        names_.pop_front();
    // Every later action's number drops by one: position 3 and top 5 become 2 and 4.
    --position_;
    --top_;
}

void TtwkUndoRedoRepeat::ApplyLimits() {
    // Repeat entries are counted but belong to no action, so a budget they
    // alone exceed stops once the history is gone.
    while (maxSize_ != 0 && memoryUsed_ > maxSize_ && (!actions_.empty() || !names_.empty()))
        DropOldestAction();
    // Example: maxCount_ 10 and top_ 12 drop actions 1 and 2; with position_ 1, top_ 3 and
    // maxCount_ 2 the first call clears everything.
    while (maxCount_ != 0 && top_ > maxCount_)
        DropOldestAction();
}

void TtwkUndoRedoRepeat::UpdateMenus() {
    if (menuItemUndo_) {
        const bool enabled = CanUndo();
        menuItemUndo_->SetState(enabled, Caption("&Undo", enabled, GetUndoName()));
    }
    if (menuItemRedo_) {
        const bool enabled = CanRedo();
        menuItemRedo_->SetState(enabled, Caption("&Redo", enabled, GetRedoName()));
    }
    if (menuItemRepeat_) {
        const bool enabled = CanRepeat();
        menuItemRepeat_->SetState(enabled, Caption("R&epeat", enabled, GetRepeatName()));
    }
}

void TtwkUndoRedoRepeat::Report(const char* text) const {
    // Errors are silent unless debugging_ is on.
    if (debugging_)
        Messages().Error(text);
}

const std::string& TtwkUndoRedoRepeat::Name(int32_t action) const {
    // The static empty string lets out-of-range numbers return a reference that outlives the call;
    // numbers are 1-based, so Name(3) reads names_[2].
    static const std::string none;
    if (action < 1 || static_cast<size_t>(action) > names_.size())
        return none;
    return names_[static_cast<size_t>(action - 1)];
}

} // namespace qlr
