#include "preview/PageEncoder.h"

#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace cq {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::size_t AsciiPrefixLength(std::string_view text) {
    std::size_t i = 0;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & kHighBits) {
            break;
        }
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

// The well-formed UTF-8 characters outside ASCII that `text` begins with. The system's
// converter is not given anything else: it takes some forms that are not UTF-8 (five-byte
// sequences, code points past U+10FFFF) and writes them out unchanged.
std::size_t WellFormedNonAsciiPrefixLength(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) >= 0x80) {
        const std::optional<Utf8Char> ch = DecodeUtf8Char(text.substr(i));
        if (!ch) {
            break;
        }
        i += ch->length;
    }
    return i;
}

void AppendCharacterReference(char32_t codePoint, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHex[codePoint & 0xF];
        codePoint >>= 4;
    } while (codePoint != 0);
    out.append("&#x");
    while (n > 0) {
        out.push_back(digits[--n]);
    }
    out.push_back(';');
}

} // namespace

PageEncoder::PageEncoder(std::string_view charset) : encoding_("CP932"), cd_(kNoConverter) {
    if (!IsShiftJisName(charset) && IsPlainCharsetName(charset)) {
        const std::string name(charset);
        cd_ = iconv_open(name.c_str(), "UTF-8");
        if (cd_ != kNoConverter && KeepsAscii(cd_)) {
            encoding_ = name;
        } else if (cd_ != kNoConverter) {
            iconv_close(cd_);
            cd_ = kNoConverter;
        }
    }
    if (cd_ == kNoConverter) {
        cd_ = iconv_open("CP932", "UTF-8");
    }
}

PageEncoder::~PageEncoder() {
    if (cd_ != kNoConverter) {
        iconv_close(cd_);
    }
}

void PageEncoder::Append(std::string_view utf8, std::string& out) {
    while (!utf8.empty()) {
        const std::size_t ascii = AsciiPrefixLength(utf8);
        out.append(utf8.substr(0, ascii));
        utf8.remove_prefix(ascii);
        const std::size_t other = WellFormedNonAsciiPrefixLength(utf8);
        AppendNonAscii(utf8.substr(0, other), out);
        utf8.remove_prefix(other);
        if (other == 0 && !utf8.empty()) {
            AppendCharacterReference(U'\uFFFD', out); // a byte that is not UTF-8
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
            const Utf8Char ch = *DecodeUtf8Char(std::string_view(in, inLeft));
            AppendCharacterReference(ch.codePoint, out);
            in += ch.length;
            inLeft -= ch.length;
        }
    }
}

} // namespace cq
