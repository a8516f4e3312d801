#include "LargestTable.h"
#include "import/CellMarkupCheck.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// The largest table with markup in every cell, some of it broken, as a new table gives it.
TableEditor& MarkupTableEditor() {
    static TableEditor editor;
    static const bool filled = [] {
        TableDocument doc = FilledTable(kCols, kRows, true);
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                doc.grid.SetText(c, r,
                                 (c + r) % 50 == 0 ? "Q&A <b>open" : "<b>x</b> &amp; <i>y</i>");
            }
        }
        const EditUnit unit(editor, "開く");
        editor.ReplaceTable(std::move(doc));
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return editor;
}

// What a change of the table's shape or a new table costs: every written cell checked again.
void BM_CellMarkupCheckWholeTable(benchmark::State& state) {
    TableEditor& editor = MarkupTableEditor();
    for (auto _ : state) {
        const CellMarkupFaults faults(editor);
        benchmark::DoNotOptimize(faults.Count());
    }
}
BENCHMARK(BM_CellMarkupCheckWholeTable)->Unit(benchmark::kMillisecond);

// The markup pane's and the status bar's question over the whole table: the first faulty cell.
void BM_CellMarkupFirstFault(benchmark::State& state) {
    const CellMarkupFaults faults(MarkupTableEditor());
    for (auto _ : state) {
        benchmark::DoNotOptimize(faults.FirstIn(GridRect{1, kRows / 2, kCols, kRows}));
    }
}
BENCHMARK(BM_CellMarkupFirstFault)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cq
