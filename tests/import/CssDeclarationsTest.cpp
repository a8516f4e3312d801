#include "import/CssDeclarations.h"

#include <gtest/gtest.h>

#include <string>

namespace cq {
namespace {

// The declarations as "name=value", an important one ending in "!", joined by "|".
std::string Declarations(std::string_view style) {
    std::string out;
    CssDeclarations declarations(style);
    while (const std::optional<CssDeclaration> d = declarations.Next()) {
        out += (out.empty() ? "" : "|") + std::string(d->name) + "=" + std::string(d->value) +
               (d->important ? "!" : "");
    }
    return out;
}

TEST(CssDeclarations, DeclarationsAreSplitAsBrowsersSplitAStyleAttribute) {
    const struct {
        std::string_view style;
        std::string_view declarations;
    } cases[] = {
        {"text-align: right;", "text-align=right"},
        {" \tTEXT-ALIGN:right ;vertical-align : top", "TEXT-ALIGN=right|vertical-align=top"},
        {";;a:b;;;c:d;", "a=b|c=d"},
        {"/* x */ text-align /* : */ : /* y */ right /* z */ ; b: 1 2", "text-align=right|b=1 2"},
        {"color: red !important; x: y ! /**/ IMPORTANT ", "color=red!|x=y!"},
        {"x: !important; y: right !important extra", "x=!|y=right !important extra"},
        {"x: important", "x=important"},
        // A semicolon inside a string, brackets or after a backslash does not end the value.
        {"content: 'a;b'; x: \"c;\\\"d\"; y: 1", "content='a;b'|x=\"c;\\\"d\"|y=1"},
        {"background: url(a;b) [c;{d;}]; x: 1", "background=url(a;b) [c;{d;}]|x=1"},
        {"x: a\\;b; y: 2", "x=a\\;b|y=2"},
        // A declaration without a name and a colon is skipped up to its semicolon.
        {"bad; text-align: left", "text-align=left"},
        {": right; 'text-align': right; (x: y); text-align left; v: 1", "v=1"},
        // Unclosed strings end at a line break, unclosed comments and brackets at the end.
        {"x: 'open\ny: 2; z: 3", "x='open\ny: 2|z=3"},
        {"x: /* open ; y: 2", "x="},
        {"x: (open ; y: 2", "x=(open ; y: 2"},
        {"x: a) ; y: 2", "x=a)|y=2"},
        {"", ""},
        {" /**/ ; ", ""},
        {"x:", "x="},
        {"\\", ""},
        {"x: '\\", "x='\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Declarations(c.style), c.declarations) << c.style;
    }
}

TEST(CssDeclarations, HostileTextIsReadInOnePass) {
    // Each of these would take hours with a reader that goes back over what it has read.
    for (const std::string_view unit :
         {"(", "/*", "*/", "'", "a:", ":", "\\", "!important", "a:b !", "x/**/"}) {
        std::string style;
        while (style.size() < 2'000'000) {
            style += unit;
        }
        std::size_t declarations = 0;
        CssDeclarations reader(style);
        while (reader.Next()) {
            ++declarations;
        }
        EXPECT_LE(declarations, 1u) << unit;
    }
}

TEST(CssDeclarations, AlignmentKeywordsAsAlignmentCodes) {
    const struct {
        std::string_view value;
        std::optional<std::uint8_t> textAlign;
        std::optional<std::uint8_t> verticalAlign;
    } cases[] = {
        {"left", 1, std::nullopt},
        {"Center", 2, std::nullopt},
        {"RIGHT", 3, std::nullopt},
        {"justify", 4, std::nullopt},
        {"start", 1, std::nullopt},
        {"end", 3, std::nullopt},
        {"top", std::nullopt, 1},
        {"middle", std::nullopt, 2},
        {"/* c */ Bottom ", std::nullopt, 3},
        {"baseline", std::nullopt, 4},
        // Anything else names no alignment of the model.
        {"", std::nullopt, std::nullopt},
        {"inherit", std::nullopt, std::nullopt},
        {"match-parent", std::nullopt, std::nullopt},
        {"-webkit-center", std::nullopt, std::nullopt},
        {"\"right\"", std::nullopt, std::nullopt},
        {"right left", std::nullopt, std::nullopt},
        {"text-top", std::nullopt, std::nullopt},
        {"10px", std::nullopt, std::nullopt},
        {"ri/**/ght", std::nullopt, std::nullopt},
        {"r\\ight", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CssTextAlignCode(c.value), c.textAlign) << c.value;
        EXPECT_EQ(CssVerticalAlignCode(c.value), c.verticalAlign) << c.value;
    }
}

} // namespace
} // namespace cq
