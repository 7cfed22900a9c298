#include "undo/undo_store.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// One action of many small entries, the shape of deleting thousands of glyphs
// from a large font: recording it, then undoing and redoing it, where every
// callback records its counterpart as the real operations do.
struct GlyphRows {
    qlr::TtwkUndoRedoRepeat store;
    std::vector<uint8_t> record = std::vector<uint8_t>(size_t{120}, uint8_t{0x5A});

    void Toggle(int32_t glyph) {
        store.AddUndo(
            [this](auto block, auto, auto) {
                int32_t g = 0;
                qlr::ReadUndoBlock(block, g);
                Toggle(g);
            },
            qlr::UndoBlockOf(glyph), record);
    }
};

void BM_UndoStoreRecordAction(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        GlyphRows rows;
        rows.store.SetAllowGroupUndo(false);
        rows.store.BeginUpdate("Delete Glyphs");
        for (int32_t g = 0; g < entries; ++g)
            rows.Toggle(g);
        rows.store.EndUpdate();
        benchmark::DoNotOptimize(rows.store.MemoryUsed());
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_UndoStoreRecordAction)->Arg(5000)->Arg(49382);

void BM_UndoStoreUndoRedo(benchmark::State& state) {
    const auto entries = static_cast<int32_t>(state.range(0));
    GlyphRows rows;
    rows.store.SetAllowGroupUndo(false);
    for (int action = 0; action < 20; ++action) { // older history the commands must not walk
        rows.store.BeginUpdate("Clear Glyphs");
        for (int32_t g = 0; g < 1000; ++g)
            rows.Toggle(g);
        rows.store.EndUpdate();
    }
    rows.store.BeginUpdate("Delete Glyphs");
    for (int32_t g = 0; g < entries; ++g)
        rows.Toggle(g);
    rows.store.EndUpdate();
    for (auto _ : state) {
        rows.store.Undo();
        rows.store.Redo();
    }
    state.SetItemsProcessed(state.iterations() * entries * 2);
}
BENCHMARK(BM_UndoStoreUndoRedo)->Arg(5000)->Arg(49382)->Unit(benchmark::kMillisecond);

} // namespace
