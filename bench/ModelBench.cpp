#include "LargestTable.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// The start-up model of the largest table: 200 x 1000 fresh cells and both alignment lists.
void BM_CreateModel(benchmark::State& state) {
    double bytes = 0;
    for (auto _ : state) {
        TableDocument doc;
        doc.grid.Reset(201, 1001);
        InitTableModel(doc);
        benchmark::DoNotOptimize(doc);
        bytes = CellRecordBytes(doc);
    }
    state.counters["output_bytes"] = bytes;
    state.counters["bytes_per_cell"] = static_cast<double>(sizeof(TableGrid::Cell));
}
BENCHMARK(BM_CreateModel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
