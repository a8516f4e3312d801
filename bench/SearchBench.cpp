#include "LargestTable.h"
#include "model/TableEditor.h"
#include "search/CellSearch.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace cq {
namespace {

// The largest table, an 8-character text in every cell ("cell" and four digits), in an editor.
std::unique_ptr<TableEditor> LargestFilledEditor() {
    auto editor = std::make_unique<TableEditor>();
    editor->RecoverTable(LargestFilledTable(true));
    return editor;
}

// すべて置換 as the window makes it: the replacements found over the whole table, then one
// editor call in one unit, which records the step. Every cell holds a match; the step is undone
// while the timer is stopped.
void TimeReplaceAll(benchmark::State& state, SearchedText over) {
    const std::unique_ptr<TableEditor> editor = LargestFilledEditor();
    const SearchQuery query{"CELL", false, false, over};
    for (auto _ : state) {
        Replacement replacement =
            ReplaceInCells(editor->Document(), query, "item", false, kWholeTable);
        {
            const EditUnit unit(*editor, "すべて置換");
            benchmark::DoNotOptimize(editor->SetCellTexts(std::move(replacement.texts)));
        }
        state.PauseTiming();
        editor->Undo();
        state.ResumeTiming();
    }
}

void BM_ReplaceAll(benchmark::State& state) {
    TimeReplaceAll(state, SearchedText::markup);
}

void BM_ReplaceAllReadersText(benchmark::State& state) {
    TimeReplaceAll(state, SearchedText::readersText);
}

// 次を検索 from the first cell to the only match, in the last cell: every cell read once.
void BM_FindInLastCell(benchmark::State& state) {
    const std::unique_ptr<TableEditor> editor = LargestFilledEditor();
    {
        const EditUnit unit(*editor, "入力");
        editor->SetCellText(kCols, kRows, "needle");
    }
    const SearchQuery query{"NEEDLE", false, false, SearchedText::readersText};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindCell(editor->Document(), query, kWholeTable, 1, 1, SearchDirection::next));
    }
}

BENCHMARK(BM_ReplaceAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAllReadersText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindInLastCell)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
