/*
 * Draws a table as a reStructuredText grid table. Rows does nearly all the work in one call: it
 * settles the header, turns each cell into lines, derives column widths and row heights from them,
 * draws borders and texts on a Canvas and writes that out line by line. Widths come only from the
 * rows it is given, so they must be all the rows of the table. Begin has to run before it, as a
 * caption makes the drawing part of a directive and sets the indentation that each of its lines
 * needs.
 */
#include "forms/RestructuredTextTable.h"

#include "html/TableHtml.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace cq {

namespace {

// Characters that take two columns in a fixed-width drawing, mainly East Asian ones and emoji. A
// grid table is read by column position, so counting them as one would put the borders to their
// right out of line.
bool IsWide(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0x303E) ||
           (ch >= 0x3041 && ch <= 0x33FF) || (ch >= 0x3400 && ch <= 0x4DBF) ||
           (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xA000 && ch <= 0xA4CF) ||
           (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
           (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x1F300 && ch <= 0x1F64F) ||
           (ch >= 0x1F900 && ch <= 0x1F9FF) || (ch >= 0x20000 && ch <= 0x3FFFD);
}

// Marks drawn onto the character before them. The two last are the Japanese voicing marks, which
// decomposed kana use.
bool IsCombining(char32_t ch) {
    return (ch >= 0x0300 && ch <= 0x036F) || (ch >= 0x1AB0 && ch <= 0x1AFF) ||
           (ch >= 0x20D0 && ch <= 0x20FF) || (ch >= 0xFE20 && ch <= 0xFE2F) || ch == 0x3099 ||
           ch == 0x309A;
}

// Bytes of multibyte characters fall outside these ranges whether char is signed or not.
bool IsAsciiPunctuation(char ch) {
    return (ch >= '!' && ch <= '/') || (ch >= ':' && ch <= '@') || (ch >= '[' && ch <= '`') ||
           (ch >= '{' && ch <= '~');
}

bool IsAsciiAlnum(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The inline markup characters escaped; at a line's start, a punctuation character and the
// period or parenthesis after a leading word, which would begin a list, a comment, a title's
// rule or a line block.
void PutEscaped(std::string_view text, bool lineStart, std::string& out) {
    // The length of the leading letters and digits, or 0 when the text does not begin a line.
    std::size_t word = 0;
    while (lineStart && word < text.size() && IsAsciiAlnum(text[word])) {
        ++word;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool starts = lineStart && i == 0 && IsAsciiPunctuation(ch);
        // "1. x" becomes "1\. x" and "a) x" becomes "a\) x", so neither is read as a list item. In
        // "(a) x" the escaped opening parenthesis does this already.
        const bool enumerator = lineStart && word > 0 && i == word && (ch == '.' || ch == ')');
        if (starts || enumerator || ch == '\\' || ch == '*' || ch == '`' || ch == '_' ||
            ch == '|') {
            out += '\\';
        }
        out += ch;
    }
}

// The drawing, one character a slot: a character of a text, a rule's, or nothing for the second
// half of a wide character before it; combining marks go with the character before them.
class Canvas {
public:
    Canvas(std::size_t width, std::size_t height) : width_(width), slots_(width * height, U' ') {}

    // No bounds are checked: x must be below the width and y below the height.
    void Set(std::size_t x, std::size_t y, char32_t ch) { slots_[y * width_ + x] = ch; }

    // Writes from slot x to the right and stops at the edge of the drawing, replacing whatever the
    // slots held.
    void Put(std::size_t x, std::size_t y, std::string_view utf8) {
        std::size_t at = 0;
        while (at < utf8.size() && x < width_) {
            const Utf8Char ch = DecodeAnyUtf8Char(utf8.substr(at));
            // At least one byte is consumed, so the loop also moves on over bytes that cannot be
            // decoded; such a byte shows as U+FFFD.
            const std::size_t size = std::max<std::size_t>(ch.length, 1);
            const char32_t code = ch.length == 0 ? U'\uFFFD' : ch.codePoint;
            at += size;
            // The mark takes no slot and is stored under the one before. After a wide character
            // that is its empty second half, which AppendLine passes just after the character, so
            // the mark still follows it.
            if (IsCombining(code) && x > 0) {
                marks_[y * width_ + x - 1] += utf8.substr(at - size, size);
                continue;
            }
            Set(x, y, code);
            // The 0 keeps the second slot taken without writing anything for it, so the slots to
            // the right stay at their columns.
            if (IsWide(code) && x + 1 < width_) {
                Set(++x, y, 0);
            }
            ++x;
        }
    }

    // Line `y` without its trailing blanks.
    void AppendLine(std::size_t y, std::string& out) const {
        std::size_t end = width_;
        while (end > 0 && slots_[y * width_ + end - 1] == U' ') {
            --end;
        }
        for (std::size_t x = 0; x < end; ++x) {
            const std::size_t slot = y * width_ + x;
            if (slots_[slot] != 0) {
                AppendUtf8(slots_[slot], out);
            }
            if (const auto mark = marks_.find(slot); mark != marks_.end()) {
                out += mark->second;
            }
        }
    }

private:
    std::size_t width_;
    std::vector<char32_t> slots_;
    std::map<std::size_t, std::string> marks_;
};

} // namespace

// Counts columns, not bytes: two kanji and a letter are 7 bytes long but 5 columns wide.
std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Char ch = DecodeAnyUtf8Char(utf8.substr(at));
        at += std::max<std::size_t>(ch.length, 1);
        width += IsWide(ch.codePoint) ? 2 : IsCombining(ch.codePoint) ? 0 : 1;
    }
    return width;
}

std::vector<std::string> RestructuredTextTable::CellLines(const CellInline& cell) const {
    // Starts with one line, so an empty cell still yields an empty line and a row is never without
    // height.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < cell.RunCount(); ++i) {
        const CellInline::Run run = cell.At(i);
        for (int b = 0; b < run.breaksBefore; ++b) {
            lines.emplace_back();
        }
        // Taken after the breaks are added, since growing the vector can move its strings.
        std::string& line = lines.back();
        const bool lineStart = line.empty();
        // Bold and italic need blanks around them; escaped blanks count as such and show as
        // nothing. Both at once is bold.
        const std::string_view mark = run.bold ? "**" : run.italic ? "*" : "";
        if (!mark.empty()) {
            line += lineStart ? "" : "\\ ";
            line += mark;
        }
        // After a mark the text no longer begins the line, so the escapes for a line's start are
        // not needed.
        PutEscaped(run.text, lineStart && mark.empty(), line);
        if (!mark.empty()) {
            line += mark;
            line += "\\ ";
        }
    }
    // Several lines become a line block, whose bars keep the breaks; without them the lines would
    // flow into one paragraph.
    if (lines.size() > 1) {
        for (std::string& line : lines) {
            line.insert(0, line.empty() ? "|" : "| ");
        }
    }
    return lines;
}

void RestructuredTextTable::Begin(const TableDocument& doc, std::string& out) {
    if (!doc.caption.empty()) {
        out += ".. table:: ";
        cell_.Read(doc.caption);
        const std::vector<std::string> lines = CellLines(cell_);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += i > 0 ? " " : "";
            // A caption is a single line, so its lines are joined by blanks and lose their bars. A
            // caption of one line that itself begins with a bar is not affected, as PutEscaped has
            // put a backslash before it.
            out += lines[i].starts_with("| ") ? lines[i].substr(2) : lines[i];
        }
        out += "\n\n";
        // Three blanks make the drawing the content of the directive; without a caption there is
        // no directive and the table stands at the margin.
        indent_ = "   ";
    }
}

void RestructuredTextTable::Rows(const TableDocument& doc, int first, int last, std::string& out) {
    const TableGrid& grid = doc.grid;
    const int cols = grid.ColCount() - 1;
    const int rows = last - first + 1;
    // The cell each slot belongs to, as the grid position of its origin.
    const auto originOf = [&](int c, int r) {
        const CellRecord& cell = grid.Record(c, r);
        return cell.merge == MergeRole::covered ? std::pair(cell.origin.col, cell.origin.row)
                                                : std::pair(c, r);
    };
    const auto spanOf = [&](int c, int r) {
        const CellRecord& cell = grid.Record(c, r);
        return cell.merge == MergeRole::origin ? cell.span : BlockSpan{1, 1};
    };
    const RowGroups groups = SplitRowGroups(doc);
    // A rule of "=" needs body rows below it and no block across it.
    int head = groups.head < rows ? groups.head : 0;
    // One block reaching from the last header row into the body is enough to give up the header,
    // as its rule would have to cut through the block.
    for (int c = 1; c <= cols && head > 0; ++c) {
        if (head < rows && originOf(c, head) == originOf(c, head + 1)) {
            head = 0;
        }
    }
    if (head < groups.head) {
        Lose(lostHeaderRows);
    }
    if (groups.foot > 0) {
        Lose(lostFooterRows);
    }

    // Each cell's lines, and the widths and heights its columns and rows must give them.
    struct Placed {
        int c;
        int r;
        BlockSpan span;
        std::vector<std::string> lines;
        std::size_t width = 0;
    };
    std::vector<Placed> cells;
    for (int r = first; r <= last; ++r) {
        if (UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]) != AlignPair{}) {
            Lose(lostCellAlignments);
        }
        for (int c = 1; c <= cols; ++c) {
            const CellRecord& cell = grid.Record(c, r);
            if (cell.merge == MergeRole::covered) {
                continue;
            }
            // With the header given up, head is 0 and header cells of the former header rows are
            // noted here as well.
            if (cell.header != (r - first < head)) {
                Lose(lostHeaderCells);
            }
            if (WrittenCellAlignment(doc, c, r) != AlignPair{}) {
                Lose(lostCellAlignments);
            }
            // Rows are renumbered from 1 within the slice, matching the indices of heights and y.
            Placed placed{c, r - first + 1, spanOf(c, r), CellLines(ReadCell(doc, c, r))};
            for (const std::string& line : placed.lines) {
                placed.width = std::max(placed.width, DisplayWidth(line));
            }
            cells.push_back(std::move(placed));
        }
    }
    // Entry 0 is unused in both. The minimum of 1 gives an empty column or row a slot of its own.
    std::vector<std::size_t> widths(static_cast<std::size_t>(cols) + 1, 1);
    std::vector<std::size_t> heights(static_cast<std::size_t>(rows) + 1, 1);
    // Single slots first, then the blocks, each widening its last column and row as it needs.
    std::stable_sort(cells.begin(), cells.end(), [](const Placed& a, const Placed& b) {
        return a.span.rows * a.span.cols < b.span.rows * b.span.cols;
    });
    for (const Placed& cell : cells) {
        // A block also has the room of the borders it spans, three slots each: the bar and a blank
        // on either side. Two columns of width 1 hold 1 + 1 + 3 = 5, so a text of width 9 widens
        // the second column by 4 to 5.
        std::size_t width = 3 * static_cast<std::size_t>(cell.span.cols - 1);
        for (int c = cell.c; c < cell.c + cell.span.cols; ++c) {
            width += widths[static_cast<std::size_t>(c)];
        }
        if (width < cell.width) {
            widths[static_cast<std::size_t>(cell.c + cell.span.cols - 1)] += cell.width - width;
        }
        // The rule lines inside a block can hold text too: two rows of one line each have room for
        // three.
        std::size_t height = static_cast<std::size_t>(cell.span.rows - 1);
        for (int r = cell.r; r < cell.r + cell.span.rows; ++r) {
            height += heights[static_cast<std::size_t>(r)];
        }
        if (height < cell.lines.size()) {
            heights[static_cast<std::size_t>(cell.r + cell.span.rows - 1)] +=
                cell.lines.size() - height;
        }
    }
    // Where each column's and row's border stands in the drawing.
    std::vector<std::size_t> x(static_cast<std::size_t>(cols) + 1, 0);
    std::vector<std::size_t> y(static_cast<std::size_t>(rows) + 1, 0);
    // A column takes its width, a blank on either side and one border. Widths 1 and 5 put the
    // borders at 0, 4 and 12, so the drawing is 13 slots wide.
    for (int c = 1; c <= cols; ++c) {
        x[static_cast<std::size_t>(c)] =
            x[static_cast<std::size_t>(c) - 1] + widths[static_cast<std::size_t>(c)] + 3;
    }
    // A row takes its lines and one rule, without blank lines: two rows of height 1 have rules at
    // 0, 2 and 4.
    for (int r = 1; r <= rows; ++r) {
        y[static_cast<std::size_t>(r)] =
            y[static_cast<std::size_t>(r) - 1] + heights[static_cast<std::size_t>(r)] + 1;
    }
    Canvas canvas(x.back() + 1, y.back() + 1);
    // A rule between two slots stands where they belong to different cells; the table's edges
    // always have one.
    const auto sameAcross = [&](int c, int r) { // slots (c, r) and (c, r + 1), grid rows
        return r >= 1 && r < rows && originOf(c, first + r - 1) == originOf(c, first + r);
    };
    const auto sameBeside = [&](int c, int r) { // slots (c, r) and (c + 1, r)
        return c >= 1 && c < cols && originOf(c, first + r - 1) == originOf(c + 1, first + r - 1);
    };
    // Goes through the crossings of the borders, (0, 0) being the top left corner and (cols, rows)
    // the bottom right. Slot (c, r) lies above and to the left of crossing (c, r).
    for (int r = 0; r <= rows; ++r) {
        const char32_t rule = r == head && head > 0 ? U'=' : U'-';
        for (int c = 0; c <= cols; ++c) {
            // Which of the four lines meeting here exist. In the middle of a block of two by two
            // slots none does and the crossing stays blank; beside a block that spans two rows,
            // the table's left edge has only up and down and shows a bar.
            const bool up = r > 0 && !sameBeside(c, r);
            const bool down = r < rows && !sameBeside(c, r + 1);
            const bool left = c > 0 && !sameAcross(c, r);
            const bool right = c < cols && !sameAcross(c + 1, r);
            const std::size_t px = x[static_cast<std::size_t>(c)];
            const std::size_t py = y[static_cast<std::size_t>(r)];
            canvas.Set(px, py,
                       (up || down) && (left || right) ? U'+'
                       : up || down                    ? U'|'
                       : left || right                 ? rule
                                                       : U' ');
            // Only the lines to the right and downwards are drawn from here; those to the left and
            // upwards belong to the crossings before, so each is drawn once.
            if (c < cols && right) {
                for (std::size_t i = px + 1; i < x[static_cast<std::size_t>(c) + 1]; ++i) {
                    canvas.Set(i, py, rule);
                }
            }
            if (r < rows && down) {
                for (std::size_t i = py + 1; i < y[static_cast<std::size_t>(r) + 1]; ++i) {
                    canvas.Set(px, i, U'|');
                }
            }
        }
    }
    // Texts come after the borders. No line was drawn inside a block, so its text can run across
    // the places where borders would otherwise stand.
    for (const Placed& cell : cells) {
        // Two slots past the left border, for the border itself and the blank after it; the first
        // line of text is the one right below the rule.
        const std::size_t left = x[static_cast<std::size_t>(cell.c) - 1] + 2;
        const std::size_t top = y[static_cast<std::size_t>(cell.r) - 1] + 1;
        for (std::size_t i = 0; i < cell.lines.size(); ++i) {
            canvas.Put(left, top + i, cell.lines[i]);
        }
    }
    // The last border at y.back() is a line of the drawing too, hence the inclusive end.
    for (std::size_t line = 0; line <= y.back(); ++line) {
        out += indent_;
        canvas.AppendLine(line, out);
        out += '\n';
    }
}

void RestructuredTextTable::End(const TableDocument&, std::string&) {}

} // namespace cq
