#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Checking bytes with the vector instructions the processor has: that they are well-formed
// UTF-8, and that their line breaks are all CR LF.

namespace cq {

// The vector instructions a check may use: none, the SSE2 that every x86-64 processor has, or
// AVX2 or AVX-512 (its byte instructions) where the processor has them.
enum class VectorSet { none, sse2, avx2, avx512 };

// The best of them that this build and this processor run, found once.
VectorSet BestVectorSet();

// The set the checks use when none is named: the best, unless LimitVectorSet chose less.
VectorSet ChosenVectorSet();
// From now on the checks use at most `most` when none is named, so that each set's path can be
// measured on a processor that has a better one.
void LimitVectorSet(VectorSet most);

// How many bytes `bytes` begins with that are well-formed UTF-8. `vectors` must be a set the
// processor runs.
std::size_t ValidUtf8PrefixLength(std::string_view bytes, VectorSet vectors = ChosenVectorSet());

inline bool IsValidUtf8(std::string_view bytes) {
    return ValidUtf8PrefixLength(bytes) == bytes.size();
}

// Appends to `out` the bytes `bytes` begins with whose line breaks are all CR LF: every CR is
// followed by LF and every LF follows a CR (an LF at the start does not), so the bytes never end
// between the two. Returns how many that is. The bytes are copied as they stand, whatever
// characters they hold, a block at a time, each block copied while the check has left it in the
// cache. `vectors` must be a set the processor runs.
std::size_t AppendCrLfPrefix(std::string_view bytes, std::string& out,
                             VectorSet vectors = ChosenVectorSet());

} // namespace cq
