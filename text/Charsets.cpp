#include "text/Charsets.h"

#include "text/Cp932.h"
#include "text/Utf8.h"
#include "text/Utf8Check.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace cq {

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

} // namespace cq
