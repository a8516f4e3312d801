/*
 * Writes a table document as HTML5 markup at the end of a buffer, in one pass from the start tag
 * over caption, column groups and row groups to the end tag. The layout, made before anything is
 * written, decides which rows and cells appear and with what spans; the column groups are planned
 * before the first row, because the scope of the head's cells depends on them. Whether cells carry
 * ids and headers is settled once, in the middle of the rows, and holds for the rest of the table.
 * All output goes through Put, which makes the room it needs.
 */
#include "html/Html5Markup.h"

#include "html/CasedTag.h"
#include "html/Html5Headers.h"
#include "html/Html5Layout.h"
#include "html/Html5Look.h"
#include "html/Html5Style.h"
#include "html/TableHtml.h"
#include "model/BrowserAlignment.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace cq {

namespace {

// The fixed markup of the HTML5 form in one tag case, converted once.
struct Html5Tags {
    // Element tags that can take attributes are kept without their closing bracket, and attribute
    // names end with an open quote. Whoever puts one of these has to put the matching `>` or quote
    // after it.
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

    // Both sets are built on the first call and live until the program ends, so a writer can hold
    // a plain reference to one.
    static const Html5Tags& For(bool lower) {
        static const Html5Tags lowerTags(true);
        static const Html5Tags upperTags(false);
        return lower ? lowerTags : upperTags;
    }

    std::string table, tableEnd, caption, captionEnd, details, detailsEnd, summary, summaryEnd,
        colgroup, colgroupEnd, thead, theadEnd, tbody, tbodyEnd, tfoot, tfootEnd, tr, trEnd, th,
        thEnd, td, tdEnd, style, klass, scope, id, headers;
};

// Holds the state of writing one table. It refers to the document and the buffer without owning
// them, so both must outlive it, and the document must not change meanwhile, as the layout was
// computed from it at construction.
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
        // Row and column 0 of the grid are not written, so data starts at 1 and ends at the count
        // minus 1. The sum is only an estimate that saves regrowing; a table that turns out larger
        // still fits, because Put reserves again.
        for (int c = 1; c < doc_.grid.ColCount(); ++c) {
            rowBytes += 32 + doc_.grid.Text(c, 1).size();
        }
        Reserve(1024 + doc_.caption.size() + doc_.summary.size() + doc_.width.size() +
                static_cast<std::size_t>(doc_.DataRowCount()) * rowBytes);
        StartTag();
        Caption();
        const RowGroups groups = SplitRowGroups(doc_);
        // Row needs the groups later, for the scope check and for the header plan.
        groups_ = groups;
        // Rules between groups take one styled column group over all written columns. groupLast_
        // then stays empty, so no head cell gets the colgroup scope.
        if (doc_.rules == kRulesGroups) {
            Html5Look cols;
            cols.Add(kHtml5GroupCols);
            ColumnGroup(layout_.WrittenColumns(), cols);
        } else {
            PlanHeadColumnGroups(groups.head);
        }
        // Once there is a planned group, the columns between planned ones need groups too, or the
        // later ones would start at the wrong column. With 5 columns and groupLast_[1] = 2, the
        // spans written are 1, 2 and 2, which add up to 5.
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
                ColumnGroup(next - x, Html5Look());
                x = next;
            }
        }
        if (groups.head > 0) {
            Group(tags_.thead, tags_.theadEnd, 1, groups.head, Section::head);
        }
        // The body is written even without rows. For a grid of 10 rows with a head of 1 and a foot
        // of 2, the head is row 1, the body rows 2 to 7 and the foot rows 8 and 9.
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

    void ColumnGroup(int span, const Html5Look& look) {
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
        // The extra entry in `crossed` lets the edge after the last column be tested like the
        // others; nothing marks it, nor the edge before the first.
        const int columns = layout_.WrittenColumns();
        // Whether a cell covers written columns x - 1 and x, by x.
        std::vector<char> crossed(static_cast<std::size_t>(columns) + 1, 0);
        std::vector<int> last(static_cast<std::size_t>(columns), -1);
        bool any = false;
        // The first pass marks the crossed edges over the whole table, the second picks groups
        // among the head's cells. They cannot be merged, since a block far down in the body can
        // still rule out a group in the head.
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
                        // A cell over written columns 1 to 3 has first = 1 and end = 4 and marks
                        // the edges 2 and 3, its inner ones. A cell one column wide marks none.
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
    // The id of the header cell at written row `y` and column `x`.
    void PutId(int x, int y) {
        Put(ids_->Prefix());
        Put("-");
        // The indexes count from 0 and the ids from 1, so the first written cell's id ends in
        // `-1-1`. The id and headers attributes both use this method, which keeps their spelling
        // the same.
        PutNumber(y + 1);
        Put("-");
        PutNumber(x + 1);
    }

    // ` headers="..."` with the ids of the header cells that head the data cell at written column
    // `x` and row `y` of `span`, or nothing where none does.
    void PutHeaders(int x, int y, BlockSpan span) {
        bool first = true;
        ids_->ForEachHeader(x, y, span, [&](int headerX, int headerY) {
            // The attribute is opened by the first id found and later ids follow a blank, so a
            // cell that no header heads gets no empty attribute.
            Put(first ? std::string_view(tags_.headers) : std::string_view(" "));
            first = false;
            PutId(headerX, headerY);
        });
        if (!first) {
            Put("\"");
        }
    }

    void StartTag() {
        Put(tags_.table);
        const bool frameGiven = InList(doc_.frame, kHtml5Frame.size());
        const bool rulesGiven = InList(doc_.rules, kHtml5CellRules.size());
        Html5Look look;
        // An explicit frame wins over the border, and the border over the case of rules alone. At
        // most one of the three is added, and the collapse fragment comes after it.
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
        // A given frame drops the border's number as well, so a border of 3 shows up in the style
        // only where no frame code applies.
        if (!frameGiven && doc_.border > 0) {
            borderWidth = std::string(kHtml5BorderWidthName) + std::to_string(doc_.border) +
                          std::string(kHtml5BorderWidthUnit);
        }
        std::string width = CssWidth(doc_.width);
        if (!width.empty()) {
            width.insert(0, kHtml5WidthName);
        }
        std::string declarations = borderWidth;
        // With class names the fragments go out here as a class attribute, and the style attribute
        // below carries just the border's number and the width. Otherwise they are joined between
        // those two in a single style attribute.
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
        // The separator goes only between two non-empty parts, so a missing border number or width
        // leaves no stray one.
        if (!declarations.empty()) {
            declarations += kHtml5DeclarationSeparator;
        }
        declarations += more;
    }

    void Caption() {
        // The summary is written inside the caption element, so that element is needed even when
        // only the summary has a text.
        if (doc_.caption.empty() && doc_.summary.empty()) {
            return;
        }
        Put(tags_.caption);
        Put(doc_.caption);
        if (!doc_.summary.empty()) {
            Put(tags_.details);
            Put(kHtml5SummaryClass);
            // Ends the class attribute that the details tag left open.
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

    // Writes rows `first` to `last`, both included, inside one group element. A range with last
    // below first gives an empty element.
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
        // The spans are already counted without the left-out rows, so writing an empty row here
        // would make blocks from above end one row early.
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
            // Only body rows look for a first data cell, because only there can a header cell get
            // the row scope. In the other sections firstData stays 0 and is not used.
            for (int c = 1; c < cols; ++c) {
                const CellRecord& cell = cells.Record(c);
                const bool data = cell.merge == MergeRole::covered && layout_.Filler(r, cell)
                                      ? !cell.header
                                      : !WrittenAsHeader(doc_, layout_, r, cell);
                if (data) {
                    firstData = c;
                    break;
                }
            }
        }
        Put(tags_.tr);
        Html5Look rowLook;
        rowLook.Add(ByCode(kHtml5TextAlign, row.h));
        rowLook.Add(ByCode(kHtml5VerticalAlign, row.v));
        PutLook(rowLook);
        Put(">");
        // With one line per row, the breaks after the row's start tag and after each cell are
        // dropped, and only the one after the row's end tag stays.
        const bool oneLine = doc_.oneLineRows;
        if (!oneLine) {
            EndLine();
        }
        for (int c = 1; c < cols; ++c) {
            const CellRecord& cell = cells.Record(c);
            // A covered slot needs no markup, as the spans of its block already take its place. A
            // filler is the exception: its block was cut at the end of an earlier group, so
            // without an empty cell the following cells would move left.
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
            // Makes room for the usual tags and attributes of a cell together with its text, so
            // that the many small puts below seldom have to grow the buffer.
            Reserve(256 + text.size());
            Put(cell.header ? tags_.th : tags_.td);
            const BlockSpan span =
                cell.merge == MergeRole::origin ? layout_.WrittenSpan(c, r, cell) : BlockSpan{1, 1};
            // A data cell's headers come before it in the markup but for those after it in the
            // later rows it spans: the first header cell, or such a data cell, decides.
            if (!headersDecided_ && (cell.header || span.rows > 1)) {
                headersDecided_ = true;
                // The check of scope scans the grid, so it runs only in automatic mode and at most
                // once per table. Once ids_ is set, every later cell with a text is written with
                // it in mind; while it is empty, scope alone ties headers to cells.
                if (headersMode_ == Html5HeadersMode::ids ||
                    (headersMode_ == Html5HeadersMode::automatic &&
                     !ScopeIsExact(doc_, layout_, groups_))) {
                    ids_.emplace(doc_, layout_, groups_.head);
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
                // In the head, a cell gets the colgroup scope only if its columns are exactly a
                // planned group: at written column 1 with a colSpan of 2, groupLast_[1] must be 1
                // + 2 - 1 = 2. In the body, only a cell one row high before the row's first data
                // gets the row scope. Other header cells, those of the foot among them, get none.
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
                // A header cell without a text heads nothing in the plan, so no headers attribute
                // refers to it and it needs no id.
                if (ids_ && !text.empty()) {
                    Put(tags_.id);
                    PutId(layout_.WrittenColumnIndex(c), layout_.WrittenRowIndex(r));
                    Put("\"");
                }
            } else if (ids_ && !text.empty()) {
                PutHeaders(layout_.WrittenColumnIndex(c), layout_.WrittenRowIndex(r), span);
            }
            // The column groups carry no alignment, so the column's part can reach the markup only
            // through each cell.
            const AlignPair align = CellAlignmentWithColumn(
                {cell.align, cell.valign}, row,
                UnpackAlignPair(doc_.columnAlignments[static_cast<std::size_t>(c)]));
            // Starts from a copy, so that one cell's alignments do not stay for the next. The
            // shared look holds at most one fragment, which with the two alignments makes three of
            // the four places an Html5Look has.
            Html5Look cellLook = look_.cells;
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
    void PutLook(const Html5Look& look) {
        if (classes_) {
            PutClasses(look);
        } else {
            // The member pointer picks which spelling of a fragment goes out, so that classes and
            // declarations share the same joining code.
            PutJoined(tags_.style, look, kHtml5DeclarationSeparator, &StyleFragment::declarations);
        }
    }

    void PutClasses(const Html5Look& look) {
        PutJoined(tags_.klass, look, kHtml5ClassSeparator, &StyleFragment::className);
    }

    // The attribute `name` with one spelling (`part`) of each fragment, or nothing for none.
    void PutJoined(const std::string& name, const Html5Look& look, std::string_view separator,
                   std::string_view StyleFragment::*part) {
        // Checked before the name is put, so an element without fragments gets no empty attribute.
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
            // Grows by at least half of the size, which keeps many small appends from copying the
            // buffer each time. At a full size of 1000, a request for 10 more reserves 1500; a
            // request for 800 reserves 1800.
            out_.Reserve(std::max(out_.Size() + more, out_.Size() + out_.Size() / 2));
        }
    }

    void Put(std::string_view text) {
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (text.empty()) {
            return;
        }
        // Has to come before Data() is read, since growing may move the buffer. The size is raised
        // only after the bytes are in place.
        Reserve(text.size());
        std::memcpy(out_.Data() + out_.Size(), text.data(), text.size());
        out_.SetSize(out_.Size() + text.size());
    }

    void PutNumber(int value) {
        // Sixteen characters hold any 32-bit int, whose longest form is 11 with the sign. to_chars
        // writes no terminator, so the length comes from the end pointer it returns.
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
    // Both are made from the document once per table, so the rows only read them.
    Html5TableLook look_;
    Html5Layout layout_;
    std::vector<int> groupLast_;
    RowGroups groups_{};
    // Kept apart from ids_, because an empty ids_ can also mean that the decision was made and
    // went against ids.
    bool headersDecided_ = false;
    // Where the cells carry ids and headers.
    std::optional<Html5HeaderIds> ids_;
};

} // namespace

void AppendHtml5Table(const TableDocument& doc, bool lowerCaseTags, Html5StyleMode style,
                      Html5HeadersMode headers, MarkupBuffer& out) {
    // The writer lives only for this call, and what the buffer already held stays in front of the
    // table.
    Html5Writer(doc, lowerCaseTags, style, headers, out).Table();
}

} // namespace cq
