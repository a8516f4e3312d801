#include "CopyBaseline.h"
#include "LargestTable.h"
#include "html/TableHtml.h"
#include "preview/PreviewPage.h"
#include "text/TextCodec.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace cq {
namespace {

// The preview page of the largest table with `prefix` texts, in `charset`: what it is made from.
struct PageInput {
    TableDocument doc;
    OutputSettings output;
    std::string table;

    PageInput(std::string_view prefix, const char* charset)
        : doc(LargestFilledTable(true, prefix)), output(LowerCaseOutput()) {
        output.previewCharset = charset;
        table = BuildTableMarkup(doc, output);
    }

    std::size_t Build() const {
        const std::string page = BuildPreviewPage(doc, output, table).value();
        benchmark::DoNotOptimize(page.data());
        return page.size();
    }
};

// The whole preview page around the markup of the largest table, encoded in the page's charset,
// with ASCII or Japanese cell texts; bytes per second are bytes of the written page. Beside the
// copy, the pages of other texts than ASCII time the ASCII page (ASCII texts, Shift_JIS) after
// each iteration, outside their own time, for their ratio to it in the same run
// ("x_ascii_page").
void BM_BuildPreviewPage(benchmark::State& state, std::string_view prefix, const char* charset,
                         VectorSet vectors = BestVectorSet()) {
    if (vectors > BestVectorSet()) {
        state.SkipWithError("the processor lacks these vectors");
        return;
    }
    LimitVectorSet(vectors);
    const PageInput input(prefix, charset);
    const std::optional<PageInput> ascii =
        prefix == "cell" ? std::nullopt
                         : std::optional<PageInput>(std::in_place, "cell", "Shift_JIS");
    CopyBaseline copy(CopyTarget::freshBuffer);
    std::size_t bytes = 0;
    double asciiSeconds = 0;
    for (auto _ : state) {
        bytes = input.Build();
        copy.Copy(state, bytes);
        if (ascii) {
            state.PauseTiming();
            const auto start = std::chrono::steady_clock::now();
            ascii->Build();
            asciiSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_bytes"] = static_cast<double>(bytes);
    if (ascii) {
        state.counters["ascii_page_seconds"] =
            benchmark::Counter(asciiSeconds, benchmark::Counter::kAvgIterations);
    }
    copy.Report(state);
    LimitVectorSet(BestVectorSet());
}
BENCHMARK_CAPTURE(BM_BuildPreviewPage, ascii_shift_jis, "cell", "Shift_JIS")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_shift_jis, "表計算セ", "Shift_JIS")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_utf8, "表計算セ", "UTF-8")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, ascii_utf8, "cell", "UTF-8")->Unit(benchmark::kMillisecond);
// The UTF-8 page of Japanese texts on each path a processor may take: with AVX2 at most, with
// SSE2 alone.
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_utf8_avx2, "表計算セ", "UTF-8", VectorSet::avx2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildPreviewPage, japanese_utf8_sse2, "表計算セ", "UTF-8", VectorSet::sse2)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
