#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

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

std::size_t ValidUtf8PrefixLength(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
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
