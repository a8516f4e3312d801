#include "model/BrowserAlignment.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(BrowserAlignment, CellThenRowThenTheDefaultOfItsKind) {
    struct Case {
        const char* what;
        bool header;
        AlignPair cell, row;
        AlignPair shown;
    };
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
        TableDocument doc = testing::MakeTable(3, 3);
        CellRecord& a = doc.grid.Record(2, 2);
        a.header = c.header;
        a.align = c.cell.h;
        a.valign = c.cell.v;
        doc.rowAlignments[2] = PackAlignPair(c.row.h, c.row.v);
        doc.columnAlignments[2] = PackAlignPair(4, 4); // never shown
        EXPECT_EQ(BrowserAlignment(doc, 2, 2), c.shown) << c.what;
    }
}

} // namespace
} // namespace cq
