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
        : doc_(doc), html4_(output.FHtml4), lower_(output.FTagLower) {}

    std::string Table() {
        std::string start = Fixed("<table");
        if (html4_ && !doc_.FTableSummary.empty()) {
            start += Fixed(" summary=\"") + doc_.FTableSummary + "\"";
        }
        if (doc_.FBorder > 0) {
            start += Fixed(" border=\"") + std::to_string(doc_.FBorder) + "\"";
        }
        if (!doc_.FTableWidth.empty()) {
            start += Fixed(" width=\"") + doc_.FTableWidth + "\"";
        }
        if (html4_) {
            start += Frame(doc_.FFrame) + Rules(doc_.FRules);
        }
        Line(start + ">");

        const int last = doc_.DataRowCount();
        if (!html4_) {
            Rows(1, last);
            Line(Fixed("</table>"));
            return text_;
        }
        if (!doc_.FTableCaption.empty()) {
            Line(Fixed("<caption>") + doc_.FTableCaption + Fixed("</caption>"));
        }
        std::string cols;
        for (int c = 1; c <= doc_.DataColCount(); ++c) {
            cols += PairTag("<col", doc_.FColAttrs[static_cast<std::size_t>(c)]);
        }
        Line(cols);
        // Counts beyond the table: the head takes at most every row, the foot what is left.
        const int head = std::clamp(doc_.FHeaderLines, 0, last);
        const int foot = std::clamp(doc_.FFooterLines, 0, last - head);
        if (head > 0) {
            Line(Fixed("<thead>"));
            Rows(1, head);
            Line(Fixed("</thead>"));
        }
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
    std::string Fixed(std::string_view lowerText) const {
        std::string text(lowerText);
        if (!lower_) {
            for (char& ch : text) {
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

    std::string Align(std::uint8_t code) const {
        return Attribute("align", {"left", "center", "right", "justify"}, code);
    }

    std::string VAlign(std::uint8_t code) const {
        return Attribute("valign", {"top", "middle", "bottom", "baseline"}, code);
    }

    std::string Frame(std::uint8_t code) const {
        return Attribute("frame",
                         {"void", "above", "below", "hsides", "lhs", "rhs", "vsides", "box"}, code);
    }

    std::string Rules(std::uint8_t code) const {
        return Attribute("rules", {"none", "groups", "rows", "cols", "all"}, code);
    }

    std::string PairTag(std::string_view name, std::int32_t pair) const {
        const auto bits = static_cast<std::uint32_t>(pair);
        return Fixed(name) + Align(bits & 0xFF) + VAlign((bits >> 8) & 0xFF) + ">";
    }

    std::string Cell(int c, int r) const {
        const TCellAttribute& cell = doc_.SGTable.Objects(c, r);
        if (cell.SpanKind == skCovered) {
            return "";
        }
        std::string text = Fixed(cell.IsHeader ? "<th" : "<td");
        if (cell.SpanKind == skOrigin && cell.RowSpan > 1) {
            text += " rowspan=\"" + std::to_string(cell.RowSpan) + "\"";
        }
        if (cell.SpanKind == skOrigin && cell.ColSpan > 1) {
            text += " colspan=\"" + std::to_string(cell.ColSpan) + "\"";
        }
        text += Align(cell.HAlign) + VAlign(cell.VAlign) + ">";
        text += doc_.SGTable.Cells(c, r);
        return text + Fixed(cell.IsHeader ? "</th>" : "</td>");
    }

    void Rows(int first, int last) {
        for (int r = first; r <= last; ++r) {
            const std::string start = PairTag("<tr", doc_.FRowAttrs[static_cast<std::size_t>(r)]);
            if (doc_.FShortOutput) {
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
