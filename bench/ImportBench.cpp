#include "CopyBaseline.h"
#include "LargestTable.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/PasteCells.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cq {
namespace {

// Reading the largest table back from its own markup.
void BM_ImportHtmlTable(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    const std::string markup = BuildTableMarkup(doc, LowerCaseOutput());
    CopyBaseline copy(CopyTarget::freshBuffer); // the markup it reads, into a new table
    for (auto _ : state) {
        {
            ImportedTable imported = ImportHtmlTable(markup, doc);
            benchmark::DoNotOptimize(imported.table->grid.Text(200, 1000).data());
        }
        copy.Copy(state, markup.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * markup.size()));
    state.counters["markup_bytes"] = static_cast<double>(markup.size());
    copy.Report(state);
}
BENCHMARK(BM_ImportHtmlTable)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Pasting a tab-separated range of 200 x 1000 texts into a table of one cell: reading the
// fields, then planning and applying the paste, which grows the table to the largest.
void BM_PasteTsvRange(benchmark::State& state) {
    const TableDocument source = LargestFilledTable(true, "a&<b");
    std::string tsv;
    for (int r = 1; r < source.grid.RowCount(); ++r) {
        for (int c = 1; c < source.grid.ColCount(); ++c) {
            tsv += source.grid.Text(c, r);
            tsv += c + 1 < source.grid.ColCount() ? "\t" : "\r\n";
        }
    }
    CopyBaseline copy(CopyTarget::freshBuffer); // the range it reads, into a grown table
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<TableDocument>();
        InitTableModel(*doc);
        state.ResumeTiming();
        ImportedTable imported = ImportTextTable(tsv, '\t', true, *doc);
        const PastedCells pasted{std::move(imported.table->grid), true};
        const auto plan = PlanPaste(*doc, 1, 1, pasted);
        ApplyPaste(*doc, std::get<PastePlan>(plan), pasted);
        benchmark::DoNotOptimize(doc->grid.Text(200, 1000).data());
        doc.reset();
        copy.Copy(state, tsv.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * tsv.size()));
    state.counters["tsv_bytes"] = static_cast<double>(tsv.size());
    copy.Report(state);
}
BENCHMARK(BM_PasteTsvRange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
