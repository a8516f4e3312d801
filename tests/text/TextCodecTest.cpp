#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
} // namespace cq::testing
