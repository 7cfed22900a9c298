#include "platform/user_messages.h"
#include "undo/undo_store.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace qlr {

// Reaches the stored copies so a test can corrupt one.
class UndoStoreTestAccess {
public:
    static uint8_t* StoredBytes(TtwkUndoRedoRepeat& store, int32_t action, size_t entry) {
        return store.actions_[static_cast<size_t>(action - 1)][entry].data.get();
    }
};

namespace {

std::string Joined(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& item : list)
        text += (text.empty() ? "" : ",") + item;
    return text;
}

// A small client of the store, built the way the editors use it: a row of
// integers whose every change records its inverse; an undo callback makes the
// change back through the same Set, which records the redo entry.
class Document {
public:
    TtwkUndoRedoRepeat store;
    std::vector<int32_t> values = std::vector<int32_t>(4, 0);
    std::vector<std::string> calls; // "index=value" for every undo or redo step run
    int32_t repeatsRun = 0;

    Document() { store.SetAllowGroupUndo(false); }

    void Set(int32_t index, int32_t value) {
        const int32_t old = values[static_cast<size_t>(index)];
        values[static_cast<size_t>(index)] = value;
        store.AddUndo([this](auto block1, auto block2, auto) { Restore(block1, block2); },
                      UndoBlockOf(index), UndoBlockOf(old));
    }

    // One user action: the steps in order, plus a repeat entry that adds
    // `repeatAdd` to value 0 when asked.
    void Action(std::string_view name, std::vector<std::pair<int32_t, int32_t>> steps,
                std::optional<int32_t> repeatAdd = std::nullopt) {
        store.BeginUpdate(name);
        for (auto [index, value] : steps)
            Set(index, value);
        if (repeatAdd)
            store.AddRepeat([this](auto block, auto, auto) { AddToFirst(block); },
                            UndoBlockOf(*repeatAdd));
        store.EndUpdate();
    }

    std::string Calls() const { return Joined(calls); }

private:
    void Restore(std::span<const uint8_t> block1, std::span<const uint8_t> block2) {
        int32_t index = 0;
        int32_t value = 0;
        ASSERT_TRUE(ReadUndoBlock(block1, index));
        ASSERT_TRUE(ReadUndoBlock(block2, value));
        calls.push_back(std::to_string(index) + "=" + std::to_string(value));
        Set(index, value);
    }
    void AddToFirst(std::span<const uint8_t> block) {
        int32_t add = 0;
        ASSERT_TRUE(ReadUndoBlock(block, add));
        ++repeatsRun;
        Set(0, values[0] + add);
    }
};

// Runs a script of words: a capitalised word records an action of that name
// that sets value 1 to a fresh number (suffix "+": it also records a repeat
// entry; "*": only a repeat entry; "0": nothing); "u", "r", "p" run Undo, Redo
// and Repeat; "g" turns grouping on; "n<k>" sets MaxCount to k.
void RunScript(Document& doc, const std::string& script) {
    std::istringstream words(script);
    std::string word;
    int32_t fresh = 100;
    while (words >> word) {
        if (word == "u") {
            doc.store.Undo();
        } else if (word == "r") {
            doc.store.Redo();
        } else if (word == "p") {
            doc.store.Repeat();
        } else if (word == "g") {
            doc.store.SetAllowGroupUndo(true);
        } else if (word[0] == 'n') {
            doc.store.SetMaxCount(std::stoi(word.substr(1)));
        } else {
            const char suffix = word.back();
            const bool marked = suffix == '+' || suffix == '*' || suffix == '0';
            const std::string name = marked ? word.substr(0, word.size() - 1) : word;
            std::vector<std::pair<int32_t, int32_t>> steps;
            if (suffix != '*' && suffix != '0')
                steps.push_back({1, ++fresh});
            std::optional<int32_t> repeat;
            if (suffix == '+' || suffix == '*')
                repeat = 1;
            doc.Action(name, steps, repeat);
        }
    }
}

TEST(UndoStore, ScriptsLeaveTheExpectedHistory) {
    struct Case {
        const char* script;
        int32_t position, top;
        const char* undoList;
        const char* redoList;
        const char* repeatName;
    };
    const Case cases[] = {
        {"A B C", 3, 3, "C,B,A", "", ""},
        {"A B C u", 2, 3, "B,A", "C", ""},
        {"A B C u u u", 0, 3, "", "A,B,C", ""},
        {"A B C u u u u", 0, 3, "", "A,B,C", ""},
        {"A B C u r", 3, 3, "C,B,A", "", ""},
        {"A B C u u D", 2, 2, "D,A", "", ""},     // a new action drops the redo tail
        {"A B u C0", 1, 1, "A", "", ""},          // ... even one that records nothing
        {"A B0", 1, 1, "A", "", ""},              // an empty action leaves nothing behind
        {"A B* ", 1, 1, "A", "", "B"},            // a repeat-only action is offered for repeat
        {"A*", 0, 0, "", "", ""},                 // ... but not as the very first action
        {"A+", 1, 1, "A", "", "A"},               //
        {"A+ u", 0, 1, "", "A", ""},              // undo forgets the repeat entries
        {"A+ u r", 1, 1, "A", "", ""},            // ... and so does redo
        {"A+ p", 2, 2, "A,A", "", "A"},           // a repeat is a new action of the same name
        {"A+ p p", 3, 3, "A,A,A", "", "A"},       //
        {"A B* p", 2, 2, "B,A", "", "B"},         // it carries the repeated action's name
        {"A A", 2, 2, "A,A", "", ""},             // grouping off
        {"g A A", 1, 1, "A", "", ""},             // grouping on: same name merges
        {"g A B A", 3, 3, "A,B,A", "", ""},       // ... only when consecutive
        {"g A u r A", 2, 2, "A,A", "", ""},       // ... and not across an undo or redo
        {"n3 A B C D", 3, 3, "D,C,B", "", ""},    // the oldest action goes, names move along
        {"A B C D n3", 3, 3, "D,C,B", "", ""},    // ... also when the limit changes later
        {"A B C D u u n3", 1, 3, "B", "C,D", ""}, //
        {"A B C D u u n2", 0, 0, "", "", ""},     // one undoable action left: all history goes
        {"n1 A+ B+ p", 1, 1, "B", "", "B"},       //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Document doc;
        RunScript(doc, c.script);
        EXPECT_EQ(doc.store.Position(), c.position);
        EXPECT_EQ(doc.store.Top(), c.top);
        EXPECT_EQ(Joined(doc.store.GetUndoList()), c.undoList);
        EXPECT_EQ(Joined(doc.store.GetRedoList()), c.redoList);
        EXPECT_EQ(doc.store.GetRepeatName(), c.repeatName);
        EXPECT_EQ(doc.store.CanUndo(), c.position > 0);
        EXPECT_EQ(doc.store.CanRedo(), c.top != c.position);
        const std::vector<std::string> undo = doc.store.GetUndoList();
        EXPECT_EQ(doc.store.GetUndoName(), undo.empty() ? "" : undo.front());

        // Whatever the history, undoing all of it and redoing all of it comes
        // back to the same values.
        const std::vector<int32_t> final = doc.values;
        while (doc.store.Redo()) {
        }
        const std::vector<int32_t> redone = doc.values;
        while (doc.store.Undo()) {
        }
        while (doc.store.Redo()) {
        }
        EXPECT_EQ(doc.values, redone);
        if (std::string(c.redoList).empty()) {
            EXPECT_EQ(redone, final);
        }
    }
}

TEST(UndoStore, UndoRunsTheStepsLastFirstAndRedoReplaysThemInOrder) {
    Document doc;
    doc.Action("Edit", {{0, 1}, {0, 2}, {1, 5}});
    EXPECT_EQ(doc.values, (std::vector<int32_t>{2, 5, 0, 0}));

    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.Calls(), "1=0,0=1,0=0");
    EXPECT_EQ(doc.values, (std::vector<int32_t>{0, 0, 0, 0}));
    doc.calls.clear();

    ASSERT_TRUE(doc.store.Redo());
    EXPECT_EQ(doc.Calls(), "0=1,0=2,1=5");
    EXPECT_EQ(doc.values, (std::vector<int32_t>{2, 5, 0, 0}));
    doc.calls.clear();

    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.Calls(), "1=0,0=1,0=0");
    EXPECT_EQ(doc.values, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST(UndoStore, AGroupedActionUndoesAllItsSteps) {
    Document doc;
    doc.store.SetAllowGroupUndo(true);
    doc.Action("Move points", {{0, 1}});
    doc.Action("Move points", {{0, 2}});
    doc.Action("Move points", {{2, 7}});
    ASSERT_EQ(doc.store.Top(), 1);
    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.values, (std::vector<int32_t>{0, 0, 0, 0}));
    ASSERT_TRUE(doc.store.Redo());
    EXPECT_EQ(doc.values, (std::vector<int32_t>{2, 0, 7, 0}));
}

TEST(UndoStore, RepeatAppliesTheActionAgainAndItsUndoComesBackStepByStep) {
    Document doc;
    // The repeat entry sets value 0 twice (+1, then +1 again), so its undo only
    // comes back to the start when its steps are undone last first.
    TtwkUndoRedoRepeat& store = doc.store;
    auto twice = [&doc](auto, auto, auto) {
        doc.Set(0, doc.values[0] + 1);
        doc.Set(0, doc.values[0] + 1);
    };
    store.BeginUpdate("Twice");
    twice(std::span<const uint8_t>(), std::span<const uint8_t>(), std::span<const uint8_t>());
    store.AddRepeat(twice);
    store.EndUpdate();
    ASSERT_EQ(doc.values[0], 2);

    ASSERT_TRUE(store.Repeat());
    ASSERT_TRUE(store.Repeat());
    EXPECT_EQ(doc.values[0], 6);
    EXPECT_EQ(Joined(store.GetUndoList()), "Twice,Twice,Twice");

    ASSERT_TRUE(store.Undo());
    EXPECT_EQ(doc.values[0], 4);
    ASSERT_TRUE(store.Undo());
    EXPECT_EQ(doc.values[0], 2);
    ASSERT_TRUE(store.Redo());
    EXPECT_EQ(doc.values[0], 4);
    EXPECT_FALSE(store.Repeat()); // undo and redo forget the repeat entries
    EXPECT_EQ(doc.values[0], 4);
}

TEST(UndoStore, PrecedingEntriesRunLastWhenThePreviousActionIsUndone) {
    Document doc;
    std::vector<std::string> order;
    auto note = [&order](const char* what) {
        return [&order, what](auto, auto, auto) { order.push_back(what); };
    };
    TtwkUndoRedoRepeat& store = doc.store;
    store.BeginUpdate("First");
    store.AddPrecedingUndo(note("nothing before the first action")); // no earlier action
    store.AddUndo(note("first"));
    store.EndUpdate();
    store.BeginUpdate("Second");
    store.AddPrecedingUndo(note("selection 1"));
    store.AddPrecedingUndo(note("selection 2"));
    store.AddUndo(note("second"));
    store.AddPrecedingUndo(note("too late")); // after the first AddUndo: ignored
    store.EndUpdate();

    ASSERT_TRUE(store.Undo());
    EXPECT_EQ(Joined(order), "second");
    ASSERT_TRUE(store.Undo());
    EXPECT_EQ(Joined(order), "second,selection 2,selection 1,first");
    EXPECT_EQ(store.MemoryUsed(), 0); // every undone entry recorded nothing
}

TEST(UndoStore, MemoryIsTheBlockSizesPlusSixteenPerEntry) {
    TtwkUndoRedoRepeat store;
    const std::vector<uint8_t> hundred(100, 7);
    const std::vector<uint8_t> three(3, 1);
    store.BeginUpdate("A");
    store.AddUndo(nullptr, hundred, three, {});
    store.AddUndo(nullptr);
    store.AddRepeat(nullptr, three);
    store.EndUpdate();
    EXPECT_EQ(store.MemoryUsed(), (103 + 16) + 16 + (3 + 16));
    store.BeginUpdate("B"); // frees the repeat entry
    store.AddUndo(nullptr, {}, {}, hundred);
    store.EndUpdate();
    EXPECT_EQ(store.MemoryUsed(), (103 + 16) + 16 + (100 + 16));
    ASSERT_TRUE(store.Undo()); // the empty callback records nothing back
    EXPECT_EQ(store.MemoryUsed(), (103 + 16) + 16);
}

TEST(UndoStore, TheByteBudgetDropsWholeOldestActions) {
    struct Case {
        int32_t maxSize;
        int32_t actions; // each holds one entry of 100 + 16 bytes
        int32_t keptTop;
    };
    const Case cases[] = {
        {0, 5, 5},   {116 * 5, 5, 5}, {116 * 3, 5, 3}, {116 * 3 + 115, 5, 3},
        {116, 5, 1}, {115, 1, 0},     {50, 3, 0}, // less than one action: all history goes
    };
    const std::vector<uint8_t> block(100, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSize);
        TtwkUndoRedoRepeat store;
        store.SetMaxSize(c.maxSize);
        for (int32_t i = 0; i < c.actions; ++i) {
            store.BeginUpdate("Action " + std::to_string(i + 1));
            store.AddUndo(nullptr, block);
            store.EndUpdate();
        }
        EXPECT_EQ(store.Top(), c.keptTop);
        EXPECT_EQ(store.Position(), c.keptTop);
        EXPECT_EQ(store.NameCount(), c.keptTop);
        EXPECT_EQ(store.MemoryUsed(), 116 * c.keptTop);
        if (c.keptTop > 0) {
            EXPECT_EQ(store.GetUndoName(), "Action " + std::to_string(c.actions));
        }
    }
}

TEST(UndoStore, RepeatEntriesStayCountedWhenTheBudgetClearsTheHistory) {
    TtwkUndoRedoRepeat store;
    store.SetMaxSize(50);
    const std::vector<uint8_t> block(100, 1);
    int32_t repeats = 0;
    store.BeginUpdate("Big");
    store.AddUndo(nullptr, block);
    store.AddRepeat([&repeats](auto, auto, auto) { ++repeats; }, block);
    store.EndUpdate(); // the budget is exceeded by the repeat entry alone
    EXPECT_EQ(store.Top(), 0);
    EXPECT_EQ(store.MemoryUsed(), 116);
    EXPECT_TRUE(store.CanRepeat());
    EXPECT_TRUE(store.Repeat());
    EXPECT_EQ(repeats, 1);
    store.BeginUpdate("Next"); // frees the repeat entry
    store.EndUpdate();
    EXPECT_EQ(store.MemoryUsed(), 0);
}

TEST(UndoStore, NegativeLimitsAreStoredAsUnlimited) {
    TtwkUndoRedoRepeat store;
    store.SetMaxSize(-5);
    store.SetMaxCount(-1);
    EXPECT_EQ(store.MaxSize(), 0);
    EXPECT_EQ(store.MaxCount(), 0);
}

TEST(UndoStore, ACorruptedBlockSkipsOnlyItsEntry) {
    for (const bool debugging : {true, false}) {
        SCOPED_TRACE(debugging);
        RecordingMessages messages;
        ScopedMessages install(messages);
        Document doc;
        doc.store.SetDebugging(debugging);
        doc.Action("Edit", {{0, 1}, {1, 2}, {2, 3}});
        UndoStoreTestAccess::StoredBytes(doc.store, 1, 1)[4] ^= 0x40; // the old value of step 2

        ASSERT_TRUE(doc.store.Undo());
        EXPECT_EQ(doc.Calls(), "2=0,0=0");
        EXPECT_EQ(doc.values, (std::vector<int32_t>{0, 2, 0, 0}));
        ASSERT_EQ(messages.entries.size(), debugging ? 1u : 0u);
        if (debugging) {
            EXPECT_EQ(messages.entries[0].text, "CRC32 check: corrupted data encountered!");
            EXPECT_EQ(messages.entries[0].icon, MessageIcon::Error);
        }
    }
}

TEST(UndoStore, RefusedCallsReportTheirErrorOnlyWhenDebugging) {
    struct Case {
        const char* what;
        std::function<void(Document&)> provoke;
        const char* message;
    };
    const Case cases[] = {
        {"begin twice",
         [](Document& doc) {
             doc.store.BeginUpdate("Outer");
             doc.Set(0, 1);
             doc.store.BeginUpdate("Inner");
             doc.store.EndUpdate();
             EXPECT_EQ(doc.store.GetUndoName(), "Outer");
         },
         "Already updating the undo option!"},
        {"undo while updating",
         [](Document& doc) {
             doc.Action("A", {{0, 1}});
             doc.store.BeginUpdate("B");
             EXPECT_FALSE(doc.store.Undo());
             doc.store.EndUpdate();
             EXPECT_EQ(doc.values[0], 1);
         },
         "Can't Undo, in updating mode!"},
        {"redo while updating",
         [](Document& doc) {
             doc.store.BeginUpdate("B");
             EXPECT_FALSE(doc.store.Redo());
             doc.store.EndUpdate();
         },
         "Can't Redo, in updating mode!"},
        {"repeat while updating",
         [](Document& doc) {
             doc.Action("A", {{0, 1}}, 1);
             doc.store.BeginUpdate("B");
             EXPECT_FALSE(doc.store.Repeat());
             doc.store.EndUpdate();
             EXPECT_EQ(doc.repeatsRun, 0);
         },
         "Can't Repeat, in updating mode!"},
        {"begin from an undo callback",
         [](Document& doc) {
             doc.Action("A", {{0, 1}});
             doc.store.BeginUpdate("B");
             doc.store.AddUndo([&doc](auto, auto, auto) {
                 doc.store.BeginUpdate("Nested");
                 doc.store.EndUpdate();
             });
             doc.store.EndUpdate();
             EXPECT_TRUE(doc.store.Undo());
             EXPECT_EQ(doc.store.GetUndoName(), "A");
             EXPECT_EQ(doc.store.GetRedoName(), "B");
         },
         "Already in some other undo mode!"},
    };
    for (const Case& c : cases) {
        for (const bool debugging : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (debugging ? " debugging" : " quiet"));
            RecordingMessages messages;
            ScopedMessages install(messages);
            Document doc;
            doc.store.SetDebugging(debugging);
            c.provoke(doc);
            ASSERT_EQ(messages.entries.size(), debugging ? 1u : 0u);
            if (debugging) {
                EXPECT_EQ(messages.entries[0].text, c.message);
            }
        }
    }
}

TEST(UndoStore, CallbacksThatMisuseTheStoreCannotBreakTheRunningUndo) {
    Document doc;
    doc.Action("A", {{0, 1}});
    doc.Action("B", {{1, 2}});
    doc.store.BeginUpdate("C");
    doc.Set(2, 3);
    doc.store.AddUndo([&doc](auto, auto, auto) {
        EXPECT_FALSE(doc.store.Undo());
        EXPECT_FALSE(doc.store.Redo());
        EXPECT_FALSE(doc.store.Repeat());
        doc.store.EndUpdate();    // nothing is open: no effect
        doc.store.SetMaxCount(2); // takes effect when the undo is done
        EXPECT_EQ(doc.store.Top(), 3);
    });
    doc.Set(3, 4);
    doc.store.EndUpdate();

    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.values, (std::vector<int32_t>{1, 2, 0, 0}));
    EXPECT_EQ(Joined(doc.store.GetUndoList()), "B");
    EXPECT_EQ(Joined(doc.store.GetRedoList()), "C");
    ASSERT_TRUE(doc.store.Redo());
    EXPECT_EQ(doc.values, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(UndoStore, AStrayEndUpdateKeepsTheRedoTail) {
    Document doc;
    doc.Action("A", {{0, 1}});
    doc.Action("B", {{0, 2}});
    ASSERT_TRUE(doc.store.Undo());
    doc.store.EndUpdate();
    EXPECT_EQ(doc.store.GetRedoName(), "B");
    ASSERT_TRUE(doc.store.Redo());
    EXPECT_EQ(doc.values[0], 2);
}

TEST(UndoStore, AnInactiveStoreDoesNothingAndAnswersNo) {
    Document doc;
    doc.Action("A", {{0, 1}}, 1);
    doc.store.SetActive(false);
    EXPECT_FALSE(doc.store.CanUndo());
    EXPECT_FALSE(doc.store.CanRepeat());
    EXPECT_FALSE(doc.store.Undo());
    EXPECT_FALSE(doc.store.Repeat());
    EXPECT_EQ(doc.store.GetUndoName(), "");
    EXPECT_TRUE(doc.store.GetUndoList().empty());
    doc.Action("B", {{0, 2}});
    EXPECT_EQ(doc.store.Top(), 1);
    EXPECT_EQ(doc.values[0], 2);

    doc.store.SetActive(true);
    EXPECT_EQ(Joined(doc.store.GetUndoList()), "A");
    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.values[0], 0);
}

TEST(UndoStore, AttachedMenuItemsFollowTheState) {
    struct Item final : TUndoMenuItem {
        bool enabled = true;
        std::string caption;
        void SetState(bool e, const std::string& c) override {
            enabled = e;
            caption = c;
        }
    };
    Item undo, redo, repeat;
    Document doc;
    doc.store.SetMenuItemUndo(&undo);
    doc.store.SetMenuItemRedo(&redo);
    doc.store.SetMenuItemRepeat(&repeat);
    EXPECT_FALSE(undo.enabled);
    EXPECT_EQ(undo.caption, "&Undo");

    doc.Action("Move points", {{0, 1}}, 1);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.caption, "&Undo Move points");
    EXPECT_EQ(redo.caption, "&Redo");
    EXPECT_EQ(repeat.caption, "R&epeat Move points");

    doc.store.Undo();
    EXPECT_EQ(undo.caption, "&Undo");
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.caption, "&Redo Move points");
    EXPECT_FALSE(repeat.enabled);
    EXPECT_EQ(repeat.caption, "R&epeat");

    doc.store.SetActive(false);
    EXPECT_FALSE(redo.enabled);
}

TEST(UndoStore, NamesKeepTheirFirstTwentyFiveCharacters) {
    const struct {
        const char* name;
        const char* kept;
    } cases[] = {
        {"Delete Glyphs", "Delete Glyphs"},
        {"1234567890123456789012345", "1234567890123456789012345"},
        {"12345678901234567890123456789", "1234567890123456789012345"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}, // 27 two-byte characters
    };
    for (const auto& c : cases) {
        Document doc;
        doc.Action(c.name, {{0, 1}});
        EXPECT_EQ(doc.store.GetUndoName(), c.kept);
    }
}

TEST(UndoStore, ThousandsOfEntriesInOneActionUndoAndRedoExactly) {
    Document doc;
    doc.values.assign(5000, 0);
    doc.store.BeginUpdate("Delete Glyphs");
    for (int32_t i = 0; i < 5000; ++i)
        doc.Set(i, i + 1);
    doc.store.EndUpdate();
    const int64_t memory = doc.store.MemoryUsed();
    EXPECT_EQ(memory, 5000 * (4 + 4 + 16));
    ASSERT_TRUE(doc.store.Undo());
    EXPECT_EQ(doc.values, std::vector<int32_t>(5000, 0));
    EXPECT_EQ(doc.store.MemoryUsed(), memory);
    ASSERT_TRUE(doc.store.Redo());
    for (int32_t i = 0; i < 5000; ++i)
        ASSERT_EQ(doc.values[static_cast<size_t>(i)], i + 1);
}

} // namespace
} // namespace qlr
