/*
 * Checks which alignment is shown for a cell when the cell, its row, its column and the defaults
 * compete. Each case builds a table through Aligned and asks for cell (2, 2). Without the last
 * argument the column is left out; with true it is ranked too. The horizontal and vertical codes
 * are settled separately.
 */
#include "model/BrowserAlignment.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

// A 3 x 3 table whose cell (2, 2), its row and its column have these codes.
TableDocument Aligned(bool header, AlignPair cell, AlignPair row, AlignPair column) {
    TableDocument doc = testing::MakeTable(3, 3);
    CellRecord& a = doc.grid.Record(2, 2);
    a.header = header;
    a.align = cell.h;
    a.valign = cell.v;
    // A row or column keeps both codes packed in one value, while a cell has a field for each.
    doc.rowAlignments[2] = PackAlignPair(row.h, row.v);
    doc.columnAlignments[2] = PackAlignPair(column.h, column.v);
    return doc;
}

TEST(BrowserAlignment, CellThenRowThenTheDefaultOfItsKind) {
    struct Case {
        const char* what;
        bool header;
        AlignPair cell, row;
        AlignPair shown;
    };
    // In the last case 5 and 9 both count as none, so the header default 2 applies horizontally;
    // vertically 200 is passed over and the row's 3 is used.
    const Case cases[] = {
        {"data cell, nothing given", false, {0, 0}, {0, 0}, {1, 2}},
        {"header cell, nothing given", true, {0, 0}, {0, 0}, {2, 2}},
        {"the row's alignment", false, {0, 0}, {3, 3}, {3, 3}},
        {"a header cell takes the row's over centring", true, {0, 0}, {1, 1}, {1, 1}},
        {"the cell's own over the row's", true, {4, 4}, {3, 1}, {4, 4}},
        {"each direction on its own", false, {3, 0}, {0, 1}, {3, 1}},
        {"codes that write nothing count as none", true, {5, 200}, {9, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        // The column has codes in every case, so letting it in would turn the first result from
        // {1, 2} into {4, 4}.
        const TableDocument doc = Aligned(c.header, c.cell, c.row, {4, 4});
        EXPECT_EQ(BrowserAlignment(doc, 2, 2), c.shown) << c.what << " (the column never shown)";
    }
}

// In the HTML5 form the column's alignment takes part as HTML 4.01 ranks it: horizontally over
// the row's, vertically under it.
TEST(BrowserAlignment, ColumnsWhereTheyApply) {
    struct Case {
        const char* what;
        bool header;
        AlignPair cell, row, column;
        AlignPair shown;
    };
    // In the second case the column's 3 beats the row's 2 horizontally, but the row's 1 beats the
    // column's 3 vertically, giving {3, 1}.
    const Case cases[] = {
        {"the column's over the defaults", true, {0, 0}, {0, 0}, {1, 3}, {1, 3}},
        {"horizontally the column over the row", false, {0, 0}, {2, 1}, {3, 3}, {3, 1}},
        {"the cell's own over the column", false, {4, 4}, {0, 0}, {3, 3}, {4, 4}},
        {"codes that write nothing count as none", true, {0, 0}, {0, 0}, {5, 9}, {2, 2}},
    };
    for (const Case& c : cases) {
        const TableDocument doc = Aligned(c.header, c.cell, c.row, c.column);
        EXPECT_EQ(BrowserAlignment(doc, 2, 2, true), c.shown) << c.what;
    }
}

} // namespace
} // namespace cq
