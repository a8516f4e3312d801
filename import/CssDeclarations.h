#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cq {

// One declaration of a CSS declaration list, as a style attribute holds it: the property name
// as written, and the value with the blanks around it and its "!important" taken off.
struct CssDeclaration {
    std::string_view name;
    std::string_view value;
    bool important = false;
};

// The declarations of a declaration list in order, read forward once as browsers read a style
// attribute: declarations end at a semicolon outside strings, comments and brackets; one whose
// name is not a word followed by a colon is skipped; comments count as blanks. Nothing is
// copied: the views point into `text`, which must outlive the reader.
class CssDeclarations {
public:
    explicit CssDeclarations(std::string_view text) : text_(text) {}

    std::optional<CssDeclaration> Next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Whether a declaration's name is `property` (lower case), in any letter case.
bool IsCssProperty(const CssDeclaration& declaration, std::string_view property);

// The value's only word (a keyword, or a number with its unit such as "300px" or "80%") with
// comments and blanks around it left out; nothing when the value is empty or holds more.
std::optional<std::string_view> CssSingleWord(std::string_view value);

// Whether two values are the same tokens, words in any letter case, whatever blanks and
// comments stand between them.
bool SameCssValue(std::string_view a, std::string_view b);

// The value in effect of one property as browsers choose it: a declaration that gives no valid
// value is dropped, an important one wins over every other that is not, and among equals the
// last wins.
template <typename T> class CssCascaded {
public:
    void Offer(const std::optional<T>& value, bool important) {
        if (value && (important || !important_)) {
            value_ = value;
            important_ = important;
        }
    }
    const std::optional<T>& Value() const { return value_; }

private:
    std::optional<T> value_;
    bool important_ = false;
};

// The horizontal and vertical alignment codes (model/Alignment.h) a value of `text-align` or
// `vertical-align` names; nothing for any other value. `start` and `end` are left and right,
// as for left-to-right text.
std::optional<std::uint8_t> CssTextAlignCode(std::string_view value);
std::optional<std::uint8_t> CssVerticalAlignCode(std::string_view value);

} // namespace cq
