#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qlr {

// The operation an undo, redo or repeat entry runs. It receives the entry's
// private copies of the three blocks that were recorded with it.
using TUndoCallback =
    std::function<void(std::span<const uint8_t> block1, std::span<const uint8_t> block2,
                       std::span<const uint8_t> block3)>;

// A menu item that a store keeps enabled and captioned itself. The shell
// implements it over a QAction; nothing needs to attach one.
class TUndoMenuItem {
public:
    virtual ~TUndoMenuItem() = default;
    virtual void SetState(bool enabled, const std::string& caption) = 0;
};

// The bytes of a plain value, for recording it as an undo block.
template <class T>
std::span<const uint8_t> UndoBlockOf(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return {reinterpret_cast<const uint8_t*>(&value), sizeof(T)};
}

// Reads a plain value back from a block; false (value untouched) when the
// block does not have exactly its size.
template <class T>
bool ReadUndoBlock(std::span<const uint8_t> block, T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (block.size() != sizeof(T))
        return false;
    std::memcpy(&value, block.data(), sizeof(T));
    return true;
}

// Records, per editing context, what it takes to undo, redo and repeat named
// user actions. An action is a list of entries, each a callback with three
// copied byte blocks guarded by a CRC. Undoing runs an action's entries last
// to first; while they run, the callbacks record (through AddUndo) the entries
// that redo the action, and those take the undone entries' place. Redo works
// the same way forwards. Repeat runs the repeat entries of the last action.
//
// Actions are numbered from 1 (the oldest kept). Every entry belongs to one
// action, so the store keeps one entry list per action: dropping the oldest
// action or the redo tail never walks the others.
class TtwkUndoRedoRepeat {
public:
    static constexpr size_t MaxNameLength = 25;  // characters
    static constexpr int64_t EntryOverhead = 16; // bytes counted per entry

    TtwkUndoRedoRepeat();
    ~TtwkUndoRedoRepeat();
    TtwkUndoRedoRepeat(const TtwkUndoRedoRepeat&) = delete;
    TtwkUndoRedoRepeat& operator=(const TtwkUndoRedoRepeat&) = delete;

    // When inactive every operation does nothing and every query answers false.
    bool Active() const { return active_; }
    void SetActive(bool active);
    // Error texts are shown (through Messages()) only while this is on.
    bool Debugging() const { return debugging_; }
    void SetDebugging(bool debugging) { debugging_ = debugging; }
    // Byte budget for MemoryUsed; 0 = unlimited; negative values are stored as 0.
    int32_t MaxSize() const { return maxSize_; }
    void SetMaxSize(int32_t maxSize);
    // Most actions kept; 0 = unlimited; negative values are stored as 0.
    int32_t MaxCount() const { return maxCount_; }
    void SetMaxCount(int32_t maxCount);
    // Consecutive actions of the same name merge into one.
    bool AllowGroupUndo() const { return allowGroupUndo_; }
    void SetAllowGroupUndo(bool allow) { allowGroupUndo_ = allow; }

    // Runs after Undo, Redo or Repeat has called its entries' callbacks: a
    // client whose callbacks gather work to do it in one go finishes it here.
    void SetAfterRun(std::function<void()> hook) { afterRun_ = std::move(hook); }

    void SetMenuItemUndo(TUndoMenuItem* item);
    void SetMenuItemRedo(TUndoMenuItem* item);
    void SetMenuItemRepeat(TUndoMenuItem* item);

    // Recording one user action: BeginUpdate(name); optionally AddPrecedingUndo;
    // AddUndo (and AddRepeat) while the data changes; EndUpdate.
    void BeginUpdate(std::string_view name);
    // An entry of the current action; while an undo, redo or repeat runs, an
    // entry of the reverse direction. Entries recorded while Undo runs are
    // kept in reverse, so one undo callback that records several redo entries
    // sees them redone last first.
    void AddUndo(TUndoCallback callback, std::span<const uint8_t> block1 = {},
                 std::span<const uint8_t> block2 = {}, std::span<const uint8_t> block3 = {});
    // An entry that repeats the current action.
    void AddRepeat(TUndoCallback callback, std::span<const uint8_t> block1 = {},
                   std::span<const uint8_t> block2 = {}, std::span<const uint8_t> block3 = {});
    // A state entry of the action before the current one, run last when that
    // action is undone. Taken only before the current action's first AddUndo.
    void AddPrecedingUndo(TUndoCallback callback, std::span<const uint8_t> block1 = {},
                          std::span<const uint8_t> block2 = {},
                          std::span<const uint8_t> block3 = {});
    void EndUpdate();

    bool Undo();
    bool Redo();
    bool Repeat();

    bool CanUndo() const;
    bool CanRedo() const;
    bool CanRepeat() const;
    std::string GetUndoName() const;
    std::string GetRedoName() const;
    std::string GetRepeatName() const;
    // Nearest first: actions Position, Position - 1, ..., 1.
    std::vector<std::string> GetUndoList() const;
    // Actions Position + 1, ..., Top.
    std::vector<std::string> GetRedoList() const;

    int32_t Position() const { return position_; }
    int32_t Top() const { return top_; }
    int32_t NameCount() const { return static_cast<int32_t>(names_.size()); }
    // Block sizes plus EntryOverhead, over every kept entry.
    int64_t MemoryUsed() const { return memoryUsed_; }
    bool Updating() const { return updating_; }
    bool Undoing() const { return undoing_; }
    bool Redoing() const { return redoing_; }
    bool Repeating() const { return repeating_; }

private:
    friend class UndoStoreTestAccess;

    struct Entry {
        TUndoCallback callback;
        std::unique_ptr<uint8_t[]> data; // block 1, 2 and 3 back to back
        size_t size1 = 0;
        size_t size2 = 0;
        size_t size3 = 0;
        uint32_t checksum = 0;
    };
    using EntryList = std::vector<Entry>;

    Entry MakeEntry(TUndoCallback callback, std::span<const uint8_t> block1,
                    std::span<const uint8_t> block2, std::span<const uint8_t> block3);
    static int64_t Cost(const Entry& entry);
    static uint32_t Checksum(const Entry& entry);
    void Run(const Entry& entry);
    void Release(Entry& entry);
    void FreeList(EntryList& list);
    void FreeRedoTail();
    void DropEmptyTrailingActions();
    void DropOldestAction();
    void ApplyLimits();
    void UpdateMenus();
    void Report(const char* text) const;
    bool Busy() const { return updating_ || undoing_ || redoing_ || repeating_; }
    bool RunningCommand() const { return undoing_ || redoing_ || repeating_; }
    const std::string& Name(int32_t action) const;

    bool active_ = true;
    bool debugging_ = true;
    int32_t maxSize_ = 0;
    int32_t maxCount_ = 0;
    bool allowGroupUndo_ = true;
    TUndoMenuItem* menuItemUndo_ = nullptr;
    TUndoMenuItem* menuItemRedo_ = nullptr;
    TUndoMenuItem* menuItemRepeat_ = nullptr;
    std::function<void()> afterRun_;

    std::deque<EntryList> actions_; // actions_[i]: the entries of action i + 1
    EntryList repeat_;
    EntryList pending_;
    std::deque<std::string> names_; // names_[i]: the name of action i + 1
    int32_t position_ = 0;
    int32_t top_ = 0;
    int64_t memoryUsed_ = 0;
    bool updating_ = false;
    bool recordedInUpdate_ = false;
    bool undoing_ = false;
    bool redoing_ = false;
    bool repeating_ = false;
    bool groupJustClosed_ = false;
};

} // namespace qlr
