#include "LargestTable.h"
#include "html/TableHtml.h"
#include "import/PageTables.h"
#include "model/TableEditor.h"
#include "page/TableFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace cq {
namespace {

// The largest table's page opened as the program opens it, with its file state following the
// editor, then put back into it, unchanged (0), with one cell's text changed (1), with a row
// inserted in the middle (2) or with a column inserted in the middle (3, every row written with
// its new cell between runs of its cells' bytes), beside writing the table's markup alone into a
// kept buffer, in the same run: x_markup is their ratio.
void BM_PutTableBack(benchmark::State& state) {
    const TableDocument filled = LargestFilledTable(false);
    const PageWithTable built =
        BuildTablePage(BuildTableFileMarkup(filled, true), false, "largest");
    ImportedTable imported = ImportPageTable(built.bytes, 0, filled, CellReading{});
    if (!imported.table || !imported.capture) {
        state.SkipWithError("the page gave no capture");
        return;
    }
    TableEditor editor;
    TableFiles files(editor);
    editor.RecoverTable(*imported.table);
    files.Set(TableFile::Read(
        "largest.html",
        PageWithTable{built.bytes, *imported.place,
                      std::make_shared<const KeptTable>(
                          KeptTable{built.bytes.substr(imported.place->begin,
                                                       imported.place->end - imported.place->begin),
                                    *imported.capture, *imported.table})},
        0, HtmlForm::html4, 0));
    if (state.range(0) != 0) {
        const EditUnit unit(editor, "入力");
        if (state.range(0) == 1) {
            editor.SetCellText(100, 500, "changed");
        } else if (state.range(0) == 2) {
            editor.InsertRows(500, 1);
        } else {
            editor.InsertColumns(100, 1);
        }
    }
    const TableDocument& doc = editor.Document();
    MarkupBuffer buffer;
    double putSeconds = 0;
    double markupSeconds = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::optional<PageWithTable> put = files.Current().PutBack(doc, {});
        const auto middle = std::chrono::steady_clock::now();
        const std::string_view markup = BuildTableFileMarkup(doc, true, buffer);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(put->bytes.data());
        benchmark::DoNotOptimize(markup.data());
        bytes = put->bytes.size();
        putSeconds += std::chrono::duration<double>(middle - start).count();
        markupSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["page_bytes"] = static_cast<double>(bytes);
    state.counters["markup_seconds"] =
        benchmark::Counter(markupSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_markup"] = putSeconds / markupSeconds;
}
BENCHMARK(BM_PutTableBack)
    ->ArgName("change")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
