#pragma once

#include <cstdint>
#include <string>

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

// How and where the table goes out: the HTML form and tag case of the markup, the preview page's
// path and charset, and the browser that shows it. Start-up fixes them all; the form can be
// switched while the program runs.
struct OutputSettings {
    HtmlForm form = HtmlForm::html4;
    Html5StyleMode html5Style = Html5StyleMode::inlineStyle;
    bool lowerCaseTags = false;
    std::string previewCharset = "Shift_JIS";
    std::string previewFile; // a path in the system's bytes, which need not be UTF-8
    std::string browserPath;
};

} // namespace cq
