/*
 * Begin opens the table with its title and column line, Rows writes the cells of a range of rows,
 * and End closes it. Begin also decides whether row 1 can serve as the header row and keeps the
 * answer in headerRow_, so it must run before Rows, which marks header cells and notes losses by
 * it. Captions and cells take the same path: they are read into styled runs, then put out with
 * this form's marks and PutEscaped.
 */
#include "forms/AsciiDocTable.h"

#include "html/TableHtml.h"

#include <string_view>

namespace cq {

namespace {

// Indexed by alignment code: 0 writes no mark, and 4 gives the same mark as 1 here and the same as
// 3 in the vertical table.
constexpr std::string_view kHorizontal[] = {"", "<", "^", ">", "<"};
constexpr std::string_view kVertical[] = {"", ".<", ".^", ".>", ".>"};

// A code past the table gives no mark instead of reading beyond the array.
std::string_view HorizontalMark(std::uint8_t code) {
    return code < 5 ? kHorizontal[code] : "";
}

std::string_view VerticalMark(std::uint8_t code) {
    return code < 5 ? kVertical[code] : "";
}

// Markup characters as references; a dash, a period, an equals sign and a colon only where
// AsciiDoc would replace them or make a link ("--", "->", "...", "=>", "://").
void PutEscaped(std::string_view text, bool, std::string& out) {
    // The references stand for single characters, so looking one character ahead is enough: "--"
    // becomes "&#45;-" and "..." becomes "&#46;&#46;.", which leaves no pair to be replaced.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (ch) {
        case '&':
        case '<':
        case '>':
        case '|':
        case '*':
        case '_':
        case '`':
        case '#':
        case '^':
        case '~':
        case '+':
        case '{':
        case '}':
        case '[':
        case ']':
        case '\\':
        case '\'':
        case '"':
        case '(':
            out += "&#" + std::to_string(static_cast<int>(ch)) + ';';
            break;
        case '-':
            out += next == '-' || next == '>' ? "&#45;" : "-";
            break;
        case '.':
            out += next == '.' ? "&#46;" : ".";
            break;
        case '=':
            out += next == '>' ? "&#61;" : "=";
            break;
        case ':':
            out += text.substr(i + 1, 2) == "//" ? "&#58;" : ":";
            break;
        default:
            out += ch;
            break;
        }
    }
}

// The doubled marks also work in the middle of a word, where single ones would be read as plain
// characters.
constexpr InlineMarks kMarks = {"**", "**", "__", "__", " +\n"};

} // namespace

void AsciiDocTable::Begin(const TableDocument& doc, std::string& out) {
    if (!doc.caption.empty()) {
        out += '.';
        cell_.Read(doc.caption);
        PutInlineRuns(cell_, kMarks, PutEscaped, out);
        out += '\n';
    }
    const RowGroups groups = SplitRowGroups(doc);
    // A header row whose cells all end in it.
    headerRow_ = groups.head > 0;
    // Columns and rows count from 1. A cell of row 1 that spans downwards would reach out of the
    // header row, so a single one of them turns the header row off.
    for (int c = 1; c < doc.grid.ColCount(); ++c) {
        const CellRecord& cell = doc.grid.Record(c, 1);
        headerRow_ = headerRow_ && !(cell.merge == MergeRole::origin && cell.span.rows > 1);
    }
    out += "[cols=\"";
    for (int c = 1; c < doc.grid.ColCount(); ++c) {
        const AlignPair align = UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]);
        out += c > 1 ? "," : "";
        const std::string_view h = HorizontalMark(align.h);
        const std::string_view v = VerticalMark(align.v);
        // A column without either alignment still needs an entry, or the list would not count it:
        // no alignment, then centred, then bottom only gives "1,^,.>".
        out += h.empty() && v.empty() ? std::string_view("1") : h;
        out += v;
    }
    out += '"';
    if (headerRow_) {
        out += ",options=\"header\"";
    }
    if (doc.border == 0) {
        out += ",frame=\"none\",grid=\"none\"";
    }
    out += "]\n|===\n";
}

void AsciiDocTable::Rows(const TableDocument& doc, int first, int last, std::string& out) {
    const TableGrid& grid = doc.grid;
    const RowGroups groups = SplitRowGroups(doc);
    // One header row can be expressed, and none when headerRow_ is off: two header rows lose one,
    // and a single one with a cell spanning downwards is lost too.
    if (groups.head > (headerRow_ ? 1 : 0)) {
        Lose(lostHeaderRows);
    }
    if (groups.foot > 0) {
        Lose(lostFooterRows);
    }
    for (int r = first; r <= last; ++r) {
        bool firstCell = true;
        for (int c = 1; c < grid.ColCount(); ++c) {
            const CellRecord& cell = grid.Record(c, r);
            // The span written at the origin already takes this place; another cell here would
            // push the following ones along.
            if (cell.merge == MergeRole::covered) {
                continue;
            }
            out += firstCell ? "" : " ";
            firstCell = false;
            // The order is fixed: spans, alignment, style, then the bar. A centred header cell
            // over 2 columns and 3 rows, outside the header row, begins "2.3+^h|".
            if (cell.merge == MergeRole::origin) {
                if (cell.span.cols > 1) {
                    out += std::to_string(cell.span.cols);
                }
                if (cell.span.rows > 1) {
                    out += '.' + std::to_string(cell.span.rows);
                }
                if (cell.span.cols > 1 || cell.span.rows > 1) {
                    out += '+';
                }
            }
            const AlignPair align = WrittenCellAlignment(doc, c, r);
            out += HorizontalMark(align.h);
            out += VerticalMark(align.v);
            // Cells of the header row are headers through the table's option and need no "h"; an
            // ordinary cell in that row would become a header as well, so its difference is noted
            // as lost.
            if (cell.header && !(headerRow_ && r == 1)) {
                out += 'h';
            } else if (!cell.header && headerRow_ && r == 1) {
                Lose(lostHeaderCells);
            }
            out += '|';
            PutInlineRuns(ReadCell(doc, c, r), kMarks, PutEscaped, out);
        }
        out += '\n';
    }
}

void AsciiDocTable::End(const TableDocument&, std::string& out) {
    out += "|===\n";
}

} // namespace cq
