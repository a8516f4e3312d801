#include "CopyBaseline.h"
#include "LargestTable.h"
#include "html/TableHtml.h"

#include <benchmark/benchmark.h>

namespace cq {
namespace {

// Builds the markup of `doc` again and again into the buffer the build before it used, as the
// program's builds do, beside a copy of as many bytes into a kept buffer.
void BuildIntoKeptBuffer(benchmark::State& state, const TableDocument& doc,
                         const OutputSettings& output) {
    MarkupBuffer buffer;
    CopyBaseline copy(CopyTarget::keptBuffer);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string_view text = BuildTableMarkup(doc, output, buffer);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
        copy.Copy(state, bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_bytes"] = static_cast<double>(bytes);
    copy.Report(state);
}

// Each build goes into the buffer the one before it used, as the program's builds do.
void BM_BuildTableMarkup(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    const OutputSettings output = LowerCaseOutput();
    BuildIntoKeptBuffer(state, doc, output);
}
BENCHMARK(BM_BuildTableMarkup)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The HTML5 form of the same table, in style attributes (0) or class names (1), one line per row:
// its own writer, which is not held to the HTML 4 writer's figures.
void BM_BuildHtml5TableMarkup(benchmark::State& state) {
    TableDocument doc = LargestFilledTable(true);
    doc.border = 1;
    OutputSettings output = LowerCaseOutput();
    output.form = HtmlForm::html5;
    output.html5Style =
        state.range(0) != 0 ? Html5StyleMode::classNames : Html5StyleMode::inlineStyle;
    BuildIntoKeptBuffer(state, doc, output);
}
BENCHMARK(BM_BuildHtml5TableMarkup)
    ->ArgName("classes")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The same table with a head row and a leading column of header cells, and every data cell
// naming its two headers by id (Html5Headers=ids), or as auto writes it (scope, which says them
// exactly).
void BM_BuildHtml5TableMarkupHeaders(benchmark::State& state) {
    TableDocument doc = LargestFilledTable(true);
    doc.headerRows = 1;
    for (int c = 1; c <= doc.DataColCount(); ++c) {
        doc.grid.Record(c, 1).header = true;
    }
    for (int r = 2; r <= doc.DataRowCount(); ++r) {
        doc.grid.Record(1, r).header = true;
    }
    OutputSettings output = LowerCaseOutput();
    output.form = HtmlForm::html5;
    output.html5Headers = state.range(0) != 0 ? Html5HeadersMode::ids : Html5HeadersMode::automatic;
    BuildIntoKeptBuffer(state, doc, output);
}
BENCHMARK(BM_BuildHtml5TableMarkupHeaders)
    ->ArgName("ids")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// A build into a text of its own, which every build allocates afresh.
void BM_BuildTableMarkupText(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    const OutputSettings output = LowerCaseOutput();
    CopyBaseline copy(CopyTarget::freshBuffer);
    std::size_t bytes = 0;
    for (auto _ : state) {
        {
            std::string text = BuildTableMarkup(doc, output);
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        }
        copy.Copy(state, bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["output_bytes"] = static_cast<double>(bytes);
    copy.Report(state);
}
BENCHMARK(BM_BuildTableMarkupText)
    ->ArgName("one_line")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
