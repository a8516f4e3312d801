// The benchmark program's entry point. Every benchmark that times a copy beside itself
// (CopyBaseline) gets an "x_memcpy" counter beside its time: that time over the copy's, both
// measured iteration by iteration in the same run. The ratio holds where the times themselves
// swing with the machine's load. Any other work timed so, as a counter "<name>_seconds", gets
// its ratio "x_<name>" the same way.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cq {
namespace {

constexpr std::string_view kSecondsSuffix = "_seconds";

double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Adds the ratio to each run that timed a copy, and to the mean and median of such runs, then
// hands the runs to the reporter chosen on the command line.
class RatioReporter final : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display)
        : display_(std::move(display)) {}

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> withRatio = runs;
        for (Run& run : withRatio) {
            const bool comparable =
                run.run_type == Run::RT_Iteration ||
                (run.aggregate_unit == benchmark::kTime &&
                 (run.aggregate_name == "mean" || run.aggregate_name == "median"));
            if (!comparable) {
                continue;
            }
            benchmark::UserCounters ratios;
            for (const auto& [name, counter] : run.counters) {
                const std::string_view key = name;
                if (key.ends_with(kSecondsSuffix) && counter.value > 0) {
                    ratios["x_" + name.substr(0, name.size() - kSecondsSuffix.size())] =
                        SecondsPerIteration(run) / counter.value;
                }
            }
            run.counters.insert(ratios.begin(), ratios.end());
        }
        display_->ReportRuns(withRatio);
    }

    void Finalize() override { display_->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

// The allocator as the program has it, glibc's own thresholds, unless the first argument is
// kAllocatorKeeps: then every allocation up to 32 MiB (the largest that glibc lets be set)
// comes from the heap, and freed memory stays in it up to 256 MiB, so that a benchmark that
// allocates its output afresh each iteration is timed with the allocator's bookkeeping alone,
// not with the kernel handing the pages back and faulting them in again, which glibc's
// thresholds, moving with what was freed before, make one benchmark do and its twin not, by
// the order they run in. The program pays those faults; the figures with them are its own.
constexpr std::string_view kAllocatorKeeps = "--allocator=keeps-freed-memory";

bool KeepFreedMemory() {
    return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
}

} // namespace
} // namespace cq

int main(int argc, char** argv) {
    if (argc > 1 && argv[1] == cq::kAllocatorKeeps) {
        if (!cq::KeepFreedMemory()) {
            std::fputs("the allocator's thresholds could not be set\n", stderr);
            return 1;
        }
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cq::RatioReporter reporter(
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
