#include "text/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace cq {

std::optional<Utf8Char> DecodeUtf8Char(std::string_view bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    const auto b = static_cast<unsigned char>(bytes[0]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b < 0x80) {
        return Utf8Char{b, 1};
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return std::nullopt;
    }
    if (len > bytes.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto cb = static_cast<unsigned char>(bytes[k]);
        if ((cb & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (cb & 0x3F);
    }
    const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Char{cp, len};
}

bool IsValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        if (static_cast<unsigned char>(bytes[0]) < 0x80) {
            bytes.remove_prefix(1);
            continue;
        }
        const std::optional<Utf8Char> ch = DecodeUtf8Char(bytes);
        if (!ch) {
            return false;
        }
        bytes.remove_prefix(ch->length);
    }
    return true;
}

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::string(bytes);
    }
    out.resize(bytes.size() * 3 + 4);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == EILSEQ || errno == EINVAL) {
            // An undecodable byte: replace it and go on with the next one.
            static constexpr char kReplacement[] = "\xEF\xBF\xBD";
            for (char ch : std::string_view(kReplacement, 3)) {
                *dst++ = ch;
                --outLeft;
            }
            ++in;
            --inLeft;
        } else {
            break; // E2BIG cannot happen: three output bytes per input byte always suffice
        }
    }
    out.resize(out.size() - outLeft);
    iconv_close(cd);
    return out;
}

std::string DecodeTextFile(std::string_view bytes) {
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
