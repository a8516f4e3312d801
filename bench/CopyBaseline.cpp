/*
 * Times a memcpy while the benchmark's timer is paused, sums the seconds over the calls to Copy
 * and reports them as counters; a separate function reads the allocator's byte count.
 */
#include "CopyBaseline.h"

#include <malloc.h>

#include <chrono>
#include <cstring>

namespace cq {

void CopyBaseline::Copy(benchmark::State& state, std::size_t bytes) {
    state.PauseTiming();
    // Both buffers are filled before the clock starts, so their allocation and first page faults
    // stay out of the copy's time.
    if (from_.size() != bytes) {
        from_.assign(bytes, 'x');
    }
    if (target_ == CopyTarget::keptBuffer && kept_.size() != bytes) {
        kept_.assign(bytes, '\0');
    }
    const auto start = std::chrono::steady_clock::now();
    if (target_ == CopyTarget::keptBuffer) {
        std::memcpy(kept_.data(), from_.data(), bytes);
        benchmark::DoNotOptimize(kept_.data());
        benchmark::ClobberMemory();
    } else {
        // Allocated and freed within this block, so the clock counts both.
        std::string to;
        to.reserve(bytes);
        to.append(from_);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bytes_ = bytes;
    state.ResumeTiming();
}

void CopyBaseline::Report(benchmark::State& state) const {
    // The sum is divided by the iterations: 0.5 s over 20 gives 0.025.
    state.counters["memcpy_seconds"] =
        benchmark::Counter(seconds_, benchmark::Counter::kAvgIterations);
    state.counters["memcpy_bytes"] = static_cast<double>(bytes_);
}

std::size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Blocks obtained by mmap are counted only in hblkhd, so both are added.
    return info.uordblks + info.hblkhd;
}

} // namespace cq
