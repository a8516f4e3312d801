#include "html/Html5Markup.h"
#include "text/HtmlSpace.h"

#include "html/CasedTag.h"
#include "html/Html5Layout.h"
#include "html/Html5Style.h"
#include "html/TableHtml.h"
#include "model/BrowserAlignment.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace cq {

namespace {

// The fixed markup of the HTML5 form in one tag case, converted once.
struct Html5Tags {
    explicit Html5Tags(bool lower)
        : table(CasedTag("<table", lower)), tableEnd(CasedTag("</table>", lower)),
          caption(CasedTag("<caption>", lower)), captionEnd(CasedTag("</caption>", lower)),
          details(CasedTag("<details class=\"", lower)), detailsEnd(CasedTag("</details>", lower)),
          summary(CasedTag("<summary>", lower)), summaryEnd(CasedTag("</summary>", lower)),
          colgroup(CasedTag("<colgroup span=\"", lower)),
          colgroupEnd(CasedTag("</colgroup>", lower)), thead(CasedTag("<thead", lower)),
          theadEnd(CasedTag("</thead>", lower)), tbody(CasedTag("<tbody", lower)),
          tbodyEnd(CasedTag("</tbody>", lower)), tfoot(CasedTag("<tfoot", lower)),
          tfootEnd(CasedTag("</tfoot>", lower)), tr(CasedTag("<tr", lower)),
          trEnd(CasedTag("</tr>", lower)), th(CasedTag("<th", lower)),
          thEnd(CasedTag("</th>", lower)), td(CasedTag("<td", lower)),
          tdEnd(CasedTag("</td>", lower)), style(CasedTag(" style=\"", lower)),
          klass(CasedTag(" class=\"", lower)), scope(CasedTag(" scope=\"", lower)),
          id(CasedTag(" id=\"", lower)), headers(CasedTag(" headers=\"", lower)) {}

    static const Html5Tags& For(bool lower) {
        static const Html5Tags lowerTags(true);
        static const Html5Tags upperTags(false);
        return lower ? lowerTags : upperTags;
    }

    std::string table, tableEnd, caption, captionEnd, details, detailsEnd, summary, summaryEnd,
        colgroup, colgroupEnd, thead, theadEnd, tbody, tbodyEnd, tfoot, tfootEnd, tr, trEnd, th,
        thEnd, td, tdEnd, style, klass, scope, id, headers;
};

constexpr std::uint8_t kRulesGroups = 2;

// What each header cell's id begins with, before the table's own part: no id the page's own
// markup is likely to hold.
constexpr std::string_view kHeaderIdPrefix = "qh";

constexpr bool InList(std::uint8_t code, std::size_t count) {
    return code >= 1 && code < count;
}

template <std::size_t N>
const StyleFragment& ByCode(const std::array<StyleFragment, N>& list, std::uint8_t code) {
    return list[code < N ? code : 0];
}

// The fragments one element takes, in their order; empty fragments are left out.
class Look {
public:
    void Add(const StyleFragment& fragment) {
        if (!fragment.declarations.empty()) {
            fragments_[count_++] = &fragment;
        }
    }
    bool Empty() const { return count_ == 0; }
    const StyleFragment* const* begin() const { return fragments_.data(); }
    const StyleFragment* const* end() const { return fragments_.data() + count_; }

private:
    std::array<const StyleFragment*, 4> fragments_{};
    std::size_t count_ = 0;
};

// Everything of the table that is the same for each of its rows and cells.
struct TableLook {
    explicit TableLook(const TableDocument& doc) {
        if (InList(doc.rules, kHtml5CellRules.size())) {
            cells.Add(kHtml5CellRules[doc.rules]);
        } else if (doc.border > 0) {
            cells.Add(kHtml5CellInset);
        }
        if (doc.rules == kRulesGroups) {
            groups.Add(kHtml5GroupRows);
        }
    }
    Look cells;
    Look groups;
};

constexpr bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The CSS length or percentage that a browser draws for `width` as a table's width attribute,
// or the empty text where it draws none. A browser reads the attribute as a dimension value:
// blanks, then digits, then a fraction (a point and any digits) and then `%` for a percentage
// (`2.%` is 2 percent); whatever follows is ignored, and a text that does not begin with a digit
// or whose number is 0 gives no width. The number is written without its leading and its fraction's
// trailing zeros.
std::string CssWidth(std::string_view width) {
    std::size_t at = 0;
    while (at < width.size() && IsHtmlSpace(width[at])) {
        ++at;
    }
    const std::size_t whole = at;
    while (at < width.size() && IsDigit(width[at])) {
        ++at;
    }
    std::string_view integer = width.substr(whole, at - whole);
    if (integer.empty()) {
        return {};
    }
    std::string_view fraction;
    if (at < width.size() && width[at] == '.') {
        const std::size_t point = ++at;
        while (at < width.size() && IsDigit(width[at])) {
            ++at;
        }
        fraction = width.substr(point, at - point);
    }
    const bool percent = at < width.size() && width[at] == '%';
    integer.remove_prefix(std::min(integer.find_first_not_of('0'), integer.size()));
    fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
    if (integer.empty() && fraction.empty()) {
        return {};
    }
    std::string css(integer.empty() ? std::string_view("0") : integer);
    if (!fraction.empty()) {
        css += '.';
        css += fraction;
    }
    css += percent ? kHtml5WidthPercent : kHtml5WidthUnit;
    return css;
}

class Html5Writer {
public:
    Html5Writer(const TableDocument& doc, bool lowerCaseTags, Html5StyleMode style,
                Html5HeadersMode headers, MarkupBuffer& out)
        : doc_(doc), tags_(Html5Tags::For(lowerCaseTags)),
          classes_(style == Html5StyleMode::classNames), headersMode_(headers), out_(out),
          look_(doc), layout_(doc) {}

    void Table() {
        const int rowCount = doc_.grid.RowCount();
        // Room for a table whose cells take their tags and texts of the first row.
        std::size_t rowBytes = 64;
        for (int c = 1; c < doc_.grid.ColCount(); ++c) {
            rowBytes += 32 + doc_.grid.Text(c, 1).size();
        }
        Reserve(1024 + doc_.caption.size() + doc_.summary.size() + doc_.width.size() +
                static_cast<std::size_t>(doc_.DataRowCount()) * rowBytes);
        StartTag();
        Caption();
        const RowGroups groups = SplitRowGroups(doc_);
        groups_ = groups;
        if (doc_.rules == kRulesGroups) {
            Look cols;
            cols.Add(kHtml5GroupCols);
            ColumnGroup(layout_.WrittenColumns(), cols);
        } else {
            PlanHeadColumnGroups(groups.head);
        }
        if (!groupLast_.empty()) {
            const int columns = layout_.WrittenColumns();
            for (int x = 0; x < columns;) {
                int next = x;
                if (groupLast_[static_cast<std::size_t>(x)] >= 0) {
                    next = groupLast_[static_cast<std::size_t>(x)] + 1;
                } else {
                    while (next < columns && groupLast_[static_cast<std::size_t>(next)] < 0) {
                        ++next;
                    }
                }
                ColumnGroup(next - x, Look());
                x = next;
            }
        }
        if (groups.head > 0) {
            Group(tags_.thead, tags_.theadEnd, 1, groups.head, Section::head);
        }
        Group(tags_.tbody, tags_.tbodyEnd, groups.head + 1, rowCount - groups.foot - 1,
              Section::body);
        if (groups.foot > 0) {
            Group(tags_.tfoot, tags_.tfootEnd, rowCount - groups.foot, rowCount - 1, Section::foot);
        }
        Put(tags_.tableEnd);
        EndLine();
    }

private:
    enum class Section { head, body, foot };

    void ColumnGroup(int span, const Look& look) {
        Put(tags_.colgroup);
        PutNumber(span);
        Put("\"");
        PutLook(look);
        Put(">");
        Put(tags_.colgroupEnd);
        EndLine();
    }

    // The column groups that the head's header cells over several columns are anchored in
    // (scope="colgroup"): each such cell's columns are a group of their own when no cell of the
    // table reaches across either edge of them; groupLast_ then holds, at the written column each
    // group begins with, its last one (-1 elsewhere), and stays empty when there is no group.
    void PlanHeadColumnGroups(int headRows) {
        const int columns = layout_.WrittenColumns();
        // Whether a cell covers written columns x - 1 and x, by x.
        std::vector<char> crossed(static_cast<std::size_t>(columns) + 1, 0);
        std::vector<int> last(static_cast<std::size_t>(columns), -1);
        bool any = false;
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 1; r <= (pass == 0 ? doc_.DataRowCount() : headRows); ++r) {
                if (!layout_.RowWritten(r)) {
                    continue;
                }
                const TableGrid::RowReader cells = doc_.grid.ReadRow(r);
                for (int c = 1; c <= doc_.DataColCount(); ++c) {
                    const CellRecord& cell = cells.Record(c);
                    if (cell.merge != MergeRole::origin) {
                        continue;
                    }
                    const int first = layout_.WrittenColumnIndex(c);
                    const int end = first + layout_.WrittenSpan(c, r, cell).cols;
                    if (pass == 0) {
                        std::fill(crossed.begin() + first + 1, crossed.begin() + end, 1);
                    } else if (cell.header && end - first > 1 && !crossed[first] && !crossed[end]) {
                        last[first] = end - 1;
                        any = true;
                    }
                }
            }
        }
        if (any) {
            groupLast_ = std::move(last);
        }
    }
    // Whether slot (c, r) with `cell` is written as a header cell's: a covered slot as its
    // block's, a filler as a data cell.
    bool WrittenAsHeader(int r, const CellRecord& cell) const {
        return cell.merge == MergeRole::covered
                   ? !layout_.Filler(r, cell) &&
                         doc_.grid.Record(cell.origin.col, cell.origin.row).header
                   : cell.header;
    }

    // Whether the scope attributes alone give each data cell exactly its headers, found in one
    // pass over the slots of the grid as it is written (a covered slot counts as its block's, a
    // filler as a data cell): in each column the head is data slots and then header slots
    // (scope=col, never a row's heading), and the body header slots and then data slots, so that
    // a cell's upward scan meets one run of header cells; each body row is header slots (each
    // cell one row high, scope=row) and then data slots; the foot has no header slot. A table
    // that fails is one where scope may not be exact.
    bool ScopeExact() const {
        const RowGroups& groups = groups_;
        const int rows = doc_.DataRowCount();
        const int cols = doc_.DataColCount();
        // By column: whether the head has had a header slot in it, and the body a data slot.
        std::vector<char> seen(static_cast<std::size_t>(cols) + 1, 0);
        for (int r = 1; r <= rows; ++r) {
            if (r == groups.head + 1) {
                std::fill(seen.begin(), seen.end(), 0);
            }
            if (!layout_.RowWritten(r)) {
                continue;
            }
            const bool head = r <= groups.head;
            const bool foot = r > rows - groups.foot;
            const TableGrid::RowReader cells = doc_.grid.ReadRow(r);
            bool rowData = false;
            for (int c = 1; c <= cols; ++c) {
                const CellRecord& cell = cells.Record(c);
                const bool header = WrittenAsHeader(r, cell);
                if (!layout_.ColumnWritten(c)) {
                    continue;
                }
                if (!head && header && cell.merge == MergeRole::origin &&
                    layout_.WrittenSpan(c, r, cell).rows > 1) {
                    return false;
                }
                char& columnSeen = seen[static_cast<std::size_t>(c)];
                if (head) {
                    if (!header && columnSeen) {
                        return false;
                    }
                    columnSeen = columnSeen || header;
                } else if (header && (foot || rowData || columnSeen)) {
                    return false;
                } else if (!header) {
                    rowData = true;
                    columnSeen = 1;
                }
            }
        }
        return true;
    }

    // The ids of the header cells that head a data cell, and each data cell's headers, on the
    // grid as it is written (html/Html5Layout.h), so that the table read back from its markup
    // gives the same: a header cell of the head heads the cells below it in its columns; a run of
    // rows made only of header slots in the body or the foot heads the cells below it in its
    // columns down to the next such run; any other header cell heads the cells after it in its
    // rows; a header cell without a text heads nothing. An id is the table's own prefix (a hash
    // of what the table writes, so that the tables of one page do not share ids and the same
    // table keeps its ids) with the cell's written row and column.
    void PlanHeaderIds() {
        const int headRows = groups_.head;
        ids_ = true;
        const int rows = doc_.DataRowCount();
        const int cols = doc_.DataColCount();
        std::uint32_t hash = 2166136261u;
        const auto mix = [&hash](std::string_view bytes) {
            for (const char ch : bytes) {
                hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
            }
        };
        mix(doc_.caption);
        const int writtenRows = layout_.WrittenRowIndex(rows + 1);
        columnHeaders_.assign(static_cast<std::size_t>(layout_.WrittenColumns()), {});
        rowHeaders_.assign(static_cast<std::size_t>(writtenRows), {});
        // By written row: 2 for the head, 1 for a row made only of header slots, else 0.
        std::vector<char> headerRow(static_cast<std::size_t>(writtenRows), 0);
        for (int r = 1; r <= rows; ++r) {
            if (!layout_.RowWritten(r)) {
                continue;
            }
            const TableGrid::RowReader cells = doc_.grid.ReadRow(r);
            bool allHeader = true;
            for (int c = 1; c <= cols && allHeader; ++c) {
                const CellRecord& cell = cells.Record(c);
                allHeader = !layout_.ColumnWritten(c) || WrittenAsHeader(r, cell);
            }
            headerRow[static_cast<std::size_t>(layout_.WrittenRowIndex(r))] = r <= headRows ? 2
                                                                              : allHeader   ? 1
                                                                                            : 0;
        }
        // By written row of a run of header rows in the body or foot, the written row where the
        // run's cells stop heading; past every row for the head.
        std::vector<int> sectionEnd(static_cast<std::size_t>(writtenRows), writtenRows);
        for (int y = writtenRows - 1, next = writtenRows; y >= 0; --y) {
            sectionEnd[static_cast<std::size_t>(y)] = next;
            if (headerRow[static_cast<std::size_t>(y)] == 1 &&
                (y == 0 || headerRow[static_cast<std::size_t>(y) - 1] != 1)) {
                next = y;
            }
        }
        for (int r = 1; r <= rows; ++r) {
            if (!layout_.RowWritten(r)) {
                continue;
            }
            const TableGrid::RowReader cells = doc_.grid.ReadRow(r);
            const int y = layout_.WrittenRowIndex(r);
            for (int c = 1; c <= cols; ++c) {
                const CellRecord& cell = cells.Record(c);
                if (cell.merge == MergeRole::covered) {
                    if (layout_.Filler(r, cell)) {
                        mix("f");
                    }
                    continue;
                }
                const std::string_view text = cells.Text(c);
                const BlockSpan span = cell.merge == MergeRole::origin
                                           ? layout_.WrittenSpan(c, r, cell)
                                           : BlockSpan{1, 1};
                const std::array<char, 3> record{static_cast<char>(cell.header),
                                                 static_cast<char>(span.rows),
                                                 static_cast<char>(span.cols)};
                mix(std::string_view(record.data(), record.size()));
                mix(text);
                if (!cell.header || text.empty()) {
                    continue;
                }
                const int index = static_cast<int>(headerCells_.size());
                const int x = layout_.WrittenColumnIndex(c);
                const char kind = headerRow[static_cast<std::size_t>(y)];
                headerCells_.push_back(
                    {y, x, kind == 2 ? writtenRows : sectionEnd[static_cast<std::size_t>(y)]});
                if (kind != 0) {
                    for (int k = x; k < x + span.cols; ++k) {
                        columnHeaders_[static_cast<std::size_t>(k)].push_back(index);
                    }
                } else {
                    for (int k = y; k < y + span.rows; ++k) {
                        rowHeaders_[static_cast<std::size_t>(k)].push_back(index);
                    }
                }
            }
        }
        headerMarks_.assign(headerCells_.size(), 0);
        std::array<char, 8> digits{};
        const auto end =
            std::to_chars(digits.data(), digits.data() + digits.size(), hash & 0xFFFFFFu, 36).ptr;
        idPrefix_ = kHeaderIdPrefix;
        idPrefix_.append(digits.data(), end);
    }

    // The id of the header cell at written row `y` and column `x`.
    void PutId(int x, int y) {
        Put(idPrefix_);
        Put("-");
        PutNumber(y + 1);
        Put("-");
        PutNumber(x + 1);
    }

    // ` headers="..."` with the ids of the header cells that head the data cell at written column
    // `x` and row `y` of `span`, or nothing where none does.
    void PutHeaders(int x, int y, BlockSpan span) {
        ++mark_;
        bool first = true;
        const auto put = [&](int index) {
            int& marked = headerMarks_[static_cast<std::size_t>(index)];
            if (marked == mark_) {
                return;
            }
            marked = mark_;
            Put(first ? std::string_view(tags_.headers) : std::string_view(" "));
            first = false;
            const HeaderCell& h = headerCells_[static_cast<std::size_t>(index)];
            PutId(h.x, h.y);
        };
        for (int k = x; k < x + span.cols; ++k) {
            for (const int index : columnHeaders_[static_cast<std::size_t>(k)]) {
                const HeaderCell& h = headerCells_[static_cast<std::size_t>(index)];
                if (h.y >= y) {
                    break;
                }
                if (y < h.headsUntil) {
                    put(index);
                }
            }
        }
        for (int k = y; k < y + span.rows; ++k) {
            for (const int index : rowHeaders_[static_cast<std::size_t>(k)]) {
                if (headerCells_[static_cast<std::size_t>(index)].x < x) {
                    put(index);
                }
            }
        }
        if (!first) {
            Put("\"");
        }
    }

    void StartTag() {
        Put(tags_.table);
        const bool frameGiven = InList(doc_.frame, kHtml5Frame.size());
        const bool rulesGiven = InList(doc_.rules, kHtml5CellRules.size());
        Look look;
        if (frameGiven) {
            look.Add(kHtml5Frame[doc_.frame]);
        } else if (doc_.border > 0) {
            look.Add(kHtml5Outset);
        } else if (rulesGiven) {
            look.Add(kHtml5HiddenBorder);
        }
        if (rulesGiven) {
            look.Add(kHtml5Collapse);
        }
        // The border's number and the width have no class; they lead and end the declarations.
        std::string borderWidth;
        if (!frameGiven && doc_.border > 0) {
            borderWidth = std::string(kHtml5BorderWidthName) + std::to_string(doc_.border) +
                          std::string(kHtml5BorderWidthUnit);
        }
        std::string width = CssWidth(doc_.width);
        if (!width.empty()) {
            width.insert(0, kHtml5WidthName);
        }
        std::string declarations = borderWidth;
        if (classes_) {
            PutClasses(look);
        } else {
            for (const StyleFragment* fragment : look) {
                Join(declarations, fragment->declarations);
            }
        }
        Join(declarations, width);
        if (!declarations.empty()) {
            Put(tags_.style);
            Put(declarations);
            Put("\"");
        }
        Put(">");
        EndLine();
    }

    static void Join(std::string& declarations, std::string_view more) {
        if (more.empty()) {
            return;
        }
        if (!declarations.empty()) {
            declarations += kHtml5DeclarationSeparator;
        }
        declarations += more;
    }

    void Caption() {
        if (doc_.caption.empty() && doc_.summary.empty()) {
            return;
        }
        Put(tags_.caption);
        Put(doc_.caption);
        if (!doc_.summary.empty()) {
            Put(tags_.details);
            Put(kHtml5SummaryClass);
            Put("\">");
            Put(tags_.summary);
            Put(kHtml5SummaryLabel);
            Put(tags_.summaryEnd);
            Put(doc_.summary);
            Put(tags_.detailsEnd);
        }
        Put(tags_.captionEnd);
        EndLine();
    }

    void Group(const std::string& open, const std::string& close, int first, int last,
               Section section) {
        Put(open);
        PutLook(look_.groups);
        Put(">");
        EndLine();
        for (int r = first; r <= last; ++r) {
            Row(r, section);
        }
        Put(close);
        EndLine();
    }

    void Row(int r, Section section) {
        if (!layout_.RowWritten(r)) {
            return;
        }
        const TableGrid::RowReader cells = doc_.grid.ReadRow(r);
        const int cols = doc_.grid.ColCount();
        const AlignPair row = UnpackAlignPair(doc_.rowAlignments[static_cast<std::size_t>(r)]);
        // The first column of the row that a data cell covers, one of its own or a block reaching
        // into it from above: the th before it head the row. A row without one has no heading
        // cells (0).
        int firstData = 0;
        if (section == Section::body) {
            for (int c = 1; c < cols; ++c) {
                const CellRecord& cell = cells.Record(c);
                const bool data = cell.merge == MergeRole::covered && layout_.Filler(r, cell)
                                      ? !cell.header
                                      : !WrittenAsHeader(r, cell);
                if (data) {
                    firstData = c;
                    break;
                }
            }
        }
        Put(tags_.tr);
        Look rowLook;
        rowLook.Add(ByCode(kHtml5TextAlign, row.h));
        rowLook.Add(ByCode(kHtml5VerticalAlign, row.v));
        PutLook(rowLook);
        Put(">");
        const bool oneLine = doc_.oneLineRows;
        if (!oneLine) {
            EndLine();
        }
        for (int c = 1; c < cols; ++c) {
            const CellRecord& cell = cells.Record(c);
            if (cell.merge == MergeRole::covered) {
                if (layout_.Filler(r, cell)) {
                    Put(tags_.td);
                    PutLook(look_.cells);
                    Put(">");
                    Put(tags_.tdEnd);
                    if (!oneLine) {
                        EndLine();
                    }
                }
                continue;
            }
            const std::string_view text = cells.Text(c);
            Reserve(256 + text.size());
            Put(cell.header ? tags_.th : tags_.td);
            const BlockSpan span =
                cell.merge == MergeRole::origin ? layout_.WrittenSpan(c, r, cell) : BlockSpan{1, 1};
            // A data cell's headers come before it in the markup but for those after it in the
            // later rows it spans: the first header cell, or such a data cell, decides.
            if (!headersDecided_ && (cell.header || span.rows > 1)) {
                headersDecided_ = true;
                if (headersMode_ == Html5HeadersMode::ids ||
                    (headersMode_ == Html5HeadersMode::automatic && !ScopeExact())) {
                    PlanHeaderIds();
                }
            }
            const int rowSpan = span.rows;
            const int colSpan = span.cols;
            if (rowSpan > 1) {
                Put(" rowspan=\"");
                PutNumber(rowSpan);
                Put("\"");
            }
            if (colSpan > 1) {
                Put(" colspan=\"");
                PutNumber(colSpan);
                Put("\"");
            }
            if (cell.header) {
                const std::string_view scope =
                    section == Section::head
                        ? (colSpan > 1 && !groupLast_.empty() &&
                                   groupLast_[static_cast<std::size_t>(layout_.WrittenColumnIndex(
                                       c))] == layout_.WrittenColumnIndex(c) + colSpan - 1
                               ? kHtml5ScopeColgroup
                               : kHtml5ScopeCol)
                    : section == Section::body && rowSpan == 1 && c < firstData
                        ? kHtml5ScopeRow
                        : std::string_view();
                if (!scope.empty()) {
                    Put(tags_.scope);
                    Put(scope);
                    Put("\"");
                }
                if (ids_ && !text.empty()) {
                    Put(tags_.id);
                    PutId(layout_.WrittenColumnIndex(c), layout_.WrittenRowIndex(r));
                    Put("\"");
                }
            } else if (ids_ && !text.empty()) {
                PutHeaders(layout_.WrittenColumnIndex(c), layout_.WrittenRowIndex(r), span);
            }
            const AlignPair align = CellAlignmentWithColumn(
                {cell.align, cell.valign}, row,
                UnpackAlignPair(doc_.columnAlignments[static_cast<std::size_t>(c)]));
            Look cellLook = look_.cells;
            cellLook.Add(ByCode(kHtml5TextAlign, align.h));
            cellLook.Add(ByCode(kHtml5VerticalAlign, align.v));
            PutLook(cellLook);
            Put(">");
            Put(text);
            Put(cell.header ? tags_.thEnd : tags_.tdEnd);
            if (!oneLine) {
                EndLine();
            }
        }
        Put(tags_.trEnd);
        EndLine();
    }

    // ` class="..."` or ` style="..."`, or nothing for no fragment.
    void PutLook(const Look& look) {
        if (classes_) {
            PutClasses(look);
        } else {
            PutJoined(tags_.style, look, kHtml5DeclarationSeparator, &StyleFragment::declarations);
        }
    }

    void PutClasses(const Look& look) {
        PutJoined(tags_.klass, look, kHtml5ClassSeparator, &StyleFragment::className);
    }

    // The attribute `name` with one spelling (`part`) of each fragment, or nothing for none.
    void PutJoined(const std::string& name, const Look& look, std::string_view separator,
                   std::string_view StyleFragment::*part) {
        if (look.Empty()) {
            return;
        }
        Put(name);
        bool first = true;
        for (const StyleFragment* fragment : look) {
            if (!first) {
                Put(separator);
            }
            first = false;
            Put(fragment->*part);
        }
        Put("\"");
    }

    void Reserve(std::size_t more) {
        if (out_.Capacity() - out_.Size() < more) {
            out_.Reserve(std::max(out_.Size() + more, out_.Size() + out_.Size() / 2));
        }
    }

    void Put(std::string_view text) {
        if (text.empty()) {
            return;
        }
        Reserve(text.size());
        std::memcpy(out_.Data() + out_.Size(), text.data(), text.size());
        out_.SetSize(out_.Size() + text.size());
    }

    void PutNumber(int value) {
        std::array<char, 16> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        Put(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
    }

    void EndLine() { Put("\r\n"); }

    const TableDocument& doc_;
    const Html5Tags& tags_;
    const bool classes_;
    const Html5HeadersMode headersMode_;
    MarkupBuffer& out_;
    TableLook look_;
    Html5Layout layout_;
    std::vector<int> groupLast_;
    // Where the cells carry ids and headers (PlanHeaderIds): the header cells with a text, by
    // index, and by written column those that head the cells below them (top to bottom), by
    // written row those that head the cells after them; the data cell whose headers last took
    // each (mark_).
    // A header cell at written row y and column x, heading the cells below it in its columns up
    // to written row headsUntil.
    struct HeaderCell {
        int y;
        int x;
        int headsUntil;
    };
    RowGroups groups_{};
    bool headersDecided_ = false;
    bool ids_ = false;
    std::vector<HeaderCell> headerCells_;
    std::vector<std::vector<int>> columnHeaders_;
    std::vector<std::vector<int>> rowHeaders_;
    std::vector<int> headerMarks_;
    int mark_ = 0;
    std::string idPrefix_;
};

} // namespace

void AppendHtml5Table(const TableDocument& doc, bool lowerCaseTags, Html5StyleMode style,
                      Html5HeadersMode headers, MarkupBuffer& out) {
    Html5Writer(doc, lowerCaseTags, style, headers, out).Table();
}

} // namespace cq
