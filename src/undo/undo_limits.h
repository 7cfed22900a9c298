#pragma once

#include <cstdint>

namespace qlr {

class TtwkUndoRedoRepeat;

// The byte budget of a store for a size setting in kilobytes: kilobytes * 1024
// computed in 64 bits and held inside the store's 32-bit budget (a negative
// setting gives 0, which the store reads as unlimited).
int32_t UndoBudgetBytes(int32_t kilobytes);

// Gives a store the most actions it keeps and its byte budget from a pair of
// undo settings (count, size in kilobytes).
void ApplyUndoLimits(TtwkUndoRedoRepeat& store, int32_t maxCount, int32_t maxSizeKilobytes);

} // namespace qlr
