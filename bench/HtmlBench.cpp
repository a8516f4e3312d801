#include "html/TableHtml.h"
#include "model/TableDocument.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// The largest table, 200 x 1000, with an 8-character text in every cell.
TableDocument LargestFilledTable(bool shortOutput) {
    TableDocument doc;
    doc.SGTable.Reset(201, 1001);
    InitTableModel(doc);
    doc.FTagLower = true;
    doc.FShortOutput = shortOutput;
    for (int r = 1; r < doc.SGTable.RowCount(); ++r) {
        for (int c = 1; c < doc.SGTable.ColCount(); ++c) {
            doc.SGTable.SetCells(c, r, "cell" + std::to_string(1000 + (c * 7 + r) % 9000));
        }
    }
    return doc;
}

void BM_BuildTableHtml(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = BuildTableHtml(doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["markup_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildTableHtml)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
