#pragma once

#include "preview/PreviewOptions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// The language the table is written in: HTML in the form that `HtmlForm` gives, or one of the
// other markup languages (forms/), whose preview page shows the HTML5 form.
enum class TableLanguage : std::uint8_t {
    html,
    markdown,
    mediaWiki,
    latex,
    restructuredText,
    asciiDoc,
};

// Every form a table can be written in, by the name the converter takes and a preferences file
// stores: the HTML forms with the language html, the others with the HTML5 form for their preview.
struct OutputFormName {
    std::string_view name;
    TableLanguage language;
    HtmlForm form;
};
inline constexpr std::array<OutputFormName, 8> kOutputFormNames = {{
    {"html5", TableLanguage::html, HtmlForm::html5},
    {"html4", TableLanguage::html, HtmlForm::html4},
    {"html32", TableLanguage::html, HtmlForm::html32},
    {"markdown", TableLanguage::markdown, HtmlForm::html5},
    {"mediawiki", TableLanguage::mediaWiki, HtmlForm::html5},
    {"latex", TableLanguage::latex, HtmlForm::html5},
    {"rst", TableLanguage::restructuredText, HtmlForm::html5},
    {"asciidoc", TableLanguage::asciiDoc, HtmlForm::html5},
}};

// The entry of a name, matched exactly; nothing for a name of no form.
constexpr std::optional<OutputFormName> FindOutputForm(std::string_view name) {
    for (const OutputFormName& entry : kOutputFormNames) {
        if (entry.name == name) {
            return entry;
        }
    }
    return std::nullopt;
}

// The name of a language and HTML form (the HTML form counts for the language html only).
constexpr std::string_view OutputFormNameOf(TableLanguage language, HtmlForm form) {
    for (const OutputFormName& entry : kOutputFormNames) {
        if (entry.language == language && (language != TableLanguage::html || entry.form == form)) {
            return entry.name;
        }
    }
    return {};
}

// How and where the table goes out: the markup's and the preview page's options, the language,
// the preview page's path, and the browser that shows it. Start-up fixes them all; the form can
// be switched while the program runs.
struct OutputSettings : PreviewOptions {
    TableLanguage language = TableLanguage::html;
    // The LaTeX form draws its rules with booktabs' \toprule, \midrule and \bottomrule.
    bool latexBooktabs = false;
    // A table that the Markdown pipe table cannot hold (blocks, several header rows) is written
    // in the HTML5 form, which Markdown allows, instead of as a pipe table that drops them.
    bool markdownHtmlTables = false;
    std::string previewFile; // a path in the system's bytes, which need not be UTF-8
    std::string browserPath;
};

} // namespace cq
