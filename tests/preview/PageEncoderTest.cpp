#include "preview/PageEncoder.h"
#include "support/ConvertersWithoutCp932.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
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

// CP932 one character at a time from the same table, as plainly as it can be written: what
// the page encoder's runs of four and two characters, its ASCII pieces and its buffer must
// come to. Characters beyond the basic plane go through the system's converter alone.
std::string ReferenceCp932(std::string_view utf8) {
    const Cp932Table& table = *SystemConverters().Cp932();
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out;
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8[0]);
        if (lead < 0x80) {
            out += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        const Utf8Char ch = DecodeAnyUtf8Char(utf8);
        if (!ch) {
            out += "&#xFFFD;";
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(ch.length);
        if (ch.codePoint >= Cp932Table::kPlaneEnd) {
            out += ConvertedAlone(cd, ch.codePoint);
            continue;
        }
        const std::uint16_t code = table.Code(ch.codePoint);
        if (code > 0xFF) {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        } else if (code != 0) {
            out += static_cast<char>(code);
        } else {
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;",
                          static_cast<unsigned>(ch.codePoint));
            out += reference;
        }
    }
    iconv_close(cd);
    return out;
}

// `utf8` encoded from a heap block of exactly its size, so that AddressSanitizer catches a read
// past its end.
std::string EncodeCp932Exactly(std::string_view utf8) {
    const std::vector<char> bytes(utf8.begin(), utf8.end());
    PageEncoder encoder("Shift_JIS");
    std::string out;
    encoder.Append(std::string_view(bytes.data(), bytes.size()), out);
    return out;
}

// Kinds of text the encoder takes different ways, and a few of each.
struct TextPieces {
    std::vector<std::string> twoByteCoded;    // kanji, kana and symbols of three UTF-8 bytes
    std::vector<std::string> otherCharacters; // one-byte codes, no code, past the plane
    std::vector<std::string> notUtf8;
};

TextPieces MakeTextPieces() {
    TextPieces pieces;
    const auto utf8 = [](char32_t cp) {
        std::string text;
        AppendUtf8(cp, text);
        return text;
    };
    for (const char32_t cp : {U'表', U'計', U'算', U'セ', U'あ', U'ン', U'、', U'￥', U'Ａ', U'龠',
                              U'\u2460', U'\uE000', U'\uFFE2'}) {
        pieces.twoByteCoded.push_back(utf8(cp));
    }
    // Half-width katakana (one byte), U+00A5 (one byte, from two), two-byte UTF-8 with and
    // without a code, three-byte characters after E0 and EF that CP932 lacks, a surrogate's
    // neighbour, and characters past the plane, the dropped language tag among them.
    for (const char32_t cp :
         {U'\uFF71', U'\uFF9F', U'\u00A5', U'\u00A7', U'\u00E9', U'\u0800', U'\u0E01', U'\uFFFD',
          U'\uD7FF', U'\U0001F600', U'\U00020BB7', U'\U000E0001'}) {
        pieces.otherCharacters.push_back(utf8(cp));
    }
    // A stray continuation byte, bytes never in UTF-8, a cut three-byte character, overlong
    // forms after E0 (of characters that have codes, U+00A7 and U+00B4, and of U+07FF) and C0,
    // a surrogate, a four-byte character cut after three bytes, a lead past U+10FFFF.
    pieces.notUtf8 = {
        "\x80",         "\xff",     "\xe6\x97",     "\xe0\x82\xa7", "\xe0\x82\xb4",
        "\xe0\x9f\xbf", "\xc0\xaf", "\xed\xa0\x80", "\xf3\x81\x81", "\xf4\x90\x80\x80",
        "\xf5"};
    return pieces;
}

TEST(PageEncoder, Cp932RunsComeOutAsOneCharacterAtATime) {
    // Random texts of runs of each kind, long enough that the buffer is appended several times
    // at places that fall anywhere in a run; the seed is fixed, so a failure repeats.
    const TextPieces pieces = MakeTextPieces();
    std::mt19937 random(20240611);
    const auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int length = below(3) == 0 ? below(40) : 4000 + below(12000);
        // Mostly Japanese runs and short ASCII, as table cells are, with runs of 16 and more
        // ASCII bytes, past the longest kept in the buffer (256) now and then.
        const int japaneseShare = below(10);
        while (static_cast<int>(text.size()) < length) {
            const int kind = below(20);
            if (kind < japaneseShare) {
                for (int n = 1 + below(9); n > 0; --n) {
                    text += pick(pieces.twoByteCoded);
                }
            } else if (kind < 14) {
                const int ascii = below(8) == 0 ? 12 + below(300) : below(14);
                for (int n = 0; n < ascii; ++n) {
                    text += static_cast<char>(' ' + below(95));
                }
            } else if (kind < 18) {
                text += pick(pieces.otherCharacters);
            } else {
                text += pick(pieces.notUtf8);
            }
        }
        const std::string encoded = EncodeCp932Exactly(text);
        const std::string expected = ReferenceCp932(text);
        ASSERT_EQ(encoded, expected) << "round " << round << ", " << text.size() << " bytes";
    }
}

TEST(PageEncoder, Cp932AtTheEndOfTheText) {
    // Japanese characters ending the text or a few bytes before its end, after ASCII of every
    // length up to past one 16-byte piece: runs of four and of two that do not fit, a
    // three-byte character in the last one to four bytes, and one cut short.
    const TextPieces pieces = MakeTextPieces();
    const std::string cutShort = "\xe8\xa1";
    for (int before = 0; before <= 17; ++before) {
        for (int characters = 1; characters <= 6; ++characters) {
            for (int after = 0; after <= 4; ++after) {
                for (const std::string* last :
                     {&pieces.twoByteCoded[0], &pieces.otherCharacters[0], &cutShort}) {
                    std::string text(static_cast<std::size_t>(before), 'a');
                    for (int n = 1; n < characters; ++n) {
                        text += pieces.twoByteCoded[static_cast<std::size_t>(n)];
                    }
                    text += *last;
                    text.append(static_cast<std::size_t>(after), '9');
                    EXPECT_EQ(EncodeCp932Exactly(text), ReferenceCp932(text))
                        << before << " ASCII, " << characters << " characters, " << after
                        << " ASCII";
                }
            }
        }
    }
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
