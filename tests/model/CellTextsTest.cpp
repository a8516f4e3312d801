#include "model/CellTexts.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using testing::MakeTable;

TEST(CellTexts, ClearingEmptiesPlainCellsAndOriginsOnly) {
    // Columns 2 and 3 of rows 1 and 2 are a block; the selection holds its origin, one covered
    // cell and a plain header cell, and reaches past the block's cells of column 3.
    TableDocument doc = MakeTable(3, 3, {GridRect{2, 1, 3, 2}});
    doc.grid.Record(1, 2).header = true;
    doc.grid.Record(1, 2).align = 2;
    doc.grid.SetText(2, 3, "");
    const TableDocument before = doc;

    EXPECT_EQ(ClearCellTexts(doc, GridRect{1, 1, 2, 3}), (GridRect{1, 1, 2, 3}));
    const char* const texts[3][3] = {{"", "", "[連結]"}, {"", "[連結]", "[連結]"}, {"", "", "33"}};
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(doc.grid.Text(c, r), texts[r - 1][c - 1]) << c << "," << r;
            EXPECT_EQ(doc.grid.Record(c, r), before.grid.Record(c, r)) << c << "," << r;
        }
    }
    EXPECT_EQ(CheckModelInvariant(doc), "");

    // Only covered and empty cells: nothing changes.
    EXPECT_EQ(ClearCellTexts(doc, GridRect{2, 2, 3, 3}), (GridRect{3, 3, 3, 3}));
    EXPECT_FALSE(ClearCellTexts(doc, GridRect{1, 1, 3, 3}));
}

} // namespace
} // namespace cq
