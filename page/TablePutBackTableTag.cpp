#include "page/TablePutBackParts.h"

#include "html/CasedTag.h"
#include "html/Html5Style.h"

#include <array>

namespace cq {

namespace {

constexpr std::array<std::string_view, 9> kFrameWords = {"",    "void", "above",  "below", "hsides",
                                                         "lhs", "rhs",  "vsides", "box"};
constexpr std::array<std::string_view, 6> kRulesWords = {"",     "none", "groups",
                                                         "rows", "cols", "all"};

} // namespace

std::string TablePutBack::TableTag() {
    StartTag tag(Tag(capture_.table));
    if (doc_.border != read_.border) {
        const std::string border = std::to_string(doc_.border);
        tag.Set("border",
                doc_.border != 0 ? std::optional<std::string_view>(border) : std::nullopt);
    }
    if (doc_.width != read_.width) {
        const std::string width = Encoded(doc_.width);
        std::optional<std::string_view> value;
        if (!width.empty()) {
            value = width;
        }
        if (tag.HasStyle("width")) {
            tag.SetStyle("width", value);
        } else {
            tag.Set("width", value);
        }
    }
    if (doc_.frame != read_.frame) {
        tag.Set("frame", doc_.frame != 0 ? std::optional(kFrameWords[doc_.frame]) : std::nullopt);
    }
    if (doc_.rules != read_.rules) {
        tag.Set("rules", doc_.rules != 0 ? std::optional(kRulesWords[doc_.rules]) : std::nullopt);
    }
    if (doc_.summary != read_.summary && !capture_.summaryInCaption) {
        const std::string summary = Encoded(doc_.summary);
        tag.Set("summary",
                summary.empty() ? std::nullopt : std::optional<std::string_view>(summary));
    }
    return tag.Bytes();
}

// The caption as read, its text replaced, or taken out with its lead when it has no text left;
// a new one before the table's first part, with that part's lead. A summary the caption holds
// at its end is its part after the text: kept, written anew in the caption's case when it
// changed, or taken out when it has no text left.
void TablePutBack::WriteCaption(const CapturedElement* before, std::string& out) {
    if (const std::optional<CapturedElement>& caption = capture_.caption) {
        const bool summaryChanged = capture_.summaryInCaption && doc_.summary != read_.summary;
        const bool summaryLeft = capture_.summaryInCaption && !doc_.summary.empty();
        if (doc_.caption == read_.caption && !summaryChanged) {
            out += Whole(*caption);
        } else if (!doc_.caption.empty() || summaryLeft) {
            out += Range(caption->lead, caption->content);
            if (doc_.caption == read_.caption) {
                out += Range(caption->content, capture_.captionTextEnd);
            } else {
                out += Encoded(doc_.caption);
            }
            if (!summaryChanged) {
                out += Range(capture_.captionTextEnd, caption->contentEnd);
            } else if (summaryLeft) {
                const bool lower = !StartTag(Tag(*caption)).Upper();
                out += CasedTag("<details class=\"", lower);
                out += kHtml5SummaryClass;
                out += "\">" + CasedTag("<summary>", lower);
                out += kHtml5SummaryLabel;
                out += CasedTag("</summary>", lower) + Encoded(doc_.summary) +
                       CasedTag("</details>", lower);
            }
            out += Range(caption->contentEnd, caption->end);
        }
        return;
    }
    if (doc_.caption.empty()) {
        return;
    }
    if (before) {
        out += Lead(*before);
    }
    out += NewElementTag("caption", upper_) + ">";
    out += Encoded(doc_.caption);
    out += "</" + (upper_ ? std::string("CAPTION") : std::string("caption")) + ">";
}

} // namespace cq
