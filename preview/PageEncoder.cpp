#include "preview/PageEncoder.h"

#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace cq {

namespace {

// What a byte that is not UTF-8 is written as.
constexpr char32_t kNotUtf8 = U'\uFFFD';

// The well-formed UTF-8 characters outside ASCII that `text` begins with. The system's
// converter is not given anything else: it takes some forms that are not UTF-8 (five-byte
// sequences, code points past U+10FFFF) and writes them out unchanged.
std::size_t WellFormedNonAsciiPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) {
        const Utf8Char ch = DecodeUtf8Char(text.substr(i));
        if (!ch) {
            break;
        }
        i += ch.length;
    }
    return i;
}

// Writes "&#xHEX;" for `codePoint` at `out`; returns its length.
std::size_t WriteCharacterReference(char32_t codePoint, char* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHex[codePoint & 0xF];
        codePoint >>= 4;
    } while (codePoint != 0);
    char* const start = out;
    *out++ = '&';
    *out++ = '#';
    *out++ = 'x';
    while (n > 0) {
        *out++ = digits[--n];
    }
    *out++ = ';';
    return static_cast<std::size_t>(out - start);
}

void AppendCharacterReference(char32_t codePoint, std::string& out) {
    char reference[16];
    out.append(reference, WriteCharacterReference(codePoint, reference));
}

// Encodes the three-byte characters that `utf8` begins with, as long as their CP932 codes take
// two bytes (as most of Japanese text does), into `out` while it has room; each character comes
// from one word read. Returns the bytes read and written; the caller takes over at anything else.
struct Cp932Run {
    std::size_t read = 0;
    std::size_t written = 0;
};
Cp932Run EncodeTwoByteRun(std::string_view utf8, const Cp932Table& table, char* out,
                          std::size_t room) {
    Cp932Run run;
    if constexpr (std::endian::native == std::endian::little) {
        while (utf8.size() - run.read >= 4 && room - run.written >= 2) {
            std::uint32_t word;
            std::memcpy(&word, utf8.data() + run.read, sizeof(word));
            const char32_t cp = ThreeByteCharInWord(word);
            const std::uint16_t code = cp != 0 ? table.Code(cp) : 0;
            if (code <= 0xFF) {
                break;
            }
            out[run.written] = static_cast<char>(code >> 8);
            out[run.written + 1] = static_cast<char>(code & 0xFF);
            run.read += 3;
            run.written += 2;
        }
    }
    return run;
}

} // namespace

PageEncoder::PageEncoder(std::string_view charset, const CharsetConverters& converters)
    : encoding_(kFallbackEncoding) {
    if (EqualsIgnoringAsciiCase(charset, "UTF-8") || EqualsIgnoringAsciiCase(charset, "UTF8")) {
        encoding_ = charset;
        method_ = Method::Utf8;
        return;
    }
    if (!IsShiftJisName(charset) && IsPlainCharsetName(charset)) {
        const std::string name(charset);
        cd_ = converters.OpenFromUtf8(name);
        if (cd_ != kNoConverter && KeepsAscii(cd_)) {
            encoding_ = name;
            method_ = Method::Converter;
            return;
        }
        if (cd_ != kNoConverter) {
            iconv_close(cd_);
            cd_ = kNoConverter;
        }
    }
    // The table holds the basic plane. The few characters beyond it go to the converter,
    // which drops some of them (the language tags) instead of refusing them.
    cp932_ = converters.Cp932();
    cd_ = converters.OpenFromUtf8(std::string(kFallbackEncoding));
    if (cp932_ && cd_ != kNoConverter) {
        method_ = Method::Cp932;
    }
}

PageEncoder::~PageEncoder() {
    if (cd_ != kNoConverter) {
        iconv_close(cd_);
    }
}

void PageEncoder::Append(std::string_view utf8, std::string& out) {
    switch (method_) {
    case Method::Utf8:
        while (!utf8.empty()) {
            const std::size_t valid = ValidUtf8PrefixLength(utf8);
            out.append(utf8.substr(0, valid));
            utf8.remove_prefix(valid);
            if (!utf8.empty()) {
                AppendCharacterReference(kNotUtf8, out);
                utf8.remove_prefix(1);
            }
        }
        break;
    case Method::Cp932:
        AppendCp932(utf8, out);
        break;
    case Method::Converter:
        AppendConverted(utf8, out);
        break;
    case Method::None:
        assert(!"the page's encoding is available");
        break;
    }
}

void PageEncoder::AppendCp932(std::string_view utf8, std::string& out) {
    // Short pieces are gathered in a buffer and appended a buffer at a time; long runs of
    // ASCII go straight through.
    constexpr std::size_t kLongestCharacter = sizeof("&#x10FFFF;") - 1;
    constexpr std::size_t kLongRun = 256;
    std::array<char, 4096> buffer;
    std::size_t used = 0;
    const Cp932Table& table = *cp932_;
    const auto flush = [&] {
        out.append(buffer.data(), used);
        used = 0;
    };
    while (!utf8.empty()) {
        const std::size_t ascii = AsciiPrefixLength(utf8);
        if (used + ascii > buffer.size() || ascii > kLongRun) {
            flush();
        }
        if (ascii > kLongRun) {
            out.append(utf8.data(), ascii);
        } else {
            std::memcpy(buffer.data() + used, utf8.data(), ascii);
            used += ascii;
        }
        utf8.remove_prefix(ascii);
        while (!utf8.empty() && static_cast<unsigned char>(utf8[0]) >= 0x80) {
            if (used + kLongestCharacter > buffer.size()) {
                flush();
            }
            if (const Cp932Run run =
                    EncodeTwoByteRun(utf8, table, buffer.data() + used, buffer.size() - used);
                run.read != 0) {
                used += run.written;
                utf8.remove_prefix(run.read);
                continue;
            }
            const Utf8Char ch = DecodeUtf8Char(utf8);
            if (!ch) {
                used += WriteCharacterReference(kNotUtf8, &buffer[used]);
                utf8.remove_prefix(1);
                continue;
            }
            const char32_t cp = ch.codePoint;
            if (cp >= Cp932Table::kPlaneEnd) {
                flush();
                AppendNonAscii(utf8.substr(0, ch.length), out);
                utf8.remove_prefix(ch.length);
                continue;
            }
            utf8.remove_prefix(ch.length);
            const std::uint16_t code = table.Code(cp);
            if (code > 0xFF) {
                buffer[used++] = static_cast<char>(code >> 8);
                buffer[used++] = static_cast<char>(code & 0xFF);
            } else if (code != 0) {
                buffer[used++] = static_cast<char>(code);
            } else {
                used += WriteCharacterReference(cp, &buffer[used]);
            }
        }
    }
    flush();
}

void PageEncoder::AppendConverted(std::string_view utf8, std::string& out) {
    while (!utf8.empty()) {
        const std::size_t ascii = AsciiPrefixLength(utf8);
        out.append(utf8.substr(0, ascii));
        utf8.remove_prefix(ascii);
        const std::size_t other = WellFormedNonAsciiPrefixLength(utf8);
        AppendNonAscii(utf8.substr(0, other), out);
        utf8.remove_prefix(other);
        if (other == 0 && !utf8.empty()) {
            AppendCharacterReference(kNotUtf8, out);
            utf8.remove_prefix(1);
        }
    }
}

void PageEncoder::AppendNonAscii(std::string_view utf8, std::string& out) {
    // The system's converter takes time in proportion to the input it is given each time it
    // stops at a character it cannot convert, so it gets short pieces that end between
    // characters.
    constexpr std::size_t kPiece = 128;
    std::array<char, 4 * kPiece + 64> buffer;
    auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // Every run ends in the encoding's initial state, so the ASCII after it is plain ASCII.
    bool flushed = false;
    while (!flushed) {
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        std::size_t result = 0;
        if (inLeft > 0) {
            std::size_t piece = std::min(inLeft, kPiece);
            while (piece > 1 && piece < inLeft && isContinuation(in[piece])) {
                --piece;
            }
            std::size_t pieceLeft = piece;
            result = iconv(cd_, &in, &pieceLeft, &dst, &dstLeft);
            inLeft -= piece - pieceLeft;
        } else {
            result = iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            flushed = true;
        }
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (error != 0 && error != E2BIG) {
            // A character the encoding cannot hold (the run is well-formed, and the converter
            // stops at the start of that character): back to the initial state, then the
            // reference in ASCII. Each such stop moves on by one character, so the run ends.
            dst = buffer.data();
            dstLeft = buffer.size();
            iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            const Utf8Char ch = DecodeUtf8Char(std::string_view(in, inLeft));
            AppendCharacterReference(ch.codePoint, out);
            in += ch.length;
            inLeft -= ch.length;
        }
    }
}

} // namespace cq
