#include "preview/PageEncoder.h"
#include "support/ConvertersWithoutCp932.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace cq::testing {
namespace {

std::string Encode(std::string_view charset, std::string_view utf8) {
    PageEncoder encoder(charset);
    std::string out;
    encoder.Append(utf8, out);
    return out;
}

TEST(PageEncoder, DeclaredCharsetOrCp932) {
    struct Case {
        const char* charset;
        const char* encoding;
        const char* bytes; // of "a日é"
    };
    const Case cases[] = {
        {"Shift_JIS", "CP932", "a\x93\xfa&#xE9;"},
        {"shift_jis", "CP932", "a\x93\xfa&#xE9;"},
        {"SJIS", "CP932", "a\x93\xfa&#xE9;"},
        {"Windows-31J", "CP932", "a\x93\xfa&#xE9;"},
        {"UTF-8", "UTF-8", "a日é"},
        {"EUC-JP", "EUC-JP", "a\xc6\xfc\x8f\xab\xb1"},
        {"ISO-8859-1", "ISO-8859-1", "a&#x65E5;\xe9"},
        {"no-such-charset", "CP932", "a\x93\xfa&#xE9;"},
        {"", "CP932", "a\x93\xfa&#xE9;"},
        // Not ASCII as ASCII, or converter options rather than a name.
        {"UTF-16", "CP932", "a\x93\xfa&#xE9;"},
        {"UTF-8//IGNORE", "CP932", "a\x93\xfa&#xE9;"},
    };
    for (const Case& c : cases) {
        PageEncoder encoder(c.charset);
        EXPECT_EQ(encoder.Encoding(), c.encoding) << c.charset;
        std::string out;
        encoder.Append("a日é", out);
        EXPECT_EQ(out, c.bytes) << c.charset;
    }
}

TEST(PageEncoder, NothingTypedIsLost) {
    // Outside the basic plane, and in a stateful encoding, which returns to ASCII before each
    // reference and at the end of every run.
    EXPECT_EQ(Encode("Shift_JIS", "<td>😀</td>"), "<td>&#x1F600;</td>");
    EXPECT_EQ(Encode("ISO-2022-JP", "日😀本a"), "\x1b$BF|\x1b(B&#x1F600;\x1b$BK\\\x1b(Ba");
    // Bytes that are not UTF-8 at all.
    EXPECT_EQ(Encode("Shift_JIS", "a\xff"
                                  "b\xe6\x97"),
              "a&#xFFFD;b&#xFFFD;&#xFFFD;");
    // Forms the system's converter would take: five bytes, and past U+10FFFF. A UTF-8 page
    // stays UTF-8.
    EXPECT_EQ(Encode("UTF-8", "\xf9\x98\x80\x9f\x98|\xf4\x90\x80\x80|日"),
              "&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;|&#xFFFD;&#xFFFD;&#xFFFD;&#xFFFD;|日");
    // A run far longer than one conversion step comes back whole.
    std::string longRun;
    for (int i = 0; i < 5000; ++i) {
        longRun += "表😀";
    }
    const std::string encoded = Encode("Shift_JIS", longRun);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        expected += "表&#x1F600;";
    }
    EXPECT_EQ(Cp932ToUtf8(encoded), expected);
}

// `cp` alone through the system's converter `cd`, or its reference when the converter refuses it.
std::string ConvertedAlone(iconv_t cd, char32_t cp) {
    std::string utf8;
    AppendUtf8(cp, utf8);
    char bytes[16];
    char* in = utf8.data();
    std::size_t inLeft = utf8.size();
    char* out = bytes;
    std::size_t outLeft = sizeof bytes;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char reference[16];
        std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(cp));
        return reference;
    }
    return std::string(bytes, static_cast<std::size_t>(out - bytes));
}

TEST(PageEncoder, WritesEveryCharacterAsTheSystemsConverterDoes) {
    // The basic plane, which the CP932 table holds, and characters beyond it: an emoji, a
    // kanji outside CP932, language tags (which the system's converter drops) and the last.
    std::vector<char32_t> characters;
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF) {
            characters.push_back(cp);
        }
    }
    characters.insert(characters.end(),
                      {U'\U0001F600', U'\U00020BB7', U'\U000E0001', U'\U000E007F', U'\U0010FFFF'});
    for (const char* charset : {"Shift_JIS", "UTF-8"}) {
        PageEncoder encoder(charset);
        const iconv_t cd = iconv_open(encoder.Encoding().c_str(), "UTF-8");
        ASSERT_NE(cd, kNoConverter) << charset;
        int differences = 0;
        for (const char32_t cp : characters) {
            std::string utf8;
            AppendUtf8(cp, utf8);
            std::string encoded;
            encoder.Append(utf8, encoded);
            const std::string expected = ConvertedAlone(cd, cp);
            if (encoded != expected && ++differences <= 5) {
                ADD_FAILURE() << charset << " U+" << std::hex << std::uppercase
                              << static_cast<unsigned>(cp);
            }
        }
        iconv_close(cd);
        EXPECT_EQ(differences, 0) << charset;
    }
}

TEST(PageEncoder, WithoutCp932OnlyPagesOfOtherEncodingsCanBeWritten) {
    const ConvertersWithoutCp932 converters;
    struct Case {
        const char* charset;
        bool available;
    };
    const Case cases[] = {
        {"Shift_JIS", false}, {"no-such-charset", false}, {"UTF-16", false},
        {"UTF-8", true},      {"EUC-JP", true},
    };
    for (const Case& c : cases) {
        PageEncoder encoder(c.charset, converters);
        EXPECT_EQ(encoder.Available(), c.available) << c.charset;
        if (c.available) {
            std::string out;
            encoder.Append("a日é", out);
            EXPECT_EQ(out, Encode(c.charset, "a日é")) << c.charset;
        }
    }
}

} // namespace
} // namespace cq::testing
