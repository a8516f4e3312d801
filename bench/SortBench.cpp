#include "LargestTable.h"
#include "import/ReadableText.h"
#include "model/TableEditor.h"

#include <benchmark/benchmark.h>

#include <string>

namespace cq {
namespace {

// 行操作 > 並べ替え on the largest table through its editor, as the command makes it: every body
// row, the cells read as a reader sees them, each sort one step. The sorts go ascending and
// descending in turn, so that each moves every row.
void SortLargestTable(benchmark::State& state, SortKind kind, bool twoKeys) {
    TableEditor editor;
    TableDocument table = LargestFilledTable(true, kind == SortKind::number ? "" : "セル");
    if (kind == SortKind::number) {
        // Numbers as people write them: thousands separators, some in full-width digits.
        for (int r = 1; r <= kRows; ++r) {
            const std::string digits = std::to_string(1000 + (r * 7919) % 900000);
            const std::string grouped =
                digits.size() > 3
                    ? digits.substr(0, digits.size() - 3) + "," + digits.substr(digits.size() - 3)
                    : digits;
            table.grid.SetText(1, r,
                               r % 3 == 0 ? "１２，" + digits.substr(digits.size() - 3) : grouped);
        }
    }
    editor.RecoverTable(std::move(table));
    RowSort sort;
    sort.first = 1;
    sort.last = kRows;
    sort.shownText = ShownTextOfCell;
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        sort.keys = {SortKey{1, descending, kind}};
        if (twoKeys) {
            sort.keys.push_back(SortKey{2, !descending, kind});
        }
        const EditUnit unit(editor, "並べ替え");
        benchmark::DoNotOptimize(editor.SortRows(sort));
    }
    state.counters["steps"] = static_cast<double>(editor.History().UndoCount());
}

void BM_SortRowsByText(benchmark::State& state) {
    SortLargestTable(state, SortKind::text, false);
}

void BM_SortRowsByNumber(benchmark::State& state) {
    SortLargestTable(state, SortKind::number, false);
}

void BM_SortRowsByTwoTextKeys(benchmark::State& state) {
    SortLargestTable(state, SortKind::text, true);
}

BENCHMARK(BM_SortRowsByText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRowsByNumber)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRowsByTwoTextKeys)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
