#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Checking that bytes are well-formed UTF-8, with the vector instructions the processor has.

namespace cq {

// How many bytes `bytes` begins with that are well-formed UTF-8.
std::size_t ValidUtf8PrefixLength(std::string_view bytes);

inline bool IsValidUtf8(std::string_view bytes) {
    return ValidUtf8PrefixLength(bytes) == bytes.size();
}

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

// Appends to `out` the bytes `bytes` begins with that are well-formed UTF-8 whose line breaks
// are all CR LF: every CR is followed by LF and every LF follows a CR (an LF at the start does
// not), so the bytes never end between the two. Returns how many that is. The bytes are checked
// and copied a block at a time, each block copied while the check has left it in the cache.
// `vectors` must be a set the processor runs.
std::size_t AppendCrLfUtf8Prefix(std::string_view bytes, std::string& out,
                                 VectorSet vectors = ChosenVectorSet());

} // namespace cq
