#include "process/ProgramStart.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <sys/wait.h>
#include <vector>

namespace cq {
namespace {

// Starting the browser while this program holds as much memory as it does with the largest
// table: the start of /bin/true on a page path, until the start has succeeded (not until the
// program ends).
void BM_StartProgram(benchmark::State& state) {
    std::vector<char> resident(50u << 20);
    std::memset(resident.data(), 1, resident.size());
    for (auto _ : state) {
        const ProgramStart started = StartProgram("/bin/true", {"/tmp/quiltview.html"});
        state.PauseTiming();
        ::waitpid(started.pid, nullptr, 0);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(resident.data());
}
BENCHMARK(BM_StartProgram)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cq
