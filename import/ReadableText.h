#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cq {

// A piece of text shown in one style. Line breaks are "\n" in the text.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextRun&) const = default;
};

// The text a browser shows for a cell text, which is markup as it stands inside its cell:
// character references resolved, tags not shown, blanks (line breaks in the source included)
// collapsed into one and none at a line's start or end, `<br>` a line break and the boundaries of
// blocks (paragraphs, divisions, list items, rows, ...) one line break between texts; `b` and
// `strong` bold, `i` and `em` italic. Scripts, style sheets and images show no text; the cells of a
// nested table stand on their row's line apart by a blank.
std::vector<TextRun> ReadableRunsOfCell(std::string_view cellText);

// The runs' texts one after the other.
std::string JoinedText(const std::vector<TextRun>& runs);

// The text a reader sees in a cell, the joined runs of ReadableRunsOfCell; a text without tags,
// references, line breaks, tabs or blanks to collapse is that text itself and is not parsed.
std::string ShownTextOfCell(std::string_view cellText);

} // namespace cq
