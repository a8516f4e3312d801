#include "CopyBaseline.h"
#include "LargestTable.h"
#include "model/CellMerge.h"
#include "model/RowColumnOperations.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cq {
namespace {

// Each iteration edits a fresh largest table, built while the timer is stopped, and is compared
// with a copy of the table's cell records, which the edits read and write in place.
std::unique_ptr<TableDocument> LargestTable() {
    auto doc = std::make_unique<TableDocument>();
    doc->grid.Reset(kCols + 1, kRows + 1);
    InitTableModel(*doc);
    return doc;
}

std::unique_ptr<TableDocument> LargestTableAsOneBlock() {
    auto doc = LargestTable();
    JoinCells(*doc, kWholeTable);
    return doc;
}

template <typename Prepare, typename Edit>
void RunOnFreshTables(benchmark::State& state, Prepare prepare, Edit edit) {
    std::unique_ptr<TableDocument> doc;
    CopyBaseline copy(CopyTarget::keptBuffer);
    for (auto _ : state) {
        state.PauseTiming();
        doc.reset();
        doc = prepare();
        state.ResumeTiming();
        edit(*doc);
        benchmark::DoNotOptimize(doc->grid.Record(1, 1));
        copy.Copy(state, CellRecordBytes(*doc));
    }
    copy.Report(state);
}

void BM_JoinCells(benchmark::State& state) {
    RunOnFreshTables(state, LargestTable, [](TableDocument& d) { JoinCells(d, kWholeTable); });
}

void BM_UnjoinCells(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock,
                     [](TableDocument& d) { UnjoinCells(d, kWholeTable); });
}

void BM_UnjoinAllCells(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock, [](TableDocument& d) { UnjoinAllCells(d); });
}

void BM_AppendRow(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock, [](TableDocument& d) { AppendRow(d); });
}

// The whole table is one block, so the delete shrinks it along the whole last row.
void BM_DeleteLastRow(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock,
                     [](TableDocument& d) { DeleteLastRow(d, kWholeTable); });
}

void BM_AppendColumn(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock, [](TableDocument& d) { AppendColumn(d); });
}

void BM_DeleteLastColumn(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock,
                     [](TableDocument& d) { DeleteLastColumn(d, kWholeTable); });
}

// A row (column) put in at the top (left) of the table moves the whole block along, so every
// covered cell of the table is renumbered.
void BM_InsertRowAtTop(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock, [](TableDocument& d) { InsertRows(d, 1, 1); });
}

void BM_InsertColumnAtLeft(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock,
                     [](TableDocument& d) { InsertColumns(d, 1, 1); });
}

// Every row is a block of its own, so moving the first row to the end renumbers every covered
// cell of the table.
void BM_MoveRow(benchmark::State& state) {
    RunOnFreshTables(
        state,
        [] {
            auto doc = LargestTable();
            for (int r = 1; r <= kRows; ++r) {
                JoinCells(*doc, GridRect{1, r, kCols, r});
            }
            return doc;
        },
        [](TableDocument& d) { MoveRow(d, 1, kRows); });
}

void BM_MoveColumn(benchmark::State& state) {
    RunOnFreshTables(
        state,
        [] {
            auto doc = LargestTable();
            for (int c = 1; c <= kCols; ++c) {
                JoinCells(*doc, GridRect{c, 1, c, kRows});
            }
            return doc;
        },
        [](TableDocument& d) { MoveColumn(d, 1, kCols); });
}

// Named after the operation, then what it works on.
#define CQ_EDIT_BENCHMARK(name, table)                                                             \
    BENCHMARK(name)->Name(#name "/" table)->Unit(benchmark::kMillisecond)->Iterations(20)
CQ_EDIT_BENCHMARK(BM_JoinCells, "whole_table");
CQ_EDIT_BENCHMARK(BM_UnjoinCells, "whole_table");
CQ_EDIT_BENCHMARK(BM_UnjoinAllCells, "one_block");
CQ_EDIT_BENCHMARK(BM_AppendRow, "one_block");
CQ_EDIT_BENCHMARK(BM_DeleteLastRow, "one_block");
CQ_EDIT_BENCHMARK(BM_AppendColumn, "one_block");
CQ_EDIT_BENCHMARK(BM_DeleteLastColumn, "one_block");
CQ_EDIT_BENCHMARK(BM_InsertRowAtTop, "one_block");
CQ_EDIT_BENCHMARK(BM_InsertColumnAtLeft, "one_block");
CQ_EDIT_BENCHMARK(BM_MoveRow, "rows_as_blocks");
CQ_EDIT_BENCHMARK(BM_MoveColumn, "columns_as_blocks");

} // namespace
} // namespace cq
