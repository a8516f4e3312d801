// The first byte picks the page's charset, the rest is the text. In every encoding without
// shift states the encoded text is, byte for byte, the system's converter's output character by
// character, with references where it has none. Decoding the encoded text and resolving its
// character references gives the text back, character by character, however the text falls into
// the encoder's pieces and wherever it holds characters or bytes the encoding cannot take. Every
// set of vectors finds the same well-formed UTF-8 at the text's start and copies the same part of
// it whose line breaks are CR LF, whatever bytes it holds; and a UTF-8 page around the
// well-formed start of the text as a table's markup holds its lines, ended by CR LF, CR or LF,
// each as the encoder writes it and ended by CR LF, whatever part of it is copied unchanged.
#include "FuzzSupport.h"
#include "preview/PageEncoder.h"
#include "preview/PreviewPage.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iconv.h>
#include <map>
#include <string>
#include <tuple>

namespace {

using cq::fuzz::Require;

constexpr std::array<std::string_view, 10> kCharsets = {
    "Shift_JIS", "EUC-JP", "ISO-2022-JP", "UTF-8",        "ISO-8859-1",
    "GB18030",   "UTF-16", "KOI8-R",      "windows-1252", "no such charset"};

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

// `text` a character at a time: `map` gives the bytes for each well-formed character and for
// each other byte (as U+FFFD, not well-formed), kept per encoding and character.
template <typename Map>
std::string PerCharacter(std::string_view text, const std::string& encoding, Map map) {
    static std::map<std::tuple<std::string, char32_t, bool>, std::string> mapped;
    std::string out;
    while (!text.empty()) {
        const cq::Utf8Char ch = cq::DecodeUtf8Char(text);
        text.remove_prefix(ch ? ch.length : 1);
        const char32_t cp = ch ? ch.codePoint : U'\uFFFD';
        auto [it, added] = mapped.try_emplace({encoding, cp, static_cast<bool>(ch)});
        if (added) {
            it->second = map(cp, static_cast<bool>(ch));
        }
        out += it->second;
    }
    return out;
}

// The text as a reader of the page sees it: each well-formed character as the encoding gives
// it back on its own (some encodings read a few characters back as a look-alike), U+FFFD for
// each other byte.
std::string AsRead(std::string_view text, const std::string& encoding) {
    return PerCharacter(text, encoding, [&](char32_t cp, bool) {
        std::string utf8;
        cq::AppendUtf8(cp, utf8);
        if (const auto bytes = Convert(encoding, "UTF-8", utf8)) {
            const auto back = Convert("UTF-8", encoding, *bytes);
            Require(back.has_value(), "an encoded character decodes");
            return *back;
        }
        return utf8;
    });
}

std::string Reference(char32_t cp) {
    char reference[16];
    std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(cp));
    return reference;
}

// The text converted a character at a time by the system's converter, each character it
// cannot convert as a reference, each byte that is not UTF-8 as U+FFFD's. For an encoding
// without shift states this is what the encoder writes, whether it looks the characters up in
// its own table, copies UTF-8 or hands whole runs to the converter.
std::string ConvertedCharacterByCharacter(std::string_view text, const std::string& encoding) {
    return PerCharacter(text, encoding, [&](char32_t cp, bool wellFormed) {
        if (!wellFormed) {
            return Reference(cp);
        }
        std::string utf8;
        cq::AppendUtf8(cp, utf8);
        if (cp < 0x80) {
            return utf8;
        }
        const auto bytes = Convert(encoding, "UTF-8", utf8);
        return bytes ? *bytes : Reference(cp);
    });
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
            cq::AppendUtf8(static_cast<char32_t>(std::stoul(hex, nullptr, 16)), out);
            i = end + 1;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

// The text's lines, each through `encoder` and ended by CR LF.
std::string EncodedLines(std::string_view text, cq::PageEncoder& encoder) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        encoder.Append(text.substr(0, end), out);
        out += "\r\n";
        const std::size_t lineBreak = text.substr(end, 2) == "\r\n" ? 2 : 1;
        text.remove_prefix(std::min(text.size(), end + lineBreak));
    }
    return out;
}

void CheckUtf8Page(std::string_view bytes, cq::PageEncoder& encoder) {
    std::string plain;
    const std::size_t plainLength = cq::AppendCrLfPrefix(bytes, plain, cq::VectorSet::none);
    const std::size_t valid = cq::ValidUtf8PrefixLength(bytes, cq::VectorSet::none);
    for (const cq::VectorSet vectors :
         {cq::VectorSet::sse2, cq::VectorSet::avx2, cq::VectorSet::avx512}) {
        if (vectors <= cq::BestVectorSet()) {
            std::string copied;
            Require(cq::AppendCrLfPrefix(bytes, copied, vectors) == plainLength && copied == plain,
                    "every set of vectors copies what reading a byte at a time copies");
            Require(
                cq::ValidUtf8PrefixLength(bytes, vectors) == valid,
                "every set of vectors finds the UTF-8 that reading a character at a time finds");
        }
    }
    // A table's markup is well-formed UTF-8, as the document's texts are.
    const std::string_view text = bytes.substr(0, valid);
    cq::TableDocument doc;
    doc.grid.Reset(2, 2);
    cq::InitTableModel(doc);
    cq::PreviewOptions output;
    output.form = cq::HtmlForm::html5;
    output.lowerCaseTags = true;
    const std::string page = cq::BuildPreviewPage(doc, output, text).value();
    const std::string_view head = "<h2>\xE8\xA1\xA8\xE7\xA4\xBA</h2>\r\n";
    const std::string_view tail = "<h2>\xE6\x83\x85\xE5\xA0\xB1</h2>\r\n";
    const std::size_t start = page.find(head);
    const std::size_t end = page.rfind(tail);
    Require(start != std::string::npos && end != std::string::npos, "the page has its headings");
    Require(page.substr(start + head.size(), end - start - head.size()) ==
                EncodedLines(text, encoder),
            "the page holds the text's lines as the encoder writes them");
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
    if (encoder.WritesUtf8()) {
        CheckUtf8Page(text, encoder);
    }
    if (encoder.Encoding() != "ISO-2022-JP") {
        Require(encoded == ConvertedCharacterByCharacter(text, encoder.Encoding()),
                "the encoder writes what the system's converter writes");
    }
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
