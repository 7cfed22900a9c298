// The hook a client uses to finish work its callbacks gathered: it runs once
// after the callbacks of every Undo, Redo and Repeat, and never otherwise.
#include "undo/undo_store.h"

#include <gtest/gtest.h>

namespace {

using namespace qlr;

TEST(UndoAfterRun, RunsOnceAfterEachCommandsCallbacks) {
    TtwkUndoRedoRepeat store;
    std::vector<std::string> log;
    store.SetAfterRun([&] { log.push_back("after"); });
    const auto step = [&](const char* name) {
        return [&log, name](auto, auto, auto) { log.push_back(name); };
    };
    store.BeginUpdate("Action");
    store.AddUndo(step("undo 1"));
    store.AddUndo(step("undo 2"));
    store.AddRepeat(step("repeat"));
    store.EndUpdate();
    EXPECT_TRUE(log.empty());

    ASSERT_TRUE(store.Repeat());
    EXPECT_EQ(log, (std::vector<std::string>{"repeat", "after"}));
    log.clear();
    ASSERT_TRUE(store.Undo());
    EXPECT_EQ(log, (std::vector<std::string>{"undo 2", "undo 1", "after"}));
    log.clear();
    EXPECT_FALSE(store.Undo()); // refused: no callbacks, no hook
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(store.Redo()); // nothing was recorded the way back
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

} // namespace
