/*
 * Writes a table as a Markdown pipe table or, when the settings allow it and the table needs it,
 * as HTML. Begin makes that choice and, for HTML, writes the entire table at once, after which
 * Rows does nothing. For a pipe table Begin also writes the header row, since the delimiter row
 * must follow it, and headerWritten_ tells Rows to leave that row out. What the pipe table cannot
 * hold is noted while the rows are written.
 */
#include "forms/MarkdownTable.h"

#include "html/TableHtml.h"

#include <string_view>

namespace cq {

namespace {

// The position is ignored, as a table cell holds inline markup only and nothing in it can begin a
// list or heading. An escaped bar does not end the cell. Bytes of multibyte characters match no
// case and pass through.
void PutEscaped(std::string_view text, bool, std::string& out) {
    for (const char ch : text) {
        switch (ch) {
        case '\\':
        case '`':
        case '*':
        case '_':
        case '[':
        case ']':
        case '<':
        case '>':
        case '|':
        case '~':
        case '&':
        case '$':
        case '#':
            out += '\\';
            break;
        default:
            break;
        }
        out += ch;
    }
}

constexpr InlineMarks kMarks = {"**", "**", "*", "*", "<br>"};

} // namespace

void MarkdownTable::Begin(const TableDocument& doc, std::string& out) {
    const RowGroups groups = SplitRowGroups(doc);
    if (output_.markdownHtmlTables && (HasBlocks(doc) || groups.head > 1)) {
        asHtml_ = true;
        notes_.writtenAsHtml = true;
        // A copy, since the settings of the writer itself must go on naming Markdown.
        OutputSettings html = output_;
        html.language = TableLanguage::html;
        html.form = HtmlForm::html5;
        // Markdown's own lines end with LF.
        for (const char ch : BuildTableMarkup(doc, html)) {
            if (ch != '\r') {
                out += ch;
            }
        }
        return;
    }
    if (!doc.caption.empty()) {
        Lose(lostCaption);
    }
    const int cols = doc.DataColCount();
    // A pipe table cannot do without a header row, so one with empty cells stands in: two columns
    // give |  |  |.
    if (groups.head == 0) {
        out += '|';
        for (int c = 1; c <= cols; ++c) {
            out += "  |";
        }
        out += '\n';
    } else {
        Row(doc, 1, out);
        headerWritten_ = true;
    }
    out += '|';
    for (int c = 1; c <= cols; ++c) {
        switch (UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]).h) {
        case 1:
            out += " :-- |";
            break;
        case 2:
            out += " :-: |";
            break;
        case 3:
            out += " --: |";
            break;
        default:
            out += " --- |";
            break;
        }
    }
    out += '\n';
}

void MarkdownTable::Rows(const TableDocument& doc, int first, int last, std::string& out) {
    if (asHtml_) {
        return;
    }
    const RowGroups groups = SplitRowGroups(doc);
    if (groups.head > 1) {
        Lose(lostHeaderRows);
    }
    if (groups.foot > 0) {
        Lose(lostFooterRows);
    }
    // The flag is cleared at the first row 1, so that row 1 of a later slice is written.
    for (int r = first; r <= last; ++r) {
        if (r == 1 && headerWritten_) {
            headerWritten_ = false;
            continue;
        }
        Row(doc, r, out);
    }
}

void MarkdownTable::End(const TableDocument&, std::string&) {}

void MarkdownTable::Row(const TableDocument& doc, int r, std::string& out) {
    const TableGrid& grid = doc.grid;
    // Only row 1 can be the header, so a data cell in it is noted as a loss just as a header cell
    // in another row is.
    const bool headerRow = r == 1 && SplitRowGroups(doc).head > 0;
    if (UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]) != AlignPair{}) {
        Lose(lostCellAlignments);
    }
    out += '|';
    for (int c = 1; c < grid.ColCount(); ++c) {
        const CellRecord& cell = grid.Record(c, r);
        out += ' ';
        // A covered slot still gets an empty cell, which keeps the columns in line: "a" over two
        // columns and then "b" give | a |  | b |.
        if (cell.merge == MergeRole::covered) {
            Lose(lostBlocks);
        } else {
            if (cell.merge == MergeRole::origin) {
                Lose(lostBlocks);
            }
            if (cell.header != headerRow) {
                Lose(lostHeaderCells);
            }
            if (cell.align != 0 || cell.valign != 0) {
                Lose(lostCellAlignments);
            }
            PutInlineRuns(ReadCell(doc, c, r), kMarks, PutEscaped, out);
        }
        out += " |";
    }
    out += '\n';
}

} // namespace cq
