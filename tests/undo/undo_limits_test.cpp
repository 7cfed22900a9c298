/*
 * Checks the conversion of a kilobyte budget to bytes, clamped to the range 0 to INT32_MAX, and
 * that ApplyUndoLimits stores the count and that clamped budget on the store.
 */
#include "undo/undo_limits.h"
#include "undo/undo_store.h"

#include <gtest/gtest.h>
#include <limits>

namespace qlr {
namespace {

TEST(UndoBudgetBytes, KilobytesBecomeBytesInsideTheStoresBudget) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t kilobytes;
        int32_t bytes;
    };
    const Case cases[] = {
        {0, 0},          {1, 1024}, {2097151, 2097151 * 1024}, // the largest that fits
        {2097152, kMax}, // 2^31 bytes would wrap to a negative budget in 32 bits
        {kMax, kMax},    {-5, 0},   {std::numeric_limits<int32_t>::min(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UndoBudgetBytes(c.kilobytes), c.bytes) << c.kilobytes;
}

TEST(ApplyUndoLimits, SetsCountAndBudget) {
    TtwkUndoRedoRepeat store;
    // 3000000 KB is beyond 2097151 KB, so the budget clamps to INT32_MAX.
    ApplyUndoLimits(store, 7, 3000000);
    EXPECT_EQ(store.MaxCount(), 7);
    EXPECT_EQ(store.MaxSize(), std::numeric_limits<int32_t>::max());
    ApplyUndoLimits(store, 0, 64);
    EXPECT_EQ(store.MaxCount(), 0);
    // 64 KB gives a budget of 65536 bytes.
    EXPECT_EQ(store.MaxSize(), 64 * 1024);
}

} // namespace
} // namespace qlr
