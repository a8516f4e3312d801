#include "text/TextCodec.h"
#include "support/UnicodeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cq::testing {
namespace {

TEST(TextCodec, EveryCodePointDecodesFromItsUtf8Bytes) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        std::string bytes;
        AppendUtf8(cp, bytes);
        const Utf8Char ch = DecodeUtf8Char(bytes + "a");
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            ASSERT_FALSE(ch) << "surrogate " << std::hex << static_cast<unsigned>(cp);
        } else {
            ASSERT_TRUE(ch) << std::hex << static_cast<unsigned>(cp);
            ASSERT_EQ(ch.codePoint, cp);
            ASSERT_EQ(ch.length, bytes.size());
        }
    }
}

TEST(TextCodec, MalformedUtf8IsNoCharacter) {
    struct Case {
        const char* bytes;
        const char* what;
    };
    const Case cases[] = {
        {"\x80", "a continuation byte"},
        {"\xC0\x80", "overlong, two bytes"},
        {"\xC1\xBF", "overlong, two bytes"},
        {"\xE0\x9F\xBF", "overlong, three bytes"},
        {"\xF0\x8F\xBF\xBF", "overlong, four bytes"},
        {"\xED\xA0\x80", "a surrogate"},
        {"\xF4\x90\x80\x80", "past U+10FFFF"},
        {"\xF5\x80\x80\x80", "past U+10FFFF"},
        {"\xF8\x88\x80\x80\x80", "five bytes"},
        {"\xFF", "no lead byte"},
        {"\xE3\x81", "cut short"},
        {"\xE3\x81!", "a continuation byte missing"},
        {"\xE8\xA1\xC0", "a continuation byte missing"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeUtf8Char(c.bytes)) << c.what;
        // Inside a text, with bytes after it to read.
        EXPECT_EQ(ValidUtf8PrefixLength("ab" + std::string(c.bytes) + "cd"), 2u) << c.what;
    }
    EXPECT_EQ(ValidUtf8PrefixLength("ab表\xE3\x81"), 5u);
    EXPECT_EQ(ValidUtf8PrefixLength("0123456789abcdef\xFF"), 16u);
    EXPECT_TRUE(IsValidUtf8("table 表 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("table \xED\xA0\x80"));
}

// One flaw of each kind that breaks UTF-8.
const std::string kUtf8Flaws[] = {"\x80",
                                  "\xBF",
                                  "\xC0\x80",
                                  "\xC1\xBF",
                                  "\xC3",
                                  "\xE0\x9F\xBF",
                                  "\xED\xA0\x80",
                                  "\xE8\xA1",
                                  "\xE8\xC3\xA9",
                                  "\xF0\x8F\xBF\xBF",
                                  "\xF4\x90\x80\x80",
                                  "\xF5\x80\x80\x80",
                                  "\xF8\x88\x80\x80\x80",
                                  "\xFF",
                                  "\xF0\x90\x80"};

// The sets of vectors this processor runs, none among them.
std::vector<VectorSet> VectorSetsHere() {
    std::vector<VectorSet> sets;
    for (const VectorSet vectors :
         {VectorSet::none, VectorSet::sse2, VectorSet::avx2, VectorSet::avx512}) {
        if (vectors <= BestVectorSet()) {
            sets.push_back(vectors);
        }
    }
    return sets;
}

// The prefix read 16, 32 and 64 bytes at a time ends where reading character by character
// stops, with every set of vectors, whichever byte breaks the text and however far into the text
// it lies: texts of characters of every length with one flaw of each kind put at every place,
// and random mixes of all of them.
TEST(TextCodec, ValidPrefixEndsWhereCharacterByCharacterReadingStops) {
    const auto characterByCharacter = [](std::string_view bytes) {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const Utf8Char ch = DecodeAnyUtf8Char(bytes.substr(at));
            if (!ch) {
                break;
            }
            at += ch.length;
        }
        return at;
    };
    const auto expectPrefix = [&](std::string_view bytes, const std::string& what) {
        const std::size_t expected = characterByCharacter(bytes);
        for (const VectorSet vectors : VectorSetsHere()) {
            ASSERT_EQ(ValidUtf8PrefixLength(bytes, vectors), expected)
                << what << ", vectors " << static_cast<int>(vectors);
        }
    };
    const std::string pieces[] = {"a",
                                  "<td>",
                                  "\xC3\xA9",
                                  "\xE8\xA1\xA8",
                                  "\xEF\xBF\xBD",
                                  "\xE0\xA0\x80",
                                  "\xED\x9F\xBF",
                                  "\xEE\x80\x80",
                                  "\xF0\x90\x80\x80",
                                  "\xF4\x8F\xBF\xBF",
                                  "\xF3\xBF\xBF\xBF"};
    std::string text;
    for (int i = 0; text.size() < 300; ++i) {
        text += pieces[static_cast<std::size_t>(i) % std::size(pieces)];
    }
    ASSERT_EQ(characterByCharacter(text), text.size());
    expectPrefix(text, "no flaw");
    for (const std::string& flaw : kUtf8Flaws) {
        for (std::size_t at = 0; at <= text.size(); ++at) {
            if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
                continue; // inside a character
            }
            expectPrefix(text.substr(0, at) + flaw + text.substr(at),
                         "flaw " + std::to_string(&flaw - kUtf8Flaws) + " at " +
                             std::to_string(at));
        }
    }
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string mixed;
        const std::size_t length = next() % 400;
        while (mixed.size() < length) {
            const std::uint32_t pick = next() % 64;
            if (pick == 0) {
                mixed += kUtf8Flaws[next() % std::size(kUtf8Flaws)];
            } else if (pick == 1) {
                mixed += static_cast<char>(next() & 0xFF);
            } else {
                mixed += pieces[pick % std::size(pieces)];
            }
        }
        expectPrefix(mixed, "round " + std::to_string(round));
    }
}

// Where reading a byte at a time stops: at a CR without an LF after it, or at an LF without a
// CR before it.
std::size_t CrLfByteAtATime(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') {
            at += 2;
            continue;
        }
        if (bytes[at] == '\r' || bytes[at] == '\n') {
            break;
        }
        ++at;
    }
    return at;
}

// The prefix is appended after what `out` holds, and ends where the byte-at-a-time reading
// stops, with every set of vectors this processor runs.
void ExpectCrLfPrefix(std::string_view bytes, const std::string& what) {
    const std::size_t expected = CrLfByteAtATime(bytes);
    for (const VectorSet vectors : VectorSetsHere()) {
        std::string out = "before";
        const std::size_t length = AppendCrLfPrefix(bytes, out, vectors);
        ASSERT_EQ(length, expected) << what << ", vectors " << static_cast<int>(vectors);
        ASSERT_EQ(out, "before" + std::string(bytes.substr(0, expected)))
            << what << ", vectors " << static_cast<int>(vectors);
    }
}

// Every line break but CR LF, and CR LF itself, put at every place of texts that span two vector
// pieces and a tail, ASCII and mixed, and around the places where the copy's blocks may end;
// with the breaks in every pair at the start, inside and at the end. Bytes that are not UTF-8
// are copied as any others.
TEST(TextCodec, CrLfPrefixEndsWhereAByteAtATimeReadingStops) {
    // Besides the flaws of UTF-8, characters whose leads call for a second byte in a narrower
    // range, a character cut by a line break, and line breaks of every kind.
    const std::string others[] = {"\xE0\xA0\x80",
                                  "\xED\x9F\xBF",
                                  "\xF0\x90\x80\x80",
                                  "\xF4\x8F\xBF\xBF",
                                  "\xE8\xA1\xA8\xA8",
                                  "\xE8\r\n",
                                  "\r\n",
                                  "\r",
                                  "\n",
                                  "\r\r",
                                  "\n\n",
                                  "\n\r",
                                  "\r\n\r\n",
                                  "\r\n\n",
                                  "\r\r\n"};
    std::string ascii;
    while (ascii.size() < 140) {
        ascii += "<td>cell</td>\r\n";
    }
    // Cells cut at different characters, so that characters of every length cross the pieces.
    const std::string_view cell = "<td>\xE8\xA1\xA8\xC3\xA9\xF0\x9F\x98\x80</td>\r\n";
    const std::size_t cellStarts[] = {0, 1, 4, 7, 9};
    std::string mixed;
    for (std::size_t i = 0; mixed.size() < 140; ++i) {
        mixed += cell.substr(cellStarts[i % std::size(cellStarts)]);
    }
    for (const std::string* base : {&ascii, &mixed}) {
        ExpectCrLfPrefix(*base, "no flaw");
        for (const auto* list : {&kUtf8Flaws, &others}) {
            for (const std::string& flaw : *list) {
                for (std::size_t at = 0; at <= base->size(); ++at) {
                    ExpectCrLfPrefix(base->substr(0, at) + flaw + base->substr(at),
                                     "flaw " + flaw + " at " + std::to_string(at));
                }
            }
        }
    }
    std::string longer;
    while (longer.size() < 17 * 1024) {
        longer += mixed;
    }
    for (const std::size_t blockEnd : {4096u, 8192u, 16384u}) {
        for (const char* flaw : {"\xFF", "\r", "\n", "\r\r", "\xE8\r\n", "\n\r"}) {
            for (std::size_t at = blockEnd - 40; at <= blockEnd + 40; ++at) {
                ExpectCrLfPrefix(longer.substr(0, at) + flaw + longer.substr(at),
                                 std::string("long, flaw ") + flaw + " at " + std::to_string(at));
            }
        }
    }
}

// Each form is read after its mark and told by its zero bytes without one; text in UTF-8,
// CP932 or with zero bytes in no such pattern is none of them.
TEST(TextCodec, UnicodeFormsAreReadAfterTheirMarkAndToldWithoutOne) {
    const std::u32string text = U"名前\t値\r\n表示,😀\r\nｾﾙ\t12\r\n";
    std::string utf8;
    for (const char32_t cp : text) {
        AppendUtf8(cp, utf8);
    }
    for (const UnicodeForm form :
         {UnicodeForm::utf16le, UnicodeForm::utf16be, UnicodeForm::utf32le, UnicodeForm::utf32be}) {
        SCOPED_TRACE(static_cast<int>(form));
        const std::string marked = Encoded(U"\uFEFF" + text, form);
        EXPECT_EQ(MarkedUnicodeForm(marked), form);
        EXPECT_EQ(UnmarkedUnicodeForm(marked), UnicodeForm::none) << "the mark tells it";
        EXPECT_EQ(DecodeTextFile(marked), utf8);
        const std::string unmarked = Encoded(text, form);
        EXPECT_EQ(MarkedUnicodeForm(unmarked), UnicodeForm::none);
        EXPECT_EQ(UnmarkedUnicodeForm(unmarked), form);
        EXPECT_EQ(UnicodeToUtf8(unmarked, form), utf8);
        EXPECT_EQ(UnmarkedUnicodeForm(Encoded(U"ab", form)), form) << "two characters";
        std::string written = "x";
        AppendInUnicodeForm(utf8 + "\xFF", form, written);
        EXPECT_EQ(written, "x" + Encoded(text + U"\uFFFD", form)) << "written as read";
        EXPECT_EQ(UnicodeFormNamed(UnicodeFormName(form)), form);
        EXPECT_EQ(MarkBytes(form), Encoded(U"\uFEFF", form).size());
    }
    // Lone surrogates, values past U+10FFFF and a cut unit become U+FFFD.
    EXPECT_EQ(UnicodeToUtf8(std::string("\x00\xD8"
                                        "a\x00"
                                        "\x00\xDC"
                                        "b",
                                        7),
                            UnicodeForm::utf16le),
              "\xEF\xBF\xBD"
              "a"
              "\xEF\xBF\xBD"
              "\xEF\xBF\xBD");
    EXPECT_EQ(
        UnicodeToUtf8(std::string("\x00\x11\x00\x00\x00\x00\xD8\x00", 8), UnicodeForm::utf32be),
        "\xEF\xBF\xBD\xEF\xBF\xBD");

    const std::string none[] = {
        utf8,
        "\x96\xBC\x91\x4F\t\x92\x6C\r\n", // CP932
        "",
        std::string("a\0b\0c\0d\0", 8).substr(1, 6) + std::string(60, 'x'), // a stray zero or two
        std::string("\0\0\0\x01\0\x02\x03\0\0\x04", 10),                    // zeros on both sides
        // A NUL or a few of them in one place of UTF-8 text, however short the text: one zero
        // byte is never taken for a form, though "a\0" would be "a" in UTF-16LE.
        std::string("<p>a\0b</p>", 10),
        std::string("a\0", 2),
        std::string("<table><tr><td>\0\0\0\0</td></tr></table>", 37),
        "<table>" + std::string(200, '\0') + std::string(3000, 'x') + "</table>",
    };
    for (const std::string& bytes : none) {
        EXPECT_EQ(UnmarkedUnicodeForm(bytes), UnicodeForm::none) << bytes;
    }
}

} // namespace
} // namespace cq::testing
