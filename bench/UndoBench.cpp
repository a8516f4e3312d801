#include "CopyBaseline.h"
#include "LargestTable.h"
#include "model/TableEditor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace cq {
namespace {

// The largest table through its editor, an 8-character text in every cell, each one its own,
// pasted in one step (which keeps only the empty cells it wrote over).
std::unique_ptr<TableEditor> LargestFilledEditor() {
    auto editor = std::make_unique<TableEditor>();
    editor->NewTable(TableStart{kCols, kRows, {}, "[連結]"});
    PastedCells texts;
    texts.cells.Reset(kCols + 1, kRows + 1);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kCols; ++c) {
            texts.cells.SetText(c, r, "t" + std::to_string(1000000 + r * kCols + c));
        }
    }
    const EditUnit unit(*editor, "貼り付け");
    editor->PasteCells(texts, 1, 1);
    return editor;
}

// Each iteration times one undo (or one redo) of the command's step; the step is brought back
// to the other side while the timer is stopped.
void TimeSwap(benchmark::State& state, const std::function<void(TableEditor&)>& command,
              bool timeUndo) {
    const std::unique_ptr<TableEditor> editor = LargestFilledEditor();
    {
        const EditUnit unit(*editor, "命令");
        command(*editor);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!timeUndo) {
            editor->Undo();
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(timeUndo ? editor->Undo() : editor->Redo());
        state.PauseTiming();
        if (timeUndo) {
            editor->Redo();
        }
        state.ResumeTiming();
    }
}

void JoinWholeTable(TableEditor& editor) {
    editor.JoinCells(kWholeTable);
}

void AppendColumn(TableEditor& editor) {
    editor.AppendColumn();
}

void BM_UndoJoinCells(benchmark::State& state) {
    TimeSwap(state, JoinWholeTable, true);
}

void BM_RedoJoinCells(benchmark::State& state) {
    TimeSwap(state, JoinWholeTable, false);
}

void BM_UndoAppendColumn(benchmark::State& state) {
    TimeSwap(state, AppendColumn, true);
}

void BM_RedoAppendColumn(benchmark::State& state) {
    TimeSwap(state, AppendColumn, false);
}

// The memory that 100 steps of the command keep, as the history counts it and as the heap
// grows: `command` is given the step's number.
void KeepSteps(benchmark::State& state, const std::function<void(TableEditor&, int)>& command) {
    for (auto _ : state) {
        state.PauseTiming();
        const std::unique_ptr<TableEditor> editor = LargestFilledEditor();
        const auto historyBefore = static_cast<double>(editor->History().Bytes());
        const auto heapBefore = static_cast<double>(HeapBytesInUse());
        state.ResumeTiming();
        for (int step = 0; step < 100; ++step) {
            const EditUnit unit(*editor, "命令");
            command(*editor, step);
        }
        state.PauseTiming();
        constexpr double kMiB = 1 << 20;
        state.counters["steps"] = static_cast<double>(editor->History().UndoCount() - 1);
        state.counters["history_MiB"] =
            (static_cast<double>(editor->History().Bytes()) - historyBefore) / kMiB;
        state.counters["heap_growth_MiB"] =
            (static_cast<double>(HeapBytesInUse()) - heapBefore) / kMiB;
        state.ResumeTiming();
    }
}

// Joins and unjoins of the whole table, one after the other; the first join covers every text.
void BM_KeepJoinsAndUnjoins(benchmark::State& state) {
    KeepSteps(state, [](TableEditor& editor, int step) {
        step % 2 == 0 ? void(editor.JoinCells(kWholeTable)) : void(editor.UnjoinCells(kWholeTable));
    });
}

// The cell attribute dialog's OK over the whole table, with other values each time.
void BM_KeepCellAttributeChanges(benchmark::State& state) {
    KeepSteps(state, [](TableEditor& editor, int step) {
        const auto code = static_cast<std::uint8_t>(step % 5);
        editor.SetCellAttributes(kWholeTable, CellAttributes{code, code, step % 2 == 0});
    });
}

#define CQ_UNDO_BENCHMARK(name, table)                                                             \
    BENCHMARK(name)->Name(#name "/" table)->Unit(benchmark::kMillisecond)->Iterations(20)
CQ_UNDO_BENCHMARK(BM_UndoJoinCells, "whole_table");
CQ_UNDO_BENCHMARK(BM_RedoJoinCells, "whole_table");
CQ_UNDO_BENCHMARK(BM_UndoAppendColumn, "filled");
CQ_UNDO_BENCHMARK(BM_RedoAppendColumn, "filled");
BENCHMARK(BM_KeepJoinsAndUnjoins)
    ->Name("BM_KeepJoinsAndUnjoins/100_steps/whole_table")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_KeepCellAttributeChanges)
    ->Name("BM_KeepCellAttributeChanges/100_steps/whole_table")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace cq
