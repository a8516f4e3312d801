/*
 * Answers questions about one element's style from two borrowed texts, its style attribute and its
 * class list, which are read afresh on each call. Value and Alignment pass the style's
 * declarations through CssCascaded to find the one in effect, and Has asks Value about each
 * declaration a fragment needs. Class names go through HasClass, whose result settles Has at once
 * but is only the fallback in Alignment.
 */
#include "import/ElementStyle.h"

#include "import/CssDeclarations.h"

namespace cq {

namespace {

bool IsClassBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

// The code of the first fragment whose class the element has, 0 when it has none.
template <std::size_t N>
std::uint8_t ClassCode(std::string_view classes, const std::array<StyleFragment, N>& fragments) {
    // Index 0 means no alignment, so the search starts at 1 and the index found is itself the
    // code.
    for (std::size_t i = 1; i < N; ++i) {
        if (HasClass(classes, fragments[i].className)) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0;
}

} // namespace

std::optional<std::string_view> ElementStyle::Value(std::string_view property) const {
    CssCascaded<std::string_view> value;
    CssDeclarations declarations(style_);
    while (const std::optional<CssDeclaration> declaration = declarations.Next()) {
        // An empty value never reaches the cascade, so "color: red; color:" still gives red.
        if (IsCssProperty(*declaration, property) && !declaration->value.empty()) {
            value.Offer(declaration->value, declaration->important);
        }
    }
    return value.Value();
}

bool ElementStyle::Has(const StyleFragment& fragment) const {
    if (!fragment.className.empty() && HasClass(classes_, fragment.className)) {
        return true;
    }
    // Without declarations the loop below would find no mismatch and return true, so a fragment
    // known only by its class would match every styled element.
    if (style_.empty() || fragment.declarations.empty()) {
        return false;
    }
    CssDeclarations declarations(fragment.declarations);
    while (const std::optional<CssDeclaration> declaration = declarations.Next()) {
        // The fragment's name is passed on as the property looked for, so fragments must write
        // property names in lower case.
        const std::optional<std::string_view> value = Value(declaration->name);
        if (!value || !SameCssValue(*value, declaration->value)) {
            return false;
        }
    }
    return true;
}

AlignPair ElementStyle::Alignment() const {
    AlignPair align;
    if (!classes_.empty()) {
        align = {ClassCode(classes_, kHtml5TextAlign), ClassCode(classes_, kHtml5VerticalAlign)};
    }
    if (style_.empty()) {
        return align;
    }
    CssCascaded<std::uint8_t> h;
    CssCascaded<std::uint8_t> v;
    CssDeclarations declarations(style_);
    while (const std::optional<CssDeclaration> declaration = declarations.Next()) {
        if (IsCssProperty(*declaration, "text-align")) {
            h.Offer(CssTextAlignCode(declaration->value), declaration->important);
        } else if (IsCssProperty(*declaration, "vertical-align")) {
            v.Offer(CssVerticalAlignCode(declaration->value), declaration->important);
        }
    }
    // Each axis falls back on its own: a style giving only text-align keeps the vertical code from
    // the classes.
    return {h.Value().value_or(align.h), v.Value().value_or(align.v)};
}

bool HasClass(std::string_view classes, std::string_view name) {
    std::size_t pos = 0;
    while (pos < classes.size()) {
        while (pos < classes.size() && IsClassBlank(classes[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < classes.size() && !IsClassBlank(classes[pos])) {
            ++pos;
        }
        if (pos > start && classes.substr(start, pos - start) == name) {
            return true;
        }
    }
    return false;
}

} // namespace cq
