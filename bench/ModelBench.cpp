#include "CopyBaseline.h"
#include "LargestTable.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cq {
namespace {

// The heap that `make` leaves allocated by the table it returns.
template <typename Make> std::size_t TableHeapBytes(Make make) {
    const std::size_t before = HeapBytesInUse();
    const auto doc = std::make_unique<TableDocument>(make());
    return HeapBytesInUse() - before;
}

TableDocument StartUpModel() {
    TableDocument doc;
    doc.grid.Reset(kCols + 1, kRows + 1);
    InitTableModel(doc);
    return doc;
}

// The start-up model of the largest table: 200 x 1000 fresh cells and both alignment lists,
// compared with a copy of the bytes it allocates. Its memory is taken from the allocator:
// "bytes_per_cell" for the empty table, "bytes_per_text" for each 8-character text on top.
void BM_CreateModel(benchmark::State& state) {
    const std::size_t emptyBytes = TableHeapBytes(StartUpModel);
    const std::size_t filledBytes = TableHeapBytes([] { return LargestFilledTable(true); });
    CopyBaseline copy(CopyTarget::freshBuffer);
    for (auto _ : state) {
        {
            TableDocument doc = StartUpModel();
            benchmark::DoNotOptimize(doc);
        }
        copy.Copy(state, emptyBytes);
    }
    constexpr double kCells = static_cast<double>(kCols) * kRows;
    state.counters["bytes_per_cell"] = static_cast<double>(emptyBytes) / kCells;
    state.counters["bytes_per_text"] =
        (static_cast<double>(filledBytes) - static_cast<double>(emptyBytes)) / kCells;
    copy.Report(state);
}
BENCHMARK(BM_CreateModel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
