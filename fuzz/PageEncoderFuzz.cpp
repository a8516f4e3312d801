// The first byte picks the page's charset, the rest is the text. Decoding the encoded text and
// resolving its character references gives the text back, character by character, however the
// text falls into the encoder's pieces and wherever it holds characters or bytes the encoding
// cannot take.
#include "FuzzSupport.h"
#include "preview/PageEncoder.h"
#include "text/TextCodec.h"

#include <array>
#include <iconv.h>
#include <map>
#include <string>

namespace {

using cq::fuzz::Require;

constexpr std::array<std::string_view, 10> kCharsets = {
    "Shift_JIS", "EUC-JP", "ISO-2022-JP", "UTF-8",        "ISO-8859-1",
    "GB18030",   "UTF-16", "KOI8-R",      "windows-1252", "no such charset"};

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

// The whole of `bytes` converted in one go, with the final state written; nullopt when the
// converter stops.
std::optional<std::string> Convert(const std::string& to, const std::string& from,
                                   std::string bytes) {
    const iconv_t cd = iconv_open(to.c_str(), from.c_str());
    Require(cd != reinterpret_cast<iconv_t>(-1), "the encoding in use is known");
    std::string out(bytes.size() * 8 + 16, '\0');
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    const bool whole = iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
                       iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!whole) {
        return std::nullopt;
    }
    out.resize(out.size() - dstLeft);
    return out;
}

// The text as a reader of the page sees it: each well-formed character as the encoding gives
// it back on its own (some encodings read a few characters back as a look-alike), U+FFFD for
// each other byte.
std::string AsRead(std::string_view text, const std::string& encoding) {
    static std::map<std::pair<std::string, char32_t>, std::string> readBack;
    std::string out;
    while (!text.empty()) {
        const auto ch = cq::DecodeUtf8Char(text);
        const char32_t cp = ch ? ch->codePoint : U'\uFFFD';
        text.remove_prefix(ch ? ch->length : 1);
        auto [it, added] = readBack.try_emplace({encoding, cp});
        if (added) {
            AppendUtf8(cp, it->second);
            if (const auto bytes = Convert(encoding, "UTF-8", it->second)) {
                const auto back = Convert("UTF-8", encoding, *bytes);
                Require(back.has_value(), "an encoded character decodes");
                it->second = *back;
            }
        }
        out += it->second;
    }
    return out;
}

// "&#xHEX;" references back to characters; the encoder writes no other ampersand of its own.
std::string ResolveReferences(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 3) == "&#x") {
            const std::size_t end = text.find(';', i);
            Require(end != std::string_view::npos, "a reference is closed");
            const std::string hex(text.substr(i + 3, end - i - 3));
            Require(!hex.empty() && hex.size() <= 6 &&
                        hex.find_first_not_of("0123456789ABCDEF") == std::string::npos,
                    "a reference is upper-case hexadecimal");
            AppendUtf8(static_cast<char32_t>(std::stoul(hex, nullptr, 16)), out);
            i = end + 1;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = cq::fuzz::AsText(data + 1, size - 1);
    cq::PageEncoder encoder(kCharsets[data[0] % kCharsets.size()]);
    std::string encoded;
    encoder.Append(text, encoded);
    if (text.find_first_of("&\x1B") != std::string_view::npos) {
        // The text's own references would be resolved too, and an escape of its own would
        // switch a stateful encoding's reader.
        return 0;
    }
    const auto decoded = Convert("UTF-8", encoder.Encoding(), encoded);
    Require(decoded.has_value(), "the encoded text decodes");
    Require(ResolveReferences(*decoded) == AsRead(text, encoder.Encoding()),
            "the page reads as the text typed");
    return 0;
}
