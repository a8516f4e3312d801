#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cq {

// Where one element of a table stands in its page, in bytes counted from the table's first
// byte: what stands before it since the element before it ended (its lead: blanks, line ends,
// comments), its start tag, its content and its end tag. An element without an end tag ends
// where its content ends; a row group without a start tag (one the parser made for rows standing
// in the table itself) begins where its first row's lead begins.
struct CapturedElement {
    std::uint32_t lead = 0;
    std::uint32_t begin = 0;
    std::uint32_t content = 0;    // after its start tag
    std::uint32_t contentEnd = 0; // its end tag, or where it ends without one
    std::uint32_t end = 0;        // after its end tag

    bool operator==(const CapturedElement&) const = default;
};

// A cell and the grid slot it was read into (the origin of its block).
struct CapturedCell {
    CapturedElement element;
    std::int32_t col = 0;
    std::int32_t row = 0;

    bool operator==(const CapturedCell&) const = default;
};

// A row, its cells (`cellCount` of the capture's cells from `firstCell`, in the page's order)
// and the row group it stands in (an index of the capture's groups).
struct CapturedRow {
    CapturedElement element;
    std::uint32_t firstCell = 0;
    std::uint32_t cellCount = 0;
    std::uint32_t group = 0;

    bool operator==(const CapturedRow&) const = default;
};

// What a row group gives the table: its head rows (the first thead), its foot rows (the first
// tfoot), or body rows.
enum class CapturedGroupKind : std::uint8_t { head, body, foot };

struct CapturedGroup {
    CapturedElement element;
    CapturedGroupKind kind = CapturedGroupKind::body;
    bool operator==(const CapturedGroup&) const = default;
};

// Where the parts of a table read from a page stand in the page's bytes, so that the table can
// go back with the bytes of every part it still holds as it was read.
struct TableCapture {
    CapturedElement table; // its lead is empty
    // The caption, and the end of the part of its content that gave the caption's text (before
    // the summary the HTML5 form writes at its end).
    std::optional<CapturedElement> caption;
    std::uint32_t captionTextEnd = 0;
    // The column groups; and the elements that describe the data columns one after the other,
    // when the page describes them by one level of elements: the col elements of its single
    // column group, or the column groups themselves when none holds a col element
    // (`columnsAreGroups`), each describing `columnSpans` columns, together every data column;
    // otherwise none.
    std::vector<CapturedElement> columnGroups;
    std::vector<CapturedElement> columns;
    std::vector<std::uint32_t> columnSpans;
    bool columnsAreGroups = false;
    // The row groups in the page's order; the rows in the table's order (head, bodies, foot),
    // one per data row; their cells row by row.
    std::vector<CapturedGroup> groups;
    std::vector<CapturedRow> rows;
    std::vector<CapturedCell> cells;
    // Whether the table's border, frame and rules were read from the HTML5 form's CSS, and its
    // summary from the end of its caption.
    bool borderFromCss = false;
    bool summaryInCaption = false;

    bool operator==(const TableCapture&) const = default;
};

// Whether the capture of a table of a page in `charset` counts in the table's text (in UTF-8)
// rather than its bytes: UTF-16 and UTF-32, whose bytes are that text in their form, and the
// ISO-2022 charsets, whose escapes shift into character sets that take '<' and '>' too.
bool CaptureCountsInText(std::string_view charset);

// Calls `visit` on every element of the capture (a CapturedElement, const or not as the capture
// is), in a fixed order.
template <typename Capture, typename Visit> void ForEachElement(Capture& capture, Visit visit) {
    visit(capture.table);
    if (capture.caption) {
        visit(*capture.caption);
    }
    for (auto& group : capture.columnGroups) {
        visit(group);
    }
    for (auto& column : capture.columns) {
        visit(column);
    }
    for (auto& group : capture.groups) {
        visit(group.element);
    }
    for (auto& row : capture.rows) {
        visit(row.element);
    }
    for (auto& cell : capture.cells) {
        visit(cell.element);
    }
}

// Whether every element of `capture` stands inside the one that holds it, after the one before
// it, within a table of `size` bytes, and its cells and rows name slots of a table of `cols`
// data columns and `rows` data rows, one row each: what the put-back relies on.
bool CaptureFits(const TableCapture& capture, std::uint64_t size, int cols, int rows);

} // namespace cq
