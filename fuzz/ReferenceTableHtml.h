/*
 * Table() builds the markup of one table in text_ and returns a copy. It writes the start tag,
 * then hands row ranges to Rows, which turns each grid position into a piece of markup through
 * Cell and adds the finished lines through Line. Pieces passed through Fixed take the letter case
 * the settings ask for, while the document's own texts are added outside it and keep theirs.
 * Nothing empties text_, so an object serves for one call of Table(). The document is held by
 * reference and must outlive the object.
 */
#pragma once

// A second, plainly written table markup writer, kept apart from the program's writer so that
// the table target can compare the two on every table it makes. Each rule of the markup is
// written out the obvious way, piece by piece with std::string, and nothing is shared with the
// program's writer but the document itself.
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cq::fuzz {

class ReferenceTableHtml {
public:
    ReferenceTableHtml(const TableDocument& doc, const OutputSettings& output)
        : doc_(doc), html4_(output.form == HtmlForm::html4), lower_(output.lowerCaseTags) {}

    std::string Table() {
        std::string start = Fixed("<table");
        if (html4_ && !doc_.summary.empty()) {
            // The summary joins after Fixed has run, because upper-casing would change the user's
            // text and turn &quot; into &QUOT;.
            start += Fixed(" summary=\"") + InQuotes(doc_.summary) + "\"";
        }
        if (doc_.border > 0) {
            start += Fixed(" border=\"") + std::to_string(doc_.border) + "\"";
        }
        if (!doc_.width.empty()) {
            start += Fixed(" width=\"") + InQuotes(doc_.width) + "\"";
        }
        if (html4_) {
            start += Frame(doc_.frame) + Rules(doc_.rules);
        }
        Line(start + ">");

        const int last = doc_.DataRowCount();
        // Outside HTML 4 the rows stand directly in the table: caption, column tags and row groups
        // are all left out, and the header and footer counts have no effect.
        if (!html4_) {
            Rows(1, last);
            Line(Fixed("</table>"));
            return text_;
        }
        if (!doc_.caption.empty()) {
            Line(Fixed("<caption>") + doc_.caption + Fixed("</caption>"));
        }
        // All column tags share one line. Index 0 is skipped, so columnAlignments needs
        // DataColCount() + 1 entries.
        std::string cols;
        for (int c = 1; c <= doc_.DataColCount(); ++c) {
            cols += PairTag("<col", doc_.columnAlignments[static_cast<std::size_t>(c)]);
        }
        Line(cols);
        // Counts beyond the table: the head takes at most every row, the foot what is left.
        const int head = std::clamp(doc_.headerRows, 0, last);
        // Taking the head first keeps the upper bound from going below zero, which std::clamp
        // needs. With 5 rows, 4 header rows and 3 footer rows, head is 4 and foot is 1; the body
        // then runs from row 5 to row 4, so its tags are written with nothing between them.
        const int foot = std::clamp(doc_.footerRows, 0, last - head);
        if (head > 0) {
            Line(Fixed("<thead>"));
            Rows(1, head);
            Line(Fixed("</thead>"));
        }
        // HTML 4 wants the foot ahead of the body, so the last rows are written before the middle
        // ones.
        if (foot > 0) {
            Line(Fixed("<tfoot>"));
            Rows(last - foot + 1, last);
            Line(Fixed("</tfoot>"));
        }
        Line(Fixed("<tbody>"));
        Rows(head + 1, last - foot);
        Line(Fixed("</tbody>"));
        Line(Fixed("</table>"));
        return text_;
    }

private:
    // A field's text between double quotes: each quote of its own as a reference.
    static std::string InQuotes(std::string_view text) {
        std::string quoted;
        // Only quotes are replaced. An ampersand stays as it is, so a reference already in the
        // field is not escaped twice.
        for (const char ch : text) {
            if (ch == '"') {
                quoted += "&quot;";
            } else {
                quoted += ch;
            }
        }
        return quoted;
    }

    std::string Fixed(std::string_view lowerText) const {
        std::string text(lowerText);
        if (!lower_) {
            for (char& ch : text) {
                // Only ASCII letters change; digits, punctuation and the bytes of multi-byte
                // characters pass through.
                if (ch >= 'a' && ch <= 'z') {
                    ch = static_cast<char>(ch - 'a' + 'A');
                }
            }
        }
        return text;
    }

    // ` name="value"` for codes 1 to the number of values; any other code writes nothing.
    std::string Attribute(std::string_view name, std::initializer_list<std::string_view> values,
                          std::uint8_t code) const {
        if (code < 1 || code > values.size()) {
            return "";
        }
        const std::string_view value = values.begin()[code - 1];
        return Fixed(" " + std::string(name) + "=\"" + std::string(value) + "\"");
    }

    std::string HorizontalAlign(std::uint8_t code) const {
        return Attribute("align", {"left", "center", "right", "justify"}, code);
    }

    std::string VerticalAlign(std::uint8_t code) const {
        return Attribute("valign", {"top", "middle", "bottom", "baseline"}, code);
    }

    std::string Frame(std::uint8_t code) const {
        return Attribute("frame",
                         {"void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box"}, code);
    }

    std::string Rules(std::uint8_t code) const {
        return Attribute("rules", {"none", "groups", "rows", "cols", "all"}, code);
    }

    // The lowest byte of the pair is the horizontal code and the next byte the vertical one;
    // higher bits are ignored. For 0x0203 the codes are 3 and 2, giving align="right"
    // valign="middle". A pair of -1 gives 255 twice, which writes no attribute.
    std::string PairTag(std::string_view name, std::int32_t pair) const {
        const auto bits = static_cast<std::uint32_t>(pair);
        return Fixed(name) + HorizontalAlign(bits & 0xFF) + VerticalAlign((bits >> 8) & 0xFF) + ">";
    }

    std::string Cell(int c, int r) const {
        const CellRecord& cell = doc_.grid.Record(c, r);
        // The empty string marks a position hidden under a merged cell. Rows relies on it to leave
        // out the line, and a real cell is never empty because it has its tags.
        if (cell.merge == MergeRole::covered) {
            return "";
        }
        std::string text = Fixed(cell.header ? "<th" : "<td");
        if (cell.merge == MergeRole::origin && cell.span.rows > 1) {
            text += " rowspan=\"" + std::to_string(cell.span.rows) + "\"";
        }
        if (cell.merge == MergeRole::origin && cell.span.cols > 1) {
            text += " colspan=\"" + std::to_string(cell.span.cols) + "\"";
        }
        text += HorizontalAlign(cell.align) + VerticalAlign(cell.valign) + ">";
        // The cell's text goes in exactly as the grid holds it, with no escaping, so markup inside
        // it stays markup.
        text += doc_.grid.Text(c, r);
        return text + Fixed(cell.header ? "</th>" : "</td>");
    }

    void Rows(int first, int last) {
        for (int r = first; r <= last; ++r) {
            const std::string start =
                PairTag("<tr", doc_.rowAlignments[static_cast<std::size_t>(r)]);
            if (doc_.oneLineRows) {
                std::string line = start;
                for (int c = 1; c <= doc_.DataColCount(); ++c) {
                    line += Cell(c, r);
                }
                Line(line + Fixed("</tr>"));
                continue;
            }
            Line(start);
            for (int c = 1; c <= doc_.DataColCount(); ++c) {
                if (const std::string cell = Cell(c, r); !cell.empty()) {
                    Line(cell);
                }
            }
            Line(Fixed("</tr>"));
        }
    }

    void Line(const std::string& line) { text_ += line + "\r\n"; }

    const TableDocument& doc_;
    const bool html4_;
    const bool lower_;
    std::string text_;
};

} // namespace cq::fuzz
