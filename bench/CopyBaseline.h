#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace cq {

// Where a benchmark's bytes go: into a buffer kept from the iteration before, or into one that
// each iteration allocates afresh (and frees again).
enum class CopyTarget { keptBuffer, freshBuffer };

// What a benchmark's time is compared with: a memcpy of the bytes it reads or writes, into a
// buffer of the same kind as its own, timed after each of its iterations while its own timer is
// stopped, so that both run under the same load and with the same caches. The reporter divides
// the benchmark's time by the copy's as "x_memcpy".
class CopyBaseline {
public:
    explicit CopyBaseline(CopyTarget target) : target_(target) {}

    // Copies `bytes` bytes once, outside the benchmark's own time.
    void Copy(benchmark::State& state, std::size_t bytes);

    // Sets the copy's time per iteration ("memcpy_seconds") and its size ("memcpy_bytes").
    void Report(benchmark::State& state) const;

private:
    CopyTarget target_;
    std::string from_;
    std::string kept_;
    double seconds_ = 0;
    std::size_t bytes_ = 0;
};

// Bytes the process has allocated and not freed, from the allocator's own count.
std::size_t HeapBytesInUse();

} // namespace cq
