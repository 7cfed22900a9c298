/*
 * Turns an undo count and a kilobyte size setting into a store's limits, with the size clamped to
 * a 32-bit byte budget.
 */
#include "undo/undo_limits.h"

#include "undo/undo_store.h"

#include <algorithm>
#include <limits>

namespace qlr {

int32_t UndoBudgetBytes(int32_t kilobytes) {
    // Example: 2048 gives 2,097,152; larger products are clamped to 2,147,483,647.
    const int64_t bytes = int64_t(kilobytes) * 1024;
    return int32_t(std::clamp<int64_t>(bytes, 0, std::numeric_limits<int32_t>::max()));
}

void ApplyUndoLimits(TtwkUndoRedoRepeat& store, int32_t maxCount, int32_t maxSizeKilobytes) {
    store.SetMaxCount(maxCount);
    store.SetMaxSize(UndoBudgetBytes(maxSizeKilobytes));
}

} // namespace qlr
