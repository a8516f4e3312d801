#include "LargestTable.h"
#include "html/TableHtml.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

void BM_BuildTableHtml(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    const OutputSettings output = LowerCaseOutput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = BuildTableHtml(doc, output);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildTableHtml)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
