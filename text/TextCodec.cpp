#include "text/TextCodec.h"

#include "text/WritePrefetch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cq {

Utf8Char DecodeAnyUtf8Char(std::string_view bytes) {
    const std::size_t size = bytes.size();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (size == 0) {
        return {};
    }
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Utf8Char{lead, 1};
    }
    if (lead < 0xC2) { // a continuation byte, or the lead of an overlong form
        return {};
    }
    if (lead < 0xE0) {
        if (size < 2 || !continues(1)) {
            return {};
        }
        return Utf8Char{static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F)), 2};
    }
    if (lead < 0xF0) {
        if (size < 3 || !continues(1) || !continues(2)) {
            return {};
        }
        const auto cp =
            static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return {};
        }
        return Utf8Char{cp, 3};
    }
    if (lead < 0xF5) {
        if (size < 4 || !continues(1) || !continues(2) || !continues(3)) {
            return {};
        }
        const auto cp = static_cast<char32_t>((lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 |
                                              (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F));
        if (cp < 0x10000 || cp > 0x10FFFF) {
            return {};
        }
        return Utf8Char{cp, 4};
    }
    return {};
}

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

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

// The first of the pieces from `at` on that breaks UTF-8 (or, with `kLineBreaks`, the CR LF
// rule: an LF follows each CR and nothing else), or the first that `end` cuts. `at` must have
// three readable bytes before it.
template <bool kLineBreaks>
std::size_t FirstFlawedPieceSse2(const char* data, std::size_t at, std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const char* const p = data + at;
        Utf8Checks checks;
        __m128i breaks = _mm_setzero_si128();
        // Unrolled, the loop's values no longer fit in the registers.
#pragma GCC unroll 1
        for (std::size_t i = 0; i < kPiece; i += 16) {
            checks.First(p + i);
            if constexpr (kLineBreaks) {
                breaks = _mm_or_si128(breaks, LineBreakErrors(p + i));
            }
        }
        if (_mm_movemask_epi8(checks.rareLeads) != 0) {
            checks.errors = _mm_or_si128(checks.errors, RareLeadErrors(p, kPiece));
        }
        if (_mm_movemask_epi8(_mm_or_si128(checks.errors, breaks)) != 0) {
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

// Set where one of the 32 bytes at `at`, read with the three before them, breaks UTF-8 or the
// CR LF rule.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i CrLfUtf8Errors(const char* at) {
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
    const __m256i breaks = _mm256_xor_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('\n')),
                                            _mm256_cmpeq_epi8(before1, _mm256_set1_epi8('\r')));
    return _mm256_or_si256(_mm256_xor_si256(pairs, due), breaks);
}

// FirstFlawedPieceSse2 for the CR LF rule, in AVX2.
[[gnu::target("avx2")]] std::size_t FirstFlawedPieceAvx2(const char* data, std::size_t at,
                                                         std::size_t end) {
    for (; at + kPiece <= end; at += kPiece) {
        const __m256i errors =
            _mm256_or_si256(CrLfUtf8Errors(data + at), CrLfUtf8Errors(data + at + 32));
        if (!_mm256_testz_si256(errors, errors)) {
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
        const __mmask64 breaks = _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n')) ^
                                 _mm512_cmpeq_epi8_mask(before1, _mm512_set1_epi8('\r'));
        if ((_mm512_test_epi8_mask(errors, errors) | breaks) != 0) {
            break;
        }
    }
    return at;
}

#endif

// Without vectors every piece is read a character at a time.
std::size_t FirstFlawedPieceScalar(const char*, std::size_t at, std::size_t) {
    return at;
}

using FirstFlawedPiece = std::size_t (*)(const char* data, std::size_t at, std::size_t end);

FirstFlawedPiece FirstFlawedPieceIn(VectorSet vectors) {
    switch (vectors) {
    case VectorSet::avx512:
#if defined(__x86_64__) || defined(__i386__)
        return FirstFlawedPieceAvx512;
#endif
    case VectorSet::avx2:
#if defined(__x86_64__) || defined(__i386__)
        return FirstFlawedPieceAvx2;
#endif
    case VectorSet::sse2:
#if defined(__SSE2__)
        return FirstFlawedPieceSse2<true>;
#endif
    case VectorSet::none:
        break;
    }
    return FirstFlawedPieceScalar;
}

// From `at`, where a character starts after anything but a CR, the characters that are
// well-formed UTF-8 other than CR and LF and the CR LF pairs, up to the first that starts at
// `until` or after it; returns where they end, before `until` where a character is neither.
std::size_t CrLfUtf8End(std::string_view bytes, std::size_t at, std::size_t until) {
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
            const Utf8Char ch = DecodeUtf8Char(bytes.substr(at));
            if (!ch) {
                break;
            }
            at += ch.length;
        }
    }
    return at;
}

// Bytes checked before they are appended, few enough to be in the first-level cache still.
constexpr std::size_t kCheckedBlock = 4 * 1024;

} // namespace

std::size_t ValidUtf8PrefixLength(std::string_view bytes) {
#if defined(__SSE2__)
    // The first bytes, the last and any piece with an error in it are read a character at a
    // time from the start of the character they begin in.
    if (bytes.size() >= kLookBack + kPiece) {
        std::size_t at = 0;
        while (at < kLookBack) {
            const Utf8Char ch = DecodeUtf8Char(bytes.substr(at));
            if (!ch) {
                return at;
            }
            at += ch.length;
        }
        at = FirstFlawedPieceSse2<false>(bytes.data(), at, bytes.size());
        return ValidUtf8PrefixEnd(bytes, StartOfCharacterBefore(bytes, at));
    }
#endif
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

std::size_t AppendCrLfUtf8Prefix(std::string_view bytes, std::string& out, VectorSet vectors) {
    const FirstFlawedPiece firstFlawedPiece = FirstFlawedPieceIn(vectors);
    const std::size_t size = bytes.size();
    // The first bytes, the last, any piece the vectors find a flaw in and the characters from
    // the last one a block ends in are read a character at a time.
    const std::size_t start = std::min(size, kLookBack);
    std::size_t at = CrLfUtf8End(bytes, 0, start);
    out.append(bytes.data(), at);
    if (at < start) {
        return at;
    }
    while (at < size) {
        const std::size_t blockEnd = std::min(size, at + kCheckedBlock);
        // While this block is checked, the lines the next one will be appended into are fetched.
        PrefetchForWriting(out, kCheckedBlock, kCheckedBlock);
        const std::size_t clean = firstFlawedPiece(bytes.data(), at, blockEnd);
        // The bytes before `clean` may end inside a character or between a CR and its LF.
        std::size_t next = at;
        if (clean != at) {
            next = StartOfCharacterBefore(bytes, clean);
            if (bytes[next - 1] == '\r') {
                --next;
            }
        }
        if (clean + kPiece > blockEnd && blockEnd != size) {
            out.append(bytes.data() + at, next - at);
            at = next;
            continue;
        }
        const std::size_t until = std::min(size, clean + kPiece);
        const std::size_t end = CrLfUtf8End(bytes, next, until);
        out.append(bytes.data() + at, end - at);
        if (end < until) {
            return end;
        }
        at = end;
    }
    return at;
}

namespace {

// Converts all of `bytes` to UTF-8; a byte that does not decode becomes U+FFFD and the
// conversion goes on with the next one.
std::string DecodeWith(iconv_t cd, std::string_view bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out(bytes.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    for (;;) {
        char* dst = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const bool done = iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1);
        const int error = errno;
        written = out.size() - outLeft;
        if (!done && error == E2BIG) {
            out.resize(out.size() * 2);
        } else if (inLeft == 0) {
            break;
        } else if (!done) {
            // A byte that does not decode, or an incomplete sequence: replace the byte and go
            // on with the next one.
            out.resize(std::max(out.size(), written + kReplacement.size() + 16));
            std::copy(kReplacement.begin(), kReplacement.end(), out.begin() + written);
            written += kReplacement.size();
            ++in;
            --inLeft;
        }
    }
    out.resize(written);
    return out;
}

// Well-formed UTF-8 as it is, every byte outside a well-formed sequence as U+FFFD. The system's
// converters let some forms that are not UTF-8 through (five-byte sequences, code points past
// U+10FFFF), from a page that declares UTF-8 among others.
std::string WellFormedUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Char ch = DecodeUtf8Char(text);
        const std::size_t length = ch ? ch.length : 1;
        out.append(ch ? text.substr(0, length) : std::string_view("\xEF\xBF\xBD"));
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    std::optional<std::string> text = DecodeCharset(bytes, "CP932");
    return text ? std::move(*text) : std::string(bytes);
}

bool IsShiftJisName(std::string_view charset) {
    static constexpr std::string_view kNames[] = {
        "Shift_JIS",   "Shift-JIS",    "SJIS",  "x-sjis", "MS_Kanji",  "csShiftJIS",
        "Windows-31J", "csWindows31J", "CP932", "MS932",  "x-ms-cp932"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](std::string_view name) {
        return EqualsIgnoringAsciiCase(name, charset);
    });
}

bool IsPlainCharsetName(std::string_view charset) {
    return !charset.empty() && charset.size() <= 64 &&
           std::all_of(charset.begin(), charset.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == ':' || c == '+';
           });
}

bool KeepsAscii(iconv_t cd) {
    std::array<char, 128> ascii{};
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        ascii[i] = static_cast<char>(i);
    }
    std::array<char, 512> converted{};
    char* in = ascii.data();
    std::size_t inLeft = ascii.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                    iconv(cd, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const std::size_t written = converted.size() - outLeft;
    return ok && written == ascii.size() &&
           std::memcmp(converted.data(), ascii.data(), written) == 0;
}

std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view charset) {
    if (!IsPlainCharsetName(charset)) {
        return std::nullopt;
    }
    const std::string name = IsShiftJisName(charset) ? "CP932" : std::string(charset);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == kNoConverter) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (KeepsAscii(cd)) {
        text = DecodeWith(cd, bytes);
        if (!IsValidUtf8(*text)) {
            text = WellFormedUtf8(*text);
        }
    }
    iconv_close(cd);
    return text;
}

namespace {

constexpr bool IsWide(UnicodeForm form) {
    return form == UnicodeForm::utf32le || form == UnicodeForm::utf32be;
}

constexpr std::size_t UnitBytes(UnicodeForm form) {
    return IsWide(form) ? 4 : 2;
}

// The unit of `form` at `bytes`, which hold at least one.
char32_t UnitAt(const unsigned char* bytes, UnicodeForm form) {
    switch (form) {
    case UnicodeForm::utf16le:
        return static_cast<char32_t>(bytes[0] | bytes[1] << 8);
    case UnicodeForm::utf16be:
        return static_cast<char32_t>(bytes[0] << 8 | bytes[1]);
    case UnicodeForm::utf32le:
        return static_cast<char32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
               static_cast<char32_t>(bytes[3]) << 24;
    case UnicodeForm::utf32be:
        return static_cast<char32_t>(bytes[0]) << 24 |
               static_cast<char32_t>(bytes[1] << 16 | bytes[2] << 8 | bytes[3]);
    case UnicodeForm::none:
        break;
    }
    return 0;
}

// How many of the first bytes a form is told by, and in how many parts of them its zero bytes
// must mostly stand.
constexpr std::size_t kFormSampleBytes = 64 * 1024;
constexpr std::size_t kFormSampleParts = 16;

} // namespace

UnicodeForm MarkedUnicodeForm(std::string_view bytes) {
    // UTF-32LE's mark begins with UTF-16LE's.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return UnicodeForm::utf32le;
    }
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return UnicodeForm::utf32be;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return UnicodeForm::utf16le;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return UnicodeForm::utf16be;
    }
    return UnicodeForm::none;
}

UnicodeForm UnmarkedUnicodeForm(std::string_view bytes) {
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none) {
        return UnicodeForm::none;
    }
    const std::string_view sample = bytes.substr(0, std::min(bytes.size(), kFormSampleBytes));
    std::size_t zeros[4] = {};
    for (std::size_t i = 0; i < sample.size(); ++i) {
        zeros[i % 4] += sample[i] == '\0' ? 1 : 0;
    }
    // Characters below U+10000, as nearly all text is, leave two zero bytes in each UTF-32 unit.
    const std::size_t quads = sample.size() / 4;
    const auto nearlyAll = [&](std::size_t count) { return quads != 0 && count * 10 >= quads * 9; };
    if (sample.size() % 4 == 0 && zeros[3] == quads && nearlyAll(zeros[2])) {
        return UnicodeForm::utf32le;
    }
    if (sample.size() % 4 == 0 && zeros[0] == quads && nearlyAll(zeros[1])) {
        return UnicodeForm::utf32be;
    }
    // In UTF-16 each ASCII character leaves its zero byte on the same side of its unit, and few
    // zero bytes lie on the other side (in characters such as U+4E00, or in surrogates). Text
    // that is valid UTF-8 is taken for UTF-16 only when most of its units have that zero, as
    // text of ASCII characters has: a NUL byte or a few in UTF-8 text never make it so. Other
    // text needs a tenth of its characters at least to be ASCII (line ends, separators, digits,
    // markup), and the zeros spread over it: two at least, standing in most of its parts of a
    // few units each, where zero bytes written into CP932 text stand in one place.
    const std::size_t units = sample.size() / 2;
    const std::size_t first = zeros[0] + zeros[2];
    const std::size_t second = zeros[1] + zeros[3];
    const std::size_t parts = std::clamp<std::size_t>(units / 4, 1, kFormSampleParts);
    const auto spread = [&](std::size_t side) {
        std::size_t partsWithZero = 0;
        for (std::size_t part = 0; part < parts; ++part) {
            const std::size_t begin = part * units / parts;
            const std::size_t end = (part + 1) * units / parts;
            for (std::size_t unit = begin; unit < end; ++unit) {
                if (sample[unit * 2 + side] == '\0') {
                    ++partsWithZero;
                    break;
                }
            }
        }
        return partsWithZero * 2 > parts;
    };
    // A sample cut from longer bytes may end inside a character.
    const std::size_t validUtf8 = ValidUtf8PrefixLength(sample);
    const bool utf8 = validUtf8 == sample.size() ||
                      (sample.size() < bytes.size() && sample.size() - validUtf8 < 4);
    const auto oneSided = [&](std::size_t side, std::size_t other, std::size_t offset) {
        if (side < 2 || other * 4 > side) {
            return false;
        }
        return utf8 ? side * 2 > units : side * 10 >= units && spread(offset);
    };
    if (oneSided(second, first, 1)) {
        return UnicodeForm::utf16le;
    }
    if (oneSided(first, second, 0)) {
        return UnicodeForm::utf16be;
    }
    return UnicodeForm::none;
}

std::string UnicodeToUtf8(std::string_view bytes, UnicodeForm form) {
    const std::size_t unit = UnitBytes(form);
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size() / unit * unit;
    std::string out;
    out.reserve(bytes.size() / unit * 3);
    constexpr char32_t kReplacement = 0xFFFD;
    while (at != end) {
        char32_t cp = UnitAt(at, form);
        at += unit;
        if (!IsWide(form) && cp >= 0xD800 && cp <= 0xDBFF && at != end) {
            const char32_t low = UnitAt(at, form);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                at += unit;
            }
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        AppendUtf8(surrogate || cp > 0x10FFFF ? kReplacement : cp, out);
    }
    if (bytes.size() % unit != 0) {
        AppendUtf8(kReplacement, out);
    }
    return out;
}

namespace {

void AppendUnit(char32_t unit, UnicodeForm form, std::string& out) {
    const auto byte = [&](int shift) { out.push_back(static_cast<char>((unit >> shift) & 0xFF)); };
    switch (form) {
    case UnicodeForm::utf16le:
        byte(0), byte(8);
        break;
    case UnicodeForm::utf16be:
        byte(8), byte(0);
        break;
    case UnicodeForm::utf32le:
        byte(0), byte(8), byte(16), byte(24);
        break;
    case UnicodeForm::utf32be:
        byte(24), byte(16), byte(8), byte(0);
        break;
    case UnicodeForm::none:
        break;
    }
}

constexpr std::string_view kFormNames[] = {"", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"};

} // namespace

void AppendInUnicodeForm(std::string_view utf8, UnicodeForm form, std::string& out) {
    out.reserve(out.size() + utf8.size() * UnitBytes(form));
    while (!utf8.empty()) {
        const Utf8Char ch = DecodeUtf8Char(utf8);
        const char32_t cp = ch ? ch.codePoint : 0xFFFD;
        utf8.remove_prefix(ch ? ch.length : 1);
        if (!IsWide(form) && cp >= 0x10000) {
            AppendUnit(0xD800 + ((cp - 0x10000) >> 10), form, out);
            AppendUnit(0xDC00 + ((cp - 0x10000) & 0x3FF), form, out);
        } else {
            AppendUnit(cp, form, out);
        }
    }
}

std::size_t MarkBytes(UnicodeForm form) {
    return form == UnicodeForm::none ? 0 : UnitBytes(form);
}

std::string_view UnicodeFormName(UnicodeForm form) {
    return kFormNames[static_cast<int>(form)];
}

UnicodeForm UnicodeFormNamed(std::string_view name) {
    for (int i = 1; i < 5; ++i) {
        if (kFormNames[i] == name) {
            return static_cast<UnicodeForm>(i);
        }
    }
    return UnicodeForm::none;
}

std::string DecodeTextFile(std::string_view bytes) {
    if (const UnicodeForm form = MarkedUnicodeForm(bytes); form != UnicodeForm::none) {
        return UnicodeToUtf8(bytes.substr(UnitBytes(form)), form);
    }
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            bytes.remove_prefix(3);
        }
        return std::string(bytes);
    }
    return Cp932ToUtf8(bytes);
}

namespace {

std::string ShiftAsciiLetters(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= from && ch <= from + 25) {
            ch = static_cast<char>(ch - from + to);
        }
    }
    return out;
}

} // namespace

std::string AsciiUpper(std::string_view text) {
    return ShiftAsciiLetters(text, 'a', 'A');
}

std::string AsciiLower(std::string_view text) {
    return ShiftAsciiLetters(text, 'A', 'a');
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace cq
