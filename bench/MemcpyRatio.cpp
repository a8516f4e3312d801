// The benchmark program's entry point. Every benchmark that reports an "output_bytes" counter
// gets an "x_memcpy" counter beside its time: that time over the time of BM_Memcpy copying the
// same number of bytes, measured in the same run. The ratio holds where the times themselves
// swing with the machine's load.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace cq {
namespace {

constexpr const char* kOutputBytes = "output_bytes";
constexpr const char* kCopyName = "BM_Memcpy";

// Copies between two buffers that are already in memory, so that no page fault is counted.
void BM_Memcpy(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::vector<char> from(bytes, 'x');
    std::vector<char> to(bytes, '\0');
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

double SecondsPerIteration(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// Holds every run back until the copies have been measured too, then hands them to the
// reporter chosen on the command line with the ratio added.
class RatioReporter final : public benchmark::BenchmarkReporter {
public:
    explicit RatioReporter(std::unique_ptr<benchmark::BenchmarkReporter> display)
        : display_(std::move(display)) {}

    bool ReportContext(const Context& context) override {
        if (!contextReported_) {
            contextReported_ = true;
            return display_->ReportContext(context);
        }
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates of a size that does not change hold it too, or 0 for its spread.
            if (const auto bytes = run.counters.find(kOutputBytes);
                bytes != run.counters.end() && bytes->second.value > 0) {
                outputSizes_.insert(static_cast<std::int64_t>(bytes->second.value));
            }
        }
        groups_.push_back(runs);
    }

    const std::set<std::int64_t>& OutputSizes() const { return outputSizes_; }

    // Reports every run held back, the ratio added to each time of a run with an output size.
    void Flush() {
        using Key = std::tuple<std::int64_t, std::string, std::int64_t>;
        auto key = [](std::int64_t bytes, const Run& run) {
            return Key{bytes, run.aggregate_name, run.repetition_index};
        };
        std::map<Key, double> copySeconds;
        for (const std::vector<Run>& runs : groups_) {
            for (const Run& run : runs) {
                if (run.run_name.function_name == kCopyName) {
                    copySeconds[key(CopiedBytes(run), run)] = SecondsPerIteration(run);
                }
            }
        }
        for (std::vector<Run>& runs : groups_) {
            for (Run& run : runs) {
                const auto bytes = run.counters.find(kOutputBytes);
                if (bytes == run.counters.end() || run.aggregate_unit != benchmark::kTime) {
                    continue;
                }
                const auto copy =
                    copySeconds.find(key(static_cast<std::int64_t>(bytes->second.value), run));
                if (copy != copySeconds.end() && copy->second > 0) {
                    run.counters["x_memcpy"] = SecondsPerIteration(run) / copy->second;
                }
            }
            display_->ReportRuns(runs);
        }
        display_->Finalize();
    }

private:
    // From the copy's name, "BM_Memcpy/bytes:N".
    static std::int64_t CopiedBytes(const Run& run) {
        return std::stoll(run.run_name.args.substr(run.run_name.args.find(':') + 1));
    }

    std::unique_ptr<benchmark::BenchmarkReporter> display_;
    bool contextReported_ = false;
    std::vector<std::vector<Run>> groups_;
    std::set<std::int64_t> outputSizes_;
};

} // namespace
} // namespace cq

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    cq::RatioReporter reporter(
        std::unique_ptr<benchmark::BenchmarkReporter>(benchmark::CreateDefaultDisplayReporter()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.OutputSizes().empty()) {
        auto* copy = benchmark::RegisterBenchmark(cq::kCopyName, cq::BM_Memcpy)
                         ->ArgName("bytes")
                         ->Unit(benchmark::kMillisecond);
        for (const std::int64_t bytes : reporter.OutputSizes()) {
            copy->Arg(bytes);
        }
        benchmark::RunSpecifiedBenchmarks(&reporter, std::string("^") + cq::kCopyName + "/");
    }
    reporter.Flush();
    benchmark::Shutdown();
    return 0;
}
