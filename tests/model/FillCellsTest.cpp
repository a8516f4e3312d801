/*
 * Exercises filling a selection from its first row or column, and cutting out or clearing a range
 * of cells. A fill has two stages: PlanFill returns either a plan or a refusal without touching
 * the table, and ApplyFill carries the plan out. The range tests cover the checks such operations
 * rest on, which are whether a range cuts a block and whether its cells are fresh.
 */
#include "model/FillCells.h"
#include "TableFixture.h"
#include "model/CellRange.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

TEST(FillCells, CopiesTheFirstRowOrColumnOrTheOneBeforeASingleOne) {
    struct Case {
        const char* what;
        GridRect selection;
        FillDirection direction;
        // Expected cells row by row. A block's first cell shows its text and its size in columns x
        // rows; a covered cell shows ^ and the column and row of that first cell. In the second
        // row of the first case the text is the copied 11, yet the mark reads ^12, because the
        // copied block starts at column 1, row 2.
        std::string picture;
    };
    // 3 x 3 cells, a block over 1,1 - 2,1 and one over 1,2 - 1,3.
    const Case cases[] = {
        {"down: the first row with its block into the rows below, over the block there",
         GridRect{1, 1, 3, 3}, FillDirection::down,
         "11[2x1] ^11 31\n"
         "11[2x1] ^12 31\n"
         "11[2x1] ^13 31\n"},
        {"down over one row: the row above", GridRect{3, 3, 3, 3}, FillDirection::down,
         "11[2x1] ^11 31\n"
         "12[1x2] 22 32\n"
         "^12 23 32\n"},
        {"right: the first column with its block into the columns right of it",
         GridRect{1, 2, 3, 3}, FillDirection::right,
         "11[2x1] ^11 31\n"
         "12[1x2] 12[1x2] 12[1x2]\n"
         "^12 ^22 ^32\n"},
        {"right over one column: the column left of it", GridRect{2, 2, 2, 3}, FillDirection::right,
         "11[2x1] ^11 31\n"
         "12[1x2] 12[1x2] 32\n"
         "^12 ^22 33\n"},
    };
    // Each case gets a new table, since ApplyFill changes it. The plan is asked about changes
    // before and after it is applied: the second time the cells already hold what it would copy.
    for (const Case& c : cases) {
        TableDocument doc = MakeTable(3, 3, {GridRect{1, 1, 2, 1}, GridRect{1, 2, 1, 3}});
        const auto planned = PlanFill(doc, c.selection, c.direction);
        ASSERT_TRUE(std::holds_alternative<FillPlan>(planned)) << c.what;
        EXPECT_TRUE(FillChanges(doc, std::get<FillPlan>(planned))) << c.what;
        ApplyFill(doc, std::get<FillPlan>(planned));
        EXPECT_EQ(Picture(doc), c.picture) << c.what;
        EXPECT_EQ(CheckModelInvariant(doc), "") << c.what;
        EXPECT_FALSE(FillChanges(doc, std::get<FillPlan>(planned))) << c.what << ", again";
    }
}

TEST(FillCells, RefusesWhatWouldCutABlockAndAFillWithNothingToCopy) {
    const TableDocument doc = MakeTable(3, 3, {GridRect{1, 1, 1, 2}, GridRect{2, 3, 3, 3}});
    const struct {
        GridRect selection;
        FillDirection direction;
        // Refusals are compared by value, so the block named must be the whole one. The selection
        // 2,1 - 2,3 touches only its left cell, yet 2,3 - 3,3 is expected. The last two cases have
        // nothing before the first row and nothing left of the first column.
        FillRefusal refusal;
    } cases[] = {
        // The first row holds the top of a taller block.
        {GridRect{1, 1, 2, 3}, FillDirection::down, BlockCut{GridRect{1, 1, 1, 2}}},
        // The cells filled hold part of a block.
        {GridRect{2, 1, 2, 3}, FillDirection::down, BlockCut{GridRect{2, 3, 3, 3}}},
        {GridRect{2, 3, 2, 3}, FillDirection::right, BlockCut{GridRect{2, 3, 3, 3}}},
        {GridRect{2, 1, 3, 1}, FillDirection::down, NothingToFill{}},
        {GridRect{1, 3, 1, 3}, FillDirection::right, NothingToFill{}},
    };
    for (const auto& c : cases) {
        const auto planned = PlanFill(doc, c.selection, c.direction);
        ASSERT_TRUE(std::holds_alternative<FillRefusal>(planned));
        EXPECT_EQ(std::get<FillRefusal>(planned), c.refusal);
    }
}

// Row 3 starts with a vertical alignment that row 1 lacks. It must be gone afterwards, so the fill
// replaces the record and does not merge the two.
TEST(FillCells, TakesTheWholeRecordWithTheText) {
    TableDocument doc = MakeTable(1, 3);
    doc.grid.Record(1, 1).header = true;
    doc.grid.Record(1, 1).align = 2;
    doc.grid.Record(1, 3).valign = 3;
    ApplyFill(doc, std::get<FillPlan>(PlanFill(doc, GridRect{1, 1, 1, 3}, FillDirection::down)));
    for (int r = 2; r <= 3; ++r) {
        EXPECT_EQ(doc.grid.Record(1, r), doc.grid.Record(1, 1));
        EXPECT_EQ(doc.grid.Text(1, r), "11");
    }
}

TEST(CellRange, ARangeIsATableOfItsOwn) {
    TableDocument doc = MakeTable(4, 5, {GridRect{2, 2, 3, 3}, GridRect{1, 5, 4, 5}});
    doc.headerRows = 2;
    doc.footerRows = 1;
    doc.caption = "表";
    doc.border = 1;
    doc.columnAlignments = {0, 1, 2, 3, 4};
    doc.rowAlignments = {0, 5, 6, 7, 8, 9};
    // Both blocks stick out of this range on the right, and the upper one is the one named. The
    // last of these ranges reaches far past the 4 x 5 table and is still answered.
    EXPECT_EQ(BlockCutByRange(doc.grid, GridRect{1, 1, 2, 5}), (GridRect{2, 2, 3, 3}));
    EXPECT_EQ(BlockCutByRange(doc.grid, GridRect{2, 2, 4, 4}), std::nullopt);
    EXPECT_EQ(BlockCutByRange(doc.grid, GridRect{2, 4, 9, 9}), (GridRect{1, 5, 4, 5}));

    // The block from 2,2 lies wholly inside and moves to 1,1, so its covered cells must point to
    // the new place.
    const TableDocument range = RangeTable(doc, GridRect{2, 2, 4, 4});
    EXPECT_EQ(Picture(range), "22[2x2] ^11 42\n"
                              "^11 ^11 43\n"
                              "24 34 44\n");
    EXPECT_EQ(range.columnAlignments, (std::vector<std::int32_t>{0, 2, 3, 4}));
    EXPECT_EQ(range.rowAlignments, (std::vector<std::int32_t>{0, 6, 7, 8}));
    // Of the header rows 1 and 2 only row 2 is in the range, and the footer row 5 is not. The
    // range of rows 4 to 5 below has it the other way round.
    EXPECT_EQ(range.headerRows, 1);
    EXPECT_EQ(range.footerRows, 0);
    EXPECT_EQ(range.caption, "");
    EXPECT_EQ(range.border, 1);
    EXPECT_EQ(CheckModelInvariant(range), "");
    const TableDocument foot = RangeTable(doc, GridRect{1, 4, 4, 5});
    EXPECT_EQ(foot.headerRows, 0);
    EXPECT_EQ(foot.footerRows, 1);
}

TEST(CellRange, FreshCellsLeaveNoBlockHeaderAlignmentOrText) {
    TableDocument doc = MakeTable(3, 2, {GridRect{1, 1, 2, 2}});
    // The header flag sits on a cell outside the two single-cell checks and matters for the last
    // one, which needs it cleared together with the block and the texts.
    doc.grid.Record(3, 1).header = true;
    EXPECT_FALSE(CellsAreFresh(doc.grid, GridRect{3, 2, 3, 2}));
    doc.grid.SetText(3, 2, "");
    EXPECT_TRUE(CellsAreFresh(doc.grid, GridRect{3, 2, 3, 2}));
    MakeCellsFresh(doc.grid, GridRect{1, 1, 3, 2});
    EXPECT_TRUE(CellsAreFresh(doc.grid, GridRect{1, 1, 3, 2}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

} // namespace
} // namespace cq
