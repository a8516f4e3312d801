#include "text/Utf8Check.h"

#include "text/Utf8.h"
#include "text/WritePrefetch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cq {

namespace {

// The well-formed UTF-8 that `bytes` holds from `from` on, which must be where a character
// starts; returns where it ends, a character at a time.
std::size_t ValidUtf8PrefixEnd(std::string_view bytes, std::size_t from) {
    const char* p = bytes.data() + from;
    const char* const end = bytes.data() + bytes.size();
    while (p < end) {
        const auto rest = static_cast<std::size_t>(end - p);
        if (static_cast<unsigned char>(*p) < 0x80) {
            p += AsciiPrefixLength(std::string_view(p, rest));
            continue;
        }
        const Utf8Char ch = DecodeUtf8Char(std::string_view(p, rest));
        if (!ch) {
            break;
        }
        p += ch.length;
    }
    return static_cast<std::size_t>(p - bytes.data());
}

// Where the character that holds byte `at - 1` starts, in bytes that are well-formed before
// `at`; `at` itself when it is 0.
std::size_t StartOfCharacterBefore(std::string_view bytes, std::size_t at) {
    if (at == 0) {
        return 0;
    }
    std::size_t start = at - 1;
    while (start > 0 && (static_cast<unsigned char>(bytes[start]) & 0xC0) == 0x80) {
        --start;
    }
    return start;
}

// The vector checks read each piece with the three bytes before it.
constexpr std::size_t kLookBack = 3;
// The vector checks go 64 bytes at a time, each byte checked against the three before it, so
// that no state goes from one piece to the next.
constexpr std::size_t kPiece = 64;

#if defined(__SSE2__)

__m128i Bytes(unsigned char byte) {
    return _mm_set1_epi8(static_cast<char>(byte));
}

__m128i Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The first check of 16 bytes at a time, each read with the three before it (`at` must have
// three readable bytes before it), gathered over several: only the top bit of each byte counts.
struct Utf8Checks {
    // Set where a continuation byte stands where none is due, or none where one is due.
    __m128i errors = _mm_setzero_si128();
    // Set after the leads that call for the second check: C0 and C1, which are never UTF-8,
    // E0, ED, F0 and F4, whose second byte has a narrower range than 80 to BF, and the bytes
    // from F5 up, which are never UTF-8 either. They are rare, so the first check leaves them to
    // RareLeadErrors.
    __m128i rareLeads = _mm_setzero_si128();

    void First(const char* at) {
        const __m128i x = Load(at);
        const __m128i before1 = Load(at - 1);
        // A continuation byte is due after a lead of two bytes or more, two after one of three
        // or more and three after one of four or more: the subtractions leave the top bit set
        // for those leads alone.
        const __m128i due = _mm_or_si128(_mm_or_si128(_mm_subs_epu8(before1, Bytes(0x40)),
                                                      _mm_subs_epu8(Load(at - 2), Bytes(0x60))),
                                         _mm_subs_epu8(Load(at - 3), Bytes(0x70)));
        // A continuation byte has the top bit set and the next one clear.
        const __m128i continuation = _mm_andnot_si128(_mm_slli_epi16(x, 1), x);
        errors = _mm_or_si128(errors, _mm_xor_si128(due, continuation));
        rareLeads = _mm_or_si128(
            rareLeads, _mm_or_si128(_mm_or_si128(_mm_subs_epu8(before1, Bytes(0x70)),
                                                 _mm_cmpeq_epi8(_mm_and_si128(before1, Bytes(0xFE)),
                                                                Bytes(0xC0))),
                                    _mm_or_si128(_mm_cmpeq_epi8(before1, Bytes(0xE0)),
                                                 _mm_cmpeq_epi8(before1, Bytes(0xED)))));
    }
};

// The check the rare leads call for, over `bytes` bytes from `at`, kept out of line so that the
// first check's loop holds its values in registers. A second byte that is no continuation byte
// is an error of the first check already; between continuation bytes the signed comparisons
// order as unsigned ones.
[[gnu::noinline]] __m128i RareLeadErrors(const char* at, std::size_t bytes) {
    __m128i errors = _mm_setzero_si128();
    for (const char* const end = at + bytes; at < end; at += 16) {
        const __m128i x = Load(at);
        const __m128i before1 = Load(at - 1);
        const auto after = [&](unsigned char lead) { return _mm_cmpeq_epi8(before1, Bytes(lead)); };
        const __m128i narrow =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(after(0xE0), _mm_cmplt_epi8(x, Bytes(0xA0))),
                                      _mm_and_si128(after(0xED), _mm_cmpgt_epi8(x, Bytes(0x9F)))),
                         _mm_or_si128(_mm_and_si128(after(0xF0), _mm_cmplt_epi8(x, Bytes(0x90))),
                                      _mm_and_si128(after(0xF4), _mm_cmpgt_epi8(x, Bytes(0x8F)))));
        const __m128i never =
            _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(before1, Bytes(0xFE)), Bytes(0xC0)),
                         _mm_subs_epu8(before1, Bytes(0x75)));
        errors = _mm_or_si128(errors, _mm_or_si128(narrow, never));
    }
    return errors;
}

// Set where an LF follows no CR or a CR is followed by no LF, in the 16 bytes at `at` read with
// the one before them.
__m128i LineBreakErrors(const char* at) {
    return _mm_xor_si128(_mm_cmpeq_epi8(Load(at), Bytes('\n')),
                         _mm_cmpeq_epi8(Load(at - 1), Bytes('\r')));
}

// The first of the pieces from `at` on that breaks UTF-8, or the first that `end` cuts. `at`
// must have three readable bytes before it.
std::size_t FirstFlawedPieceSse2(const char* data, std::size_t at, std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const char* const p = data + at;
        Utf8Checks checks;
        // Unrolled, the loop's values no longer fit in the registers.
#pragma GCC unroll 1
        for (std::size_t i = 0; i < kPiece; i += 16) {
            checks.First(p + i);
        }
        if (_mm_movemask_epi8(checks.rareLeads) != 0) {
            checks.errors = _mm_or_si128(checks.errors, RareLeadErrors(p, kPiece));
        }
        if (_mm_movemask_epi8(checks.errors) != 0) {
            break;
        }
    }
    return at;
}

// The first of the pieces from `at` on with an LF after anything but a CR or a CR before
// anything but an LF, or the first that `end` cuts. `at` must have a readable byte before it.
std::size_t FirstBrokenLinePieceSse2(const char* data, std::size_t at, std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const char* const p = data + at;
        const __m128i breaks =
            _mm_or_si128(_mm_or_si128(LineBreakErrors(p), LineBreakErrors(p + 16)),
                         _mm_or_si128(LineBreakErrors(p + 32), LineBreakErrors(p + 48)));
        if (_mm_movemask_epi8(breaks) != 0) {
            break;
        }
    }
    return at;
}

#endif

#if defined(__x86_64__) || defined(__i386__)

// AVX2, for the processors that have it: 32 bytes at a time, every byte classified by table
// look-ups (vpshufb) on the high and low half of the byte before it and the high half of its
// own. Each flag below is set in all three look-ups only for a pair of bytes that breaks
// UTF-8 in its way; a continuation byte after a continuation byte is right only where the byte
// two or three back is a lead that calls for it.
constexpr std::uint8_t kTooShort = 1 << 0;   // a lead, then no continuation byte
constexpr std::uint8_t kTooLong = 1 << 1;    // ASCII, then a continuation byte
constexpr std::uint8_t kOverlong3 = 1 << 2;  // E0, then 80 to 9F
constexpr std::uint8_t kTooLarge = 1 << 3;   // F4, then 90 to BF; F5 to FF, then 90 to BF
constexpr std::uint8_t kSurrogate = 1 << 4;  // ED, then A0 to BF
constexpr std::uint8_t kOverlong2 = 1 << 5;  // C0 or C1, then a continuation byte
constexpr std::uint8_t kTooLarge80 = 1 << 6; // F5 to FF, then 80 to 8F
constexpr std::uint8_t kOverlong4 = 1 << 6;  // F0, then 80 to 8F
constexpr std::uint8_t kTwoContinuations = 1 << 7;
// The flags that hold for every low half of the byte before.
constexpr std::uint8_t kAnyLow = kTooShort | kTooLong | kTwoContinuations;

// The three look-ups, by the high and low half of the byte before and the high half of the byte.
// clang-format off
constexpr std::array<std::uint8_t, 16> kByHighBefore = {
    // 0 to 7: ASCII
    kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
    // 8 to B: continuation bytes
    kTwoContinuations, kTwoContinuations, kTwoContinuations, kTwoContinuations,
    // C, D, E, F: leads
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge80 | kOverlong4};
constexpr std::uint8_t kLarge = kAnyLow | kTooLarge | kTooLarge80;
constexpr std::array<std::uint8_t, 16> kByLowBefore = {
    kAnyLow | kOverlong3 | kOverlong2 | kOverlong4, // 0
    kAnyLow | kOverlong2,                           // 1
    kAnyLow, kAnyLow,                               // 2, 3
    kAnyLow | kTooLarge,                            // 4
    kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, // 5 to C
    kLarge | kSurrogate,                            // D
    kLarge, kLarge};                                // E, F
constexpr std::uint8_t kContinuation = kTooLong | kOverlong2 | kTwoContinuations;
constexpr std::array<std::uint8_t, 16> kByHigh = {
    // 0 to 7: ASCII
    kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
    // 8 to B: continuation bytes
    kContinuation | kOverlong3 | kTooLarge80 | kOverlong4,
    kContinuation | kOverlong3 | kTooLarge,
    kContinuation | kSurrogate | kTooLarge,
    kContinuation | kSurrogate | kTooLarge,
    // C to F: leads
    kTooShort, kTooShort, kTooShort, kTooShort};
// clang-format on

// A table of 16 bytes, in both halves of a 32-byte vector.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
Table(const std::array<std::uint8_t, 16>& t) {
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data()));
    return _mm256_broadcastsi128_si256(half);
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load32(const char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// The high half of each byte, as a table index.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i HighHalves(__m256i v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// Set where one of the 32 bytes at `at`, read with the three before them, breaks UTF-8.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Utf8Errors(const char* at) {
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    const __m256i x = Load32(at);
    const __m256i before1 = Load32(at - 1);
    const __m256i pairs = _mm256_and_si256(
        _mm256_and_si256(
            _mm256_shuffle_epi8(Table(kByHighBefore), HighHalves(before1)),
            _mm256_shuffle_epi8(Table(kByLowBefore), _mm256_and_si256(before1, lowHalf))),
        _mm256_shuffle_epi8(Table(kByHigh), HighHalves(x)));
    // A continuation byte is due two after a lead of three bytes or more and three after one
    // of four: the subtractions leave the top bit set for those leads alone.
    const __m256i due =
        _mm256_and_si256(_mm256_or_si256(_mm256_subs_epu8(Load32(at - 2), _mm256_set1_epi8(0x60)),
                                         _mm256_subs_epu8(Load32(at - 3), _mm256_set1_epi8(0x70))),
                         _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(pairs, due);
}

// Set where an LF follows no CR or a CR is followed by no LF, in the 32 bytes at `at` read with
// the one before them.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i LineBreakErrors32(const char* at) {
    return _mm256_xor_si256(_mm256_cmpeq_epi8(Load32(at), _mm256_set1_epi8('\n')),
                            _mm256_cmpeq_epi8(Load32(at - 1), _mm256_set1_epi8('\r')));
}

// FirstFlawedPieceSse2 in AVX2.
[[gnu::target("avx2")]] std::size_t FirstFlawedPieceAvx2(const char* data, std::size_t at,
                                                         std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const __m256i errors = _mm256_or_si256(Utf8Errors(data + at), Utf8Errors(data + at + 32));
        if (!_mm256_testz_si256(errors, errors)) {
            break;
        }
    }
    return at;
}

// FirstBrokenLinePieceSse2 in AVX2.
[[gnu::target("avx2")]] std::size_t FirstBrokenLinePieceAvx2(const char* data, std::size_t at,
                                                             std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const __m256i breaks =
            _mm256_or_si256(LineBreakErrors32(data + at), LineBreakErrors32(data + at + 32));
        if (!_mm256_testz_si256(breaks, breaks)) {
            break;
        }
    }
    return at;
}

[[gnu::target("avx512bw"), gnu::always_inline]] inline __m512i
Table512(const std::array<std::uint8_t, 16>& t) {
    return _mm512_maskz_broadcast_i32x4(
        0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data())));
}

// The same in AVX-512 (its byte instructions), 64 bytes at a time, the masks of comparisons
// in mask registers.
[[gnu::target("avx512bw")]] std::size_t FirstFlawedPieceAvx512(const char* data, std::size_t at,
                                                               std::size_t end) {
    const __m512i byHighBefore = Table512(kByHighBefore);
    const __m512i byLowBefore = Table512(kByLowBefore);
    const __m512i byHigh = Table512(kByHigh);
    const __m512i lowHalf = _mm512_set1_epi8(0x0F);
    const __m512i topBit = _mm512_set1_epi8(static_cast<char>(0x80));
    for (; at + kPiece <= end; at += kPiece) {
        const char* const p = data + at;
        const __m512i x = _mm512_loadu_si512(p);
        const __m512i before1 = _mm512_loadu_si512(p - 1);
        const __m512i pairs = _mm512_ternarylogic_epi32(
            _mm512_shuffle_epi8(byHighBefore,
                                _mm512_and_si512(_mm512_srli_epi16(before1, 4), lowHalf)),
            _mm512_shuffle_epi8(byLowBefore, _mm512_and_si512(before1, lowHalf)),
            _mm512_shuffle_epi8(byHigh, _mm512_and_si512(_mm512_srli_epi16(x, 4), lowHalf)),
            0x80); // a & b & c
        const __mmask64 due = _mm512_cmpge_epu8_mask(_mm512_loadu_si512(p - 2),
                                                     _mm512_set1_epi8(static_cast<char>(0xE0))) |
                              _mm512_cmpge_epu8_mask(_mm512_loadu_si512(p - 3),
                                                     _mm512_set1_epi8(static_cast<char>(0xF0)));
        // Subtracting 80 where a continuation byte is due flips the top bit, kTwoContinuations.
        const __m512i errors = _mm512_mask_sub_epi8(pairs, due, pairs, topBit);
        if (_mm512_test_epi8_mask(errors, errors) != 0) {
            break;
        }
    }
    return at;
}

// FirstBrokenLinePieceSse2 in AVX-512.
[[gnu::target("avx512bw")]] std::size_t FirstBrokenLinePieceAvx512(const char* data, std::size_t at,
                                                                   std::size_t end) {
    const __m512i lf = _mm512_set1_epi8('\n');
    const __m512i cr = _mm512_set1_epi8('\r');
    for (; at + kPiece <= end; at += kPiece) {
        const char* const p = data + at;
        if ((_mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), lf) ^
             _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p - 1), cr)) != 0) {
            break;
        }
    }
    return at;
}

#endif

// Without vectors every piece is read a byte or a character at a time.
std::size_t FirstPieceScalar(const char*, std::size_t at, std::size_t) {
    return at;
}

// The first piece from `at` on that the check may fail, or the first that `end` cuts. `at` must
// have the bytes before it readable that the check reads with it: three for UTF-8, one for line
// breaks.
using FirstPiece = std::size_t (*)(const char* data, std::size_t at, std::size_t end);

// The checks of one set: that UTF-8 is well-formed, and that every line break is CR LF.
struct PieceChecks {
    FirstPiece flawedUtf8;
    FirstPiece brokenLine;
};

PieceChecks PieceChecksIn(VectorSet vectors) {
    switch (vectors) {
    case VectorSet::avx512:
#if defined(__x86_64__) || defined(__i386__)
        return {FirstFlawedPieceAvx512, FirstBrokenLinePieceAvx512};
#endif
    case VectorSet::avx2:
#if defined(__x86_64__) || defined(__i386__)
        return {FirstFlawedPieceAvx2, FirstBrokenLinePieceAvx2};
#endif
    case VectorSet::sse2:
#if defined(__SSE2__)
        return {FirstFlawedPieceSse2, FirstBrokenLinePieceSse2};
#endif
    case VectorSet::none:
        break;
    }
    return {FirstPieceScalar, FirstPieceScalar};
}

// From `at`, where no CR stands before, the bytes other than CR and LF and the CR LF pairs, up
// to the first that starts at `until` or after it; returns where they end, before `until` at a
// CR without an LF after it or an LF without a CR before it.
std::size_t CrLfEnd(std::string_view bytes, std::size_t at, std::size_t until) {
    while (at < until) {
        const char c = bytes[at];
        if (c == '\r') {
            if (at + 1 == bytes.size() || bytes[at + 1] != '\n') {
                break;
            }
            at += 2;
        } else if (c == '\n') {
            break;
        } else {
            ++at;
        }
    }
    return at;
}

// Bytes checked before they are appended, few enough to be in the first-level cache still.
constexpr std::size_t kCheckedBlock = 4 * 1024;

} // namespace

std::size_t ValidUtf8PrefixLength(std::string_view bytes, VectorSet vectors) {
    // The first bytes, the last and any piece with an error in it are read a character at a
    // time from the start of the character they begin in.
    if (vectors != VectorSet::none && bytes.size() >= kLookBack + kPiece) {
        std::size_t at = 0;
        while (at < kLookBack) {
            const Utf8Char ch = DecodeUtf8Char(bytes.substr(at));
            if (!ch) {
                return at;
            }
            at += ch.length;
        }
        at = PieceChecksIn(vectors).flawedUtf8(bytes.data(), at, bytes.size());
        return ValidUtf8PrefixEnd(bytes, StartOfCharacterBefore(bytes, at));
    }
    return ValidUtf8PrefixEnd(bytes, 0);
}

VectorSet BestVectorSet() {
#if defined(__x86_64__) || defined(__i386__)
    static const VectorSet best = __builtin_cpu_supports("avx512bw") ? VectorSet::avx512
                                  : __builtin_cpu_supports("avx2")   ? VectorSet::avx2
#if defined(__SSE2__)
                                                                   : VectorSet::sse2;
#else
                                                                   : VectorSet::none;
#endif
    return best;
#else
    return VectorSet::none;
#endif
}

namespace {

std::atomic<VectorSet> vectorLimit{VectorSet::avx512};

} // namespace

VectorSet ChosenVectorSet() {
    return std::min(BestVectorSet(), vectorLimit.load(std::memory_order_relaxed));
}

void LimitVectorSet(VectorSet most) {
    vectorLimit.store(most, std::memory_order_relaxed);
}

std::size_t AppendCrLfPrefix(std::string_view bytes, std::string& out, VectorSet vectors) {
    const FirstPiece firstBrokenLinePiece = PieceChecksIn(vectors).brokenLine;
    const std::size_t size = bytes.size();
    // The first byte, the last ones, any piece the vectors find a flaw in and the bytes from the
    // last one a block ends in are read a byte at a time.
    std::size_t at = CrLfEnd(bytes, 0, std::min<std::size_t>(size, 1));
    out.append(bytes.data(), at);
    if (at == 0) {
        return 0;
    }
    while (at < size) {
        const std::size_t blockEnd = std::min(size, at + kCheckedBlock);
        // While this block is checked, the lines the next one will be appended into are fetched.
        PrefetchForWriting(out, kCheckedBlock, kCheckedBlock);
        const std::size_t clean = firstBrokenLinePiece(bytes.data(), at, blockEnd);
        // The bytes before `clean` may end between a CR and its LF.
        const std::size_t next = clean != at && bytes[clean - 1] == '\r' ? clean - 1 : clean;
        if (clean + kPiece > blockEnd && blockEnd != size) {
            out.append(bytes.data() + at, next - at);
            at = next;
            continue;
        }
        const std::size_t until = std::min(size, clean + kPiece);
        const std::size_t end = CrLfEnd(bytes, next, until);
        out.append(bytes.data() + at, end - at);
        if (end < until) {
            return end;
        }
        at = end;
    }
    return at;
}

} // namespace cq
