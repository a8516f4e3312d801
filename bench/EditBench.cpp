#include "model/CellMerge.h"
#include "model/RowColumnOperations.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cq {
namespace {

constexpr int kCols = 200;
constexpr int kRows = 1000;
constexpr GridRect kWholeTable{1, 1, kCols, kRows};

// Each iteration edits a fresh largest table, built while the timer is stopped.
std::unique_ptr<TableDocument> LargestTable() {
    auto doc = std::make_unique<TableDocument>();
    doc->SGTable.Reset(kCols + 1, kRows + 1);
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
    for (auto _ : state) {
        state.PauseTiming();
        doc.reset();
        doc = prepare();
        state.ResumeTiming();
        edit(*doc);
        benchmark::DoNotOptimize(doc->SGTable.Objects(1, 1));
    }
}

void BM_JoinWholeTable(benchmark::State& state) {
    RunOnFreshTables(state, LargestTable, [](TableDocument& d) { JoinCells(d, kWholeTable); });
}

void BM_UnjoinWholeTable(benchmark::State& state) {
    RunOnFreshTables(state, LargestTableAsOneBlock,
                     [](TableDocument& d) { UnjoinCells(d, kWholeTable); });
}

void BM_UnjoinAll(benchmark::State& state) {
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

// Every row is a block of its own, so moving the first row to the end renumbers every covered
// cell of the table.
void BM_MoveRowAcrossTable(benchmark::State& state) {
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

void BM_MoveColumnAcrossTable(benchmark::State& state) {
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

#define CQ_EDIT_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(20)
CQ_EDIT_BENCHMARK(BM_JoinWholeTable);
CQ_EDIT_BENCHMARK(BM_UnjoinWholeTable);
CQ_EDIT_BENCHMARK(BM_UnjoinAll);
CQ_EDIT_BENCHMARK(BM_AppendRow);
CQ_EDIT_BENCHMARK(BM_DeleteLastRow);
CQ_EDIT_BENCHMARK(BM_AppendColumn);
CQ_EDIT_BENCHMARK(BM_DeleteLastColumn);
CQ_EDIT_BENCHMARK(BM_MoveRowAcrossTable);
CQ_EDIT_BENCHMARK(BM_MoveColumnAcrossTable);

} // namespace
} // namespace cq
