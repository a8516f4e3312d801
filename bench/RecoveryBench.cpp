#include "LargestTable.h"
#include "session/RecoveryCopy.h"
#include "session/RecoveryStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace cq {
namespace {

// A folder of its own under the system's temporary folder, removed afterwards.
struct BenchFolder {
    BenchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("cellquilt-bench-" + std::to_string(seed()) + std::to_string(seed()));
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// What the main window does on the event loop a short while after a command leaves the largest
// table modified: the copy composed (its header and the table file markup) and written whole by
// replacement into the state folder. Without an fsync, so it is the cost the user's session pays,
// the disk's own write-back not counted.
void BM_RecoveryCopyWrite(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(state.range(0) != 0);
    const RecoveryHeader header{std::filesystem::path("/home/user/ページ.html"), true};
    BenchFolder folder;
    std::optional<RecoveryStore> store = RecoveryStore::Open(folder.path / "cellquilt");
    if (!store) {
        state.SkipWithError("no recovery store");
        return;
    }
    MarkupBuffer buffer;
    std::string copy;
    for (auto _ : state) {
        ComposeRecoveryCopy(doc, header, buffer, copy);
        if (!store->Write(copy).Replaced()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * copy.size()));
    state.counters["copy_bytes"] = static_cast<double>(copy.size());
}
BENCHMARK(BM_RecoveryCopyWrite)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The composing alone, on the largest table.
void BM_RecoveryCopyCompose(benchmark::State& state) {
    const TableDocument doc = LargestFilledTable(true);
    const RecoveryHeader header{std::filesystem::path("/home/user/page.html"), true};
    MarkupBuffer buffer;
    std::string copy;
    for (auto _ : state) {
        ComposeRecoveryCopy(doc, header, buffer, copy);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_RecoveryCopyCompose)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
