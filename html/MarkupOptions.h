#pragma once

#include <cstdint>

namespace cq {

// The form of the markup: the HTML version it is written for.
enum class HtmlForm : std::uint8_t {
    html5,  // CSS in place of the presentational attributes (html/Html5Style.h)
    html4,  // HTML 4.01, every attribute
    html32, // HTML 3.2: no summary, frame, rules, columns or row groups
};

// Whether the form writes the table attributes that HTML 3.2 has not: the summary, frame, rules
// and the head and foot row groups (HTML 4.01 as attributes, HTML5 as CSS and elements).
constexpr bool HoldsHtml4Attributes(HtmlForm form) {
    return form != HtmlForm::html32;
}

// How the HTML5 form writes its CSS: the setting Html5Style.
enum class Html5StyleMode : std::uint8_t {
    inlineStyle, // "inline": style attributes
    classNames,  // "class": class names that quiltstyle.css defines
};

// How the HTML5 form tells a reader which header cells head a data cell: the setting
// Html5Headers.
enum class Html5HeadersMode : std::uint8_t {
    automatic, // "auto": scope attributes where they say it exactly, else as ids
    scope,     // "scope": scope attributes (and column groups) only
    ids,       // "ids": also an id on each header cell and headers on each data cell
};

// What the markup is written as: its HTML form, the HTML5 form's way of writing CSS and of
// naming the headers of its data cells, and the tag case.
struct MarkupOptions {
    HtmlForm form = HtmlForm::html4;
    Html5StyleMode html5Style = Html5StyleMode::inlineStyle;
    Html5HeadersMode html5Headers = Html5HeadersMode::automatic;
    bool lowerCaseTags = false;
};

} // namespace cq
