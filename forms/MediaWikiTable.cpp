/*
 * Writes a table as MediaWiki markup, each cell on a line of its own. Begin opens the table with
 * its class, width and caption, Rows can then be called for one slice after another, as nothing is
 * carried between them, and End closes the table. Texts of cells and of the caption go through
 * PutText, which sets the marks and has PutEscaped replace the characters that would be markup.
 */
#include "forms/MediaWikiTable.h"

#include "html/Html5Style.h"
#include "text/MarkupReference.h"

#include <string_view>

namespace cq {

namespace {

// The characters that MediaWiki reads as markup somewhere in a cell's line, and the start of a
// line's characters, written as references.
std::string_view Replacement(char ch) {
    // The shared references come first and the switch adds what is special to MediaWiki, such as
    // the bar that parts cells or the apostrophe that makes up bold and italic marks. An empty
    // result means that the character is written as it is.
    if (const std::string_view reference = MarkupReference(ch); !reference.empty()) {
        return reference;
    }
    switch (ch) {
    case '|':
        return "&#124;";
    case '!':
        return "&#33;";
    case '\'':
        return "&#39;";
    case '[':
        return "&#91;";
    case ']':
        return "&#93;";
    case '{':
        return "&#123;";
    case '}':
        return "&#125;";
    case '~':
        return "&#126;";
    case '_':
        return "&#95;";
    default:
        return {};
    }
}

// Falls back on Replacement, so a line's first character is also covered by the rules for the rest
// of the line.
std::string_view LineStartReplacement(char ch) {
    switch (ch) {
    case '*':
        return "&#42;";
    case '#':
        return "&#35;";
    case ':':
        return "&#58;";
    case ';':
        return "&#59;";
    case '-':
        return "&#45;";
    case '=':
        return "&#61;";
    case '+':
        return "&#43;";
    default:
        return Replacement(ch);
    }
}

// A colon before "//" too, which would make the text before it a link.
void PutEscaped(std::string_view text, bool lineStart, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool linkColon = text[i] == ':' && text.substr(i + 1, 2) == "//";
        const std::string_view replacement = (i == 0 && lineStart) || linkColon
                                                 ? LineStartReplacement(text[i])
                                                 : Replacement(text[i]);
        if (replacement.empty()) {
            out += text[i];
        } else {
            out += replacement;
        }
    }
}

} // namespace

void MediaWikiTable::Begin(const TableDocument& doc, std::string& out) {
    out += "{|";
    if (doc.border > 0) {
        out += " class=\"wikitable\"";
    }
    if (!doc.width.empty()) {
        // A width of digits alone, such as 300, gets the unit appended below; 50% has another
        // character and keeps its own.
        const bool digits = doc.width.find_first_not_of("0123456789") == std::string::npos;
        out += " style=\"";
        out += kHtml5WidthName;
        // A quotation mark would end the attribute.
        for (const char ch : doc.width) {
            if (ch == '"') {
                out += "&quot;";
            } else {
                PutEscaped(std::string_view(&ch, 1), false, out);
            }
        }
        if (digits) {
            out += kHtml5WidthUnit;
        }
        out += '"';
    }
    out += '\n';
    if (!doc.caption.empty()) {
        out += "|+ ";
        // Read directly, so that markup kept in the caption is not noted under a data cell.
        cell_.Read(doc.caption);
        PutText(cell_, out);
        out += '\n';
    }
}

void MediaWikiTable::Rows(const TableDocument& doc, int first, int last, std::string& out) {
    const TableGrid& grid = doc.grid;
    for (int r = first; r <= last; ++r) {
        out += "|-\n";
        for (int c = 1; c < grid.ColCount(); ++c) {
            const CellRecord& cell = grid.Record(c, r);
            // The spans written on the origin already take up this slot; a cell written for it
            // would push the rest of the row to the right.
            if (cell.merge == MergeRole::covered) {
                continue;
            }
            out += cell.header ? '!' : '|';
            std::string attributes;
            // A span of 1 is the default and is left out, so a block of one row and three columns
            // has a colspan only.
            if (cell.merge == MergeRole::origin && cell.span.rows > 1) {
                attributes += " rowspan=\"" + std::to_string(cell.span.rows) + '"';
            }
            if (cell.merge == MergeRole::origin && cell.span.cols > 1) {
                attributes += " colspan=\"" + std::to_string(cell.span.cols) + '"';
            }
            // Rows get no attributes of their own here, so a row's alignment reaches its cells
            // through this ranking.
            const AlignPair align = WrittenCellAlignment(doc, c, r);
            // Values above 4 use entry 0, which keeps the index within the values 0 to 4.
            const std::string_view h = kHtml5TextAlign[align.h < 5 ? align.h : 0].declarations;
            const std::string_view v = kHtml5VerticalAlign[align.v < 5 ? align.v : 0].declarations;
            if (!h.empty() || !v.empty()) {
                attributes += " style=\"";
                attributes += h;
                if (!h.empty() && !v.empty()) {
                    attributes += kHtml5DeclarationSeparator;
                }
                attributes += v;
                attributes += '"';
            }
            // The second bar parts attributes from text and is written only when there are some: |
            // rowspan="2" | text, but | text without them.
            if (!attributes.empty()) {
                out += attributes;
                out += " |";
            }
            out += ' ';
            PutText(ReadCell(doc, c, r), out);
            out += '\n';
        }
    }
}

void MediaWikiTable::End(const TableDocument&, std::string& out) {
    out += "|}\n";
}

void MediaWikiTable::PutText(const CellInline& text, std::string& out) const {
    // Apostrophes in the text are written as references, so they cannot run together with these
    // marks.
    static constexpr InlineMarks kMarks = {"'''", "'''", "''", "''", "<br />"};
    PutInlineRuns(text, kMarks, PutEscaped, out);
}

} // namespace cq
