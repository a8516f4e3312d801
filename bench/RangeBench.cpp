#include "LargestTable.h"
#include "clipboard/RangeClipboard.h"
#include "model/TableEditor.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// 編集 > ｺﾋﾟｰ of the whole largest table: its tab-separated text, its markup and the program's
// own form, all three built.
void BM_CopyWholeTableRange(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RangeForClipboard(doc, kWholeTable, LowerCaseOutput()));
    }
}

// The own form pasted back over the whole table through the editor, as one step.
void BM_PasteOwnFormOverWholeTable(benchmark::State& state) {
    TableEditor editor;
    editor.RecoverTable(LargestFilledTable(true));
    const RangeClipboard copied =
        RangeForClipboard(editor.Document(), kWholeTable, LowerCaseOutput());
    for (auto _ : state) {
        const std::optional<PastedCells> cells = CellsOfClipboard(copied.cells);
        const EditUnit unit(editor, "貼り付け");
        benchmark::DoNotOptimize(editor.PasteCells(*cells, 1, 1));
    }
}

// 編集 > 下方向にｺﾋﾟｰ over the whole table, as one step: the first row into the other 999.
void BM_FillDownWholeTable(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TableEditor editor;
        editor.RecoverTable(LargestFilledTable(true));
        state.ResumeTiming();
        const EditUnit unit(editor, "下方向にｺﾋﾟｰ");
        benchmark::DoNotOptimize(editor.FillCells(kWholeTable, FillDirection::down));
    }
}

BENCHMARK(BM_CopyWholeTableRange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteOwnFormOverWholeTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDownWholeTable)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
