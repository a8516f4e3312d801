/*
 * Writes a table as a LaTeX tabular. Begin must come first, since it fixes whether there are
 * vertical rules and how many header rows there are, and Rule, Cell and End go by both or either
 * of these. Rows writes the rule above each row just before the row itself, so a slice never has
 * to know whether another follows, and End adds the closing rule. Blocks shape both the rules,
 * which leave gaps where a block continues downwards, and the cells, which are fewer than the
 * columns where a block is wide.
 */
#include "forms/LatexTable.h"

#include "html/TableHtml.h"

#include <string_view>

namespace cq {

namespace {

// The position in the line is ignored, as these escapes hold anywhere. The empty group after a
// command name ends the name, so that a blank or letter following it in the text is kept as text.
void PutEscaped(std::string_view text, bool, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += '\\';
            out += ch;
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        case '<':
            out += "\\textless{}";
            break;
        case '>':
            out += "\\textgreater{}";
            break;
        case '|':
            out += "\\textbar{}";
            break;
        case '"':
            out += "\\textquotedbl{}";
            break;
        case '\'':
            out += "\\textquotesingle{}";
            break;
        case '`':
            out += "\\textasciigrave{}";
            break;
        case '[':
        case ']':
        case '*':
            // Kept from being read as the star or the optional argument of \\.
            out += '{';
            out += ch;
            out += '}';
            break;
        case '-':
            // Kept from joining into a dash, which LuaTeX makes across an empty group.
            out += i + 1 < text.size() && text[i + 1] == '-' ? "-\\kern0pt{}" : "-";
            break;
        default:
            // A no-break space is the two bytes C2 A0 in UTF-8 and becomes LaTeX's own tie. The
            // second byte is skipped, while any other C2 sequence passes through unchanged.
            if (ch == '\xc2' && i + 1 < text.size() && text[i + 1] == '\xa0') {
                out += '~';
                ++i;
            } else {
                out += ch;
            }
            break;
        }
    }
}

constexpr InlineMarks kMarks = {"\\textbf{", "}", "\\textit{", "}", "\\\\"};

// Values other than 2 and 3, the 0 of no alignment included, give l.
char AlignLetter(std::uint8_t h) {
    return h == 2 ? 'c' : h == 3 ? 'r' : 'l';
}

} // namespace

void LatexTable::Begin(const TableDocument& doc, std::string& out) {
    vertical_ = !output_.latexBooktabs && doc.border > 0;
    // The count is taken once, from the document given to Begin, because a later slice cannot tell
    // how many header rows the whole table has.
    head_ = SplitRowGroups(doc).head;
    if (!doc.caption.empty()) {
        out += "\\begin{table}[htbp]\n\\centering\n\\caption{";
        // Read directly and not through ReadCell, which would list the caption among the data
        // cells with kept markup.
        cell_.Read(doc.caption);
        PutInlineRuns(cell_, kMarks, PutEscaped, out);
        out += "}\n";
    }
    out += "\\begin{tabular}{";
    for (int c = 1; c < doc.grid.ColCount(); ++c) {
        // Each column brings the rule on its right and the first one also that on its left: three
        // left-aligned columns give |l|l|l|.
        out += vertical_ && c == 1 ? "|" : "";
        out += AlignLetter(UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]).h);
        out += vertical_ ? "|" : "";
    }
    out += "}\n";
    if (output_.latexBooktabs) {
        out += "\\toprule\n";
    } else if (vertical_) {
        out += "\\hline\n";
    }
}

bool LatexTable::SameBlock(const TableDocument& doc, int c, int r) {
    if (r < 1 || r + 1 >= doc.grid.RowCount()) {
        return false;
    }
    const CellRecord& below = doc.grid.Record(c, r + 1);
    if (below.merge != MergeRole::covered) {
        return false;
    }
    const CellRecord& above = doc.grid.Record(c, r);
    // A covered slot names its block's origin, while an origin or plain cell stands for itself, so
    // comparing the two positions also works in a block's first row.
    const OriginCell origin = above.merge == MergeRole::covered ? above.origin : OriginCell{r, c};
    return below.origin.row == origin.row && below.origin.col == origin.col;
}

void LatexTable::Rule(const TableDocument& doc, int r, bool last, std::string& out) const {
    const bool booktabs = output_.latexBooktabs;
    if (last) {
        out += booktabs ? "\\bottomrule\n" : vertical_ ? "\\hline\n" : "";
        return;
    }
    // With booktabs only the border below the header gets a rule. rowsBefore_ + r is the row's
    // number in the whole table as long as each slice numbers its rows from 1; with two header
    // rows the rule comes before row 3.
    const bool wanted = booktabs ? rowsBefore_ + r == head_ && head_ > 0 : vertical_;
    if (!wanted) {
        return;
    }
    const int cols = doc.grid.ColCount() - 1;
    bool whole = true;
    for (int c = 1; c <= cols; ++c) {
        whole = whole && !SameBlock(doc, c, r);
    }
    if (whole) {
        out += booktabs ? "\\midrule\n" : "\\hline\n";
        return;
    }
    // One partial rule for each stretch of columns that no block continues over. With four columns
    // and a block running on through column 2, this writes \cline{1-1}\cline{3-4}.
    for (int c = 1; c <= cols; ++c) {
        if (SameBlock(doc, c, r)) {
            continue;
        }
        int end = c;
        while (end < cols && !SameBlock(doc, end + 1, r)) {
            ++end;
        }
        out += (booktabs ? "\\cmidrule{" : "\\cline{") + std::to_string(c) + "-" +
               std::to_string(end) + "}";
        c = end;
    }
    out += '\n';
}

void LatexTable::Cell(const TableDocument& doc, int c, int r, std::string& out) {
    const CellRecord& cell = doc.grid.Record(c, r);
    const AlignPair column = UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]);
    // A block's slots below its first row: its columns as one empty cell.
    int cols = 1;
    int rows = 1;
    std::uint8_t h = column.h;
    bool content = true;
    if (cell.merge == MergeRole::covered) {
        const CellRecord& origin = doc.grid.Record(cell.origin.col, cell.origin.row);
        cols = origin.span.cols;
        content = false;
        // The empty cell takes the origin's alignment, so that its \multicolumn has the same
        // letter as the block's first row where that alignment is set.
        h = WrittenCellAlignment(doc, cell.origin.col, cell.origin.row).h;
    } else {
        if (cell.merge == MergeRole::origin) {
            cols = cell.span.cols;
            rows = cell.span.rows;
        }
        const AlignPair written = WrittenCellAlignment(doc, c, r);
        h = written.h != 0 ? written.h : column.h;
        // No vertical alignment is written in this form, so any that applies to the cell, its
        // row's or column's included, counts as lost.
        if (written.v != 0) {
            Lose(lostCellAlignments);
        }
    }
    // Letters are compared, not values: 0 and 1 both give l and need no \multicolumn of their own.
    const bool ownColumn = cols > 1 || AlignLetter(h) != AlignLetter(column.h);
    if (ownColumn) {
        out += "\\multicolumn{" + std::to_string(cols) + "}{";
        // A \multicolumn replaces the column's whole specification, rules included, so they are
        // repeated here just as Begin placed them.
        out += vertical_ && c == 1 ? "|" : "";
        out += AlignLetter(h);
        out += vertical_ ? "|" : "";
        out += "}{";
    }
    if (content) {
        const CellInline& text = ReadCell(doc, c, r);
        bool lines = false;
        for (std::size_t i = 0; i < text.RunCount(); ++i) {
            lines = lines || text.At(i).breaksBefore > 0;
        }
        // \multirow has to stand inside \multicolumn, which must come first in its cell.
        if (rows > 1) {
            out += "\\multirow{" + std::to_string(rows) + "}{*}{";
        }
        // A line break is written as \\, which would end the row of the outer table; within a
        // tabular of its own it ends only a line of the cell. The @{} on both sides drop the
        // padding that the inner table would add.
        if (lines) {
            out += "\\begin{tabular}[c]{@{}";
            out += AlignLetter(h);
            out += "@{}}";
        }
        PutInlineRuns(text, kMarks, PutEscaped, out);
        if (lines) {
            out += "\\end{tabular}";
        }
        if (rows > 1) {
            out += '}';
        }
    }
    if (ownColumn) {
        out += '}';
    }
}

void LatexTable::Rows(const TableDocument& doc, int first, int last, std::string& out) {
    const TableGrid& grid = doc.grid;
    for (int r = first; r <= last; ++r) {
        if (ruled_) {
            Rule(doc, r - 1, false, out);
        }
        bool firstCell = true;
        for (int c = 1; c < grid.ColCount(); ++c) {
            // A block over columns 2 and 3 of four leaves three cells joined by two ampersands, in
            // its first row and in those below, where the slot in column 2 is written as the empty
            // cell.
            const CellRecord& cell = grid.Record(c, r);
            // Slots to the right of a block's first column are in its \multicolumn.
            if (cell.merge == MergeRole::covered && cell.origin.col != c) {
                continue;
            }
            out += firstCell ? "" : " & ";
            firstCell = false;
            Cell(doc, c, r, out);
        }
        out += " \\\\\n";
        // Stays set from one slice to the next. Only the table's first row goes without a rule
        // here, as Begin has written the one above it.
        ruled_ = true;
    }
    // Added after the loop, because Rule counts the rows of the current slice by itself.
    rowsBefore_ += last - first + 1;
}

void LatexTable::End(const TableDocument& doc, std::string& out) {
    Rule(doc, doc.grid.RowCount() - 1, true, out);
    out += "\\end{tabular}\n";
    if (!doc.caption.empty()) {
        out += "\\end{table}\n";
    }
}

} // namespace cq
