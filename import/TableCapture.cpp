/*
 * Checks that the offsets of a captured table nest and follow each other as elements of a page do.
 * CaptureFits goes from the table to its direct children, the column elements, then the rows and
 * their cells, carrying along where the previous sibling ended, and refuses at the first offset or
 * count that does not fit. CaptureCountsInText tells from the charset's name what such offsets
 * count.
 */
#include "import/TableCapture.h"

#include "text/TextCodec.h"

#include <algorithm>

namespace cq {

namespace {

// Equal offsets are allowed: without an end tag contentEnd equals end, and an empty element has
// content equal to contentEnd.
bool InOrder(const CapturedElement& e) {
    return e.lead <= e.begin && e.begin <= e.content && e.content <= e.contentEnd &&
           e.contentEnd <= e.end;
}

// `inner` stands in `outer`'s content, after `after`.
bool Inside(const CapturedElement& inner, const CapturedElement& outer, std::uint32_t after) {
    return InOrder(inner) && inner.lead >= after && inner.lead >= outer.content &&
           inner.end <= outer.contentEnd;
}

} // namespace

bool CaptureCountsInText(std::string_view charset) {
    return UnicodeFormNamed(charset) != UnicodeForm::none ||
           AsciiLower(charset).find("2022") != std::string::npos;
}

bool CaptureFits(const TableCapture& capture, std::uint64_t size, int cols, int rows) {
    const CapturedElement& table = capture.table;
    if (!InOrder(table) || table.lead != 0 || table.begin != 0 || table.end != size ||
        capture.rows.size() != static_cast<std::size_t>(rows)) {
        return false;
    }
    // The children of the table, in the page's order, one after the other.
    std::vector<const CapturedElement*> children;
    if (capture.caption) {
        children.push_back(&*capture.caption);
        if (capture.captionTextEnd < capture.caption->content ||
            capture.captionTextEnd > capture.caption->contentEnd) {
            return false;
        }
    }
    for (const CapturedElement& group : capture.columnGroups) {
        children.push_back(&group);
    }
    for (const CapturedGroup& group : capture.groups) {
        children.push_back(&group.element);
    }
    // The capture keeps caption, column groups and row groups apart; sorting by position restores
    // the page's order, without which the walk below would refuse good captures.
    std::ranges::sort(children, {}, &CapturedElement::begin);
    std::uint32_t after = table.content;
    for (const CapturedElement* child : children) {
        if (!Inside(*child, table, after)) {
            return false;
        }
        after = child->end;
    }
    std::uint64_t described = 0;
    // The sum has 64 bits so that large spans cannot wrap round to cols. Spans 2 and 1 fit three
    // columns; 2, 1 and 0 are refused although the sum is right.
    for (const std::uint32_t span : capture.columnSpans) {
        described += span;
        if (span == 0) {
            return false;
        }
    }
    if (capture.columnSpans.size() != capture.columns.size() ||
        (!capture.columns.empty() && described != static_cast<std::uint64_t>(cols))) {
        return false;
    }
    if (capture.columnsAreGroups) {
        // The column groups were checked above as children of the table, so being equal to them is
        // enough.
        if (capture.columns != capture.columnGroups) {
            return false;
        }
    } else {
        // Makes front() below valid whenever there are columns; without columns the loop does not
        // run.
        if (!capture.columns.empty() && capture.columnGroups.size() != 1) {
            return false;
        }
        after = capture.columns.empty() ? 0 : capture.columnGroups.front().content;
        for (const CapturedElement& col : capture.columns) {
            if (!Inside(col, capture.columnGroups.front(), after)) {
                return false;
            }
            after = col.end;
        }
    }
    std::size_t nextCell = 0;
    std::uint32_t previousGroup = ~std::uint32_t{0};
    for (std::size_t r = 0; r < capture.rows.size(); ++r) {
        const CapturedRow& row = capture.rows[r];
        // nextCell never exceeds the number of cells, so the subtraction cannot wrap. Rows of 2
        // and 3 cells must have firstCell 0 and 2.
        if (row.group >= capture.groups.size() || row.firstCell != nextCell ||
            row.cellCount > capture.cells.size() - nextCell) {
            return false;
        }
        const CapturedElement& group = capture.groups[row.group].element;
        // Rows come in the table's order, where a foot that precedes the bodies in the page is
        // last. So the lower limit restarts at the group's content when the group changes.
        if (!Inside(row.element, group, row.group == previousGroup ? after : group.content)) {
            return false;
        }
        previousGroup = row.group;
        after = row.element.end;
        std::uint32_t cellAfter = row.element.content;
        for (std::uint32_t i = 0; i < row.cellCount; ++i) {
            const CapturedCell& cell = capture.cells[nextCell++];
            if (!Inside(cell.element, row.element, cellAfter) || cell.col < 1 || cell.col > cols ||
                cell.row != static_cast<int>(r) + 1) {
                return false;
            }
            cellAfter = cell.element.end;
        }
    }
    // Cells left over belong to no row, which makes the capture unfit.
    return nextCell == capture.cells.size();
}

} // namespace cq
