#include "CopyBaseline.h"
#include "LargestTable.h"
#include "html/TableHtml.h"
#include "preview/PreviewPage.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// The whole preview page around the markup of the largest table, encoded in the page's charset,
// with ASCII or Japanese cell texts; bytes per second are bytes of the written page.
void BM_BuildPreviewPage(benchmark::State& state, std::string_view prefix, const char* charset) {
    const TableDocument doc = LargestFilledTable(true, prefix);
    OutputSettings output = LowerCaseOutput();
    output.previewCharset = charset;
    const std::string table = BuildTableMarkup(doc, output);
    CopyBaseline copy(CopyTarget::freshBuffer);
    std::size_t bytes = 0;
    for (auto _ : state) {
        {
            std::string page = BuildPreviewPage(doc, output, table).value();
            bytes = page.size();
            benchmark::DoNotOptimize(page.data());
        }
        copy.Copy(state, bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_bytes"] = static_cast<double>(bytes);
    copy.Report(state);
}
BENCHMARK_CAPTURE(BM_BuildPreviewPage, ascii_shift_jis, "cell", "Shift_JIS")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_shift_jis, "表計算セ", "Shift_JIS")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_utf8, "表計算セ", "UTF-8")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, ascii_utf8, "cell", "UTF-8")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
