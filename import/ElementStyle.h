#pragma once

#include "html/Html5Style.h"
#include "model/Alignment.h"

#include <optional>
#include <string_view>

namespace cq {

// An element's own style, as its style attribute and its class names give it, read for the
// alignments every page states in CSS and for the fragments of the HTML5 form's vocabulary. The
// texts must outlive it.
class ElementStyle {
public:
    ElementStyle(std::string_view style, std::string_view classes)
        : style_(style), classes_(classes) {}

    // The value in effect of a property (its name in lower case); nothing when no declaration
    // gives it one.
    std::optional<std::string_view> Value(std::string_view property) const;

    // Whether the element has the fragment: its class name among the element's, or each of its
    // declarations in effect with that value.
    bool Has(const StyleFragment& fragment) const;

    // The alignment codes the style gives, 0 where it gives none: `text-align` and
    // `vertical-align`, else the HTML5 form's alignment classes, as declarations in a style
    // attribute win over a style sheet's classes.
    AlignPair Alignment() const;

private:
    std::string_view style_;
    std::string_view classes_;
};

// Whether a class attribute's value lists the class `name`, as browsers compare class names in
// a standards mode page: exactly.
bool HasClass(std::string_view classes, std::string_view name);

} // namespace cq
