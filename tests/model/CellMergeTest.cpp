/*
 * Checks how blocks of joined cells are made, found, undone and clicked on, using small tables
 * from MakeTable. A GridRect gives left, top, right and bottom, counted from 1 and inclusive. In a
 * block the top-left cell is the origin and carries the span, and the other cells are covered.
 * Picture writes a table as text, with an origin as 21[3x2], a cell it covers as ^21 and an
 * emptied cell as nothing, so one comparison shows both texts and structure.
 */
#include "model/CellMerge.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

// A 5 x 5 table with one block over columns 2 to 3 and rows 2 to 4.
TableDocument TableWithBlock() {
    return MakeTable(5, 5, {GridRect{2, 2, 3, 4}});
}

TEST(CellMerge, CellMenuEnabling) {
    struct Case {
        const char* what;
        GridRect selection;
        bool join, unjoin;
    };
    // Joining needs at least two cells, all of them plain. Unjoining depends on the top-left cell
    // alone: it must be an origin, and the selection may reach past the block, as {2, 2, 5, 5}
    // does.
    const Case cases[] = {
        {"one plain cell", {1, 1, 1, 1}, false, false},
        {"one origin", {2, 2, 2, 2}, false, true},
        {"one covered cell", {3, 3, 3, 3}, false, false},
        {"two plain cells in a row", {4, 1, 5, 1}, true, false},
        {"a row of three plain cells", {1, 5, 3, 5}, true, false},
        {"three rows and two columns of plain cells", {4, 1, 5, 3}, true, false},
        {"plain top-left, a covered cell inside", {1, 3, 2, 5}, false, false},
        {"plain top-left, the origin inside", {1, 1, 2, 2}, false, false},
        {"exactly the block", {2, 2, 3, 4}, false, true},
        {"origin top-left, reaching beyond the block", {2, 2, 5, 5}, false, true},
        {"covered top-left", {3, 2, 4, 4}, false, false},
        {"covered top-left, the rest plain", {3, 4, 5, 5}, false, false},
    };
    const TableDocument doc = TableWithBlock();
    for (const Case& c : cases) {
        EXPECT_EQ(CanJoin(doc, c.selection), c.join) << c.what;
        EXPECT_EQ(CanUnjoin(doc, c.selection), c.unjoin) << c.what;
    }
}

TEST(CellMerge, BlocksMeetingAnArea) {
    // Blocks over columns 2 to 3 and rows 2 to 4, over 5 to 6 and 1 to 2, and an origin of one
    // cell at 1,6.
    TableDocument doc = MakeTable(6, 6, {GridRect{2, 2, 3, 4}, GridRect{5, 1, 6, 2}});
    // JoinCells refuses a single cell, so this origin is written straight into its record.
    doc.grid.Record(1, 6) = CellRecord{.merge = MergeRole::origin, .span = {1, 1}};
    const GridRect a{2, 2, 3, 4}, b{5, 1, 6, 2}, single{1, 6, 1, 6};
    struct Case {
        const char* what;
        GridRect area;
        std::vector<GridRect> blocks;
    };
    // A block counts as soon as one of its cells is in the area, even if its origin is not. {3, 2,
    // 5, 2} takes in cells 3,2 and 5,2, which belong to the blocks with origins at 2,2 and 5,1.
    const Case cases[] = {
        {"no block", {4, 3, 6, 5}, {}},
        {"a covered cell inside its block", {3, 3, 3, 3}, {a}},
        {"the origin alone", {2, 2, 2, 2}, {a}},
        {"reaching in from above and the left", {3, 3, 5, 5}, {a}},
        {"across two blocks from between them", {3, 2, 5, 2}, {a, b}},
        {"the whole table", {1, 1, 6, 6}, {a, b, single}},
    };
    // The order of the blocks found is left open, so both lists are sorted before comparing.
    // Blocks do not overlap, so no two share a corner and the sorted order is unique.
    const auto byCorner = [](const GridRect& x, const GridRect& y) {
        return std::pair{x.top, x.left} < std::pair{y.top, y.left};
    };
    for (const Case& c : cases) {
        std::vector<GridRect> found = BlocksMeeting(doc.grid, c.area);
        std::sort(found.begin(), found.end(), byCorner);
        std::vector<GridRect> expected = c.blocks;
        std::sort(expected.begin(), expected.end(), byCorner);
        EXPECT_EQ(found, expected) << c.what;
    }
}

TEST(CellMerge, JoinMakesTheTopLeftTheOriginAndCoversTheRest) {
    TableDocument doc = MakeTable(4, 3);
    doc.grid.Record(2, 1).header = true;
    doc.grid.Record(3, 2).align = 3;
    ASSERT_TRUE(CanJoin(doc, GridRect{2, 1, 4, 2}));
    EXPECT_TRUE(JoinCells(doc, GridRect{2, 1, 4, 2}));
    // Columns 2 to 4 and rows 1 to 2 make a block of 3 by 2: one origin at 2,1 and five covered
    // cells, whose texts are checked next.
    EXPECT_EQ(Picture(doc), "11 21[3x2] ^21 ^21\n"
                            "12 ^21 ^21 ^21\n"
                            "13 23 33 43\n");
    for (auto [c, r] : {std::pair{3, 1}, {4, 1}, {2, 2}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(doc.grid.Text(c, r), "[連結]") << c << "," << r;
    }
    // Header flags and alignments stay where they were.
    EXPECT_TRUE(doc.grid.Record(2, 1).header);
    // This cell is now covered and still keeps its alignment; joining replaces its text only.
    EXPECT_EQ(doc.grid.Record(3, 2).align, 3);
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(CellMerge, JoinUsesTheCurrentConnectionTextAndRefusesWhatItCannotJoin) {
    TableDocument doc = MakeTable(3, 3);
    // The text is taken from the document at the time of joining, so it has to be set first.
    doc.coveredCellText = "<j>";
    JoinCells(doc, GridRect{2, 2, 2, 3});
    EXPECT_EQ(doc.grid.Text(2, 3), "<j>");

    const std::string before = Picture(doc);
    // In turn: a single cell, a covered top-left cell, a plain one with the origin in the
    // selection, and a plain one with the whole block in it. None has an origin at its top left,
    // so unjoining is refused as well.
    for (const GridRect sel :
         {GridRect{1, 1, 1, 1}, GridRect{2, 3, 3, 3}, GridRect{1, 1, 2, 2}, GridRect{1, 2, 3, 3}}) {
        EXPECT_FALSE(JoinCells(doc, sel));
        EXPECT_FALSE(UnjoinCells(doc, sel)) << "top-left " << sel.left << "," << sel.top;
    }
    EXPECT_EQ(Picture(doc), before);
}

TEST(CellMerge, JoinAndUnjoinTexts) {
    TableDocument doc = MakeTable(2, 1);
    doc.grid.SetText(1, 1, "A");
    doc.grid.SetText(2, 1, "B");
    JoinCells(doc, GridRect{1, 1, 2, 1});
    EXPECT_EQ(doc.grid.Text(1, 1), "A");
    EXPECT_EQ(doc.grid.Text(2, 1), "[連結]");

    // The result names the block that was undone and the new selection, which shrinks to the
    // former origin.
    const auto unjoined = UnjoinCells(doc, GridRect{1, 1, 2, 1});
    ASSERT_TRUE(unjoined);
    EXPECT_EQ(unjoined->block, (GridRect{1, 1, 2, 1}));
    EXPECT_EQ(unjoined->selection, (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(doc.grid.Text(1, 1), "A");
    // The "B" does not come back: joining overwrote it with the connection text, and unjoining
    // leaves the cell empty.
    EXPECT_EQ(doc.grid.Text(2, 1), "");
    for (int c : {1, 2}) {
        const CellRecord& a = doc.grid.Record(c, 1);
        EXPECT_EQ(a.merge, MergeRole::plain);
        // The spans keep what the block left in them.
        EXPECT_EQ(a.span.cols, c == 1 ? 2 : 1);
        EXPECT_EQ(a.span.rows, 1);
    }
}

TEST(CellMerge, UnjoinTakesOnlyTheBlockAtTheTopLeft) {
    TableDocument doc = MakeTable(4, 3, {GridRect{1, 1, 2, 2}, GridRect{3, 2, 4, 3}});
    // The selection holds both blocks, but only the one starting at its top-left cell is undone.
    // The block at 3,2 stays as it was.
    const auto unjoined = UnjoinCells(doc, GridRect{1, 1, 4, 3});
    ASSERT_TRUE(unjoined);
    EXPECT_EQ(unjoined->selection, (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(Picture(doc), "11  31 41\n"
                            "  32[2x2] ^32\n"
                            "13 23 ^32 ^32\n");
}

TEST(CellMerge, UnjoinAll) {
    TableDocument doc = MakeTable(5, 4, {GridRect{2, 1, 3, 2}, GridRect{4, 3, 4, 4}});
    doc.grid.Record(3, 2).header = true;
    const auto changed = UnjoinAllCells(doc);
    ASSERT_TRUE(changed);
    // The result is the smallest rectangle around all the undone blocks: columns 2 to 3 of rows 1
    // to 2 and column 4 of rows 3 to 4 give {2, 1, 4, 4}. It also takes in cells that did not
    // change, such as 4,1.
    EXPECT_EQ(*changed, (GridRect{2, 1, 4, 4}));
    // The former origins keep their texts 21 and 43, and the cells they covered are left empty.
    EXPECT_EQ(Picture(doc), "11 21  41 51\n"
                            "12   42 52\n"
                            "13 23 33 43 53\n"
                            "14 24 34  54\n");
    EXPECT_TRUE(doc.grid.Record(3, 2).header);
    EXPECT_EQ(CheckModelInvariant(doc), "");

    // A table without blocks is left as it is.
    const std::string before = Picture(doc);
    EXPECT_FALSE(UnjoinAllCells(doc));
    EXPECT_EQ(Picture(doc), before);
}

TEST(CellMerge, ClickOnTheGrid) {
    struct Case {
        const char* what;
        GridRect selection;
        bool editing;
        // Holds the covered cell's column and row, then those of its origin; it is given only
        // while editing.
        std::optional<JoinedCell> joined;
        // The selection to change to; empty means that the click leaves the selection alone.
        std::optional<GridRect> selects;
    };
    // Only a covered top-left cell has an effect. With editing off the selection becomes the whole
    // block; with editing on it becomes the origin alone, and the covered cell is reported with
    // it.
    const Case cases[] = {
        {"covered, editing off", {3, 3, 3, 3}, false, std::nullopt, GridRect{2, 2, 3, 4}},
        {"covered below the origin, editing off",
         {2, 4, 2, 4},
         false,
         std::nullopt,
         GridRect{2, 2, 3, 4}},
        {"covered, editing on", {3, 2, 3, 2}, true, JoinedCell{3, 2, 2, 2}, GridRect{2, 2, 2, 2}},
        {"covered top-left of a wider selection",
         {3, 4, 5, 5},
         true,
         JoinedCell{3, 4, 2, 2},
         GridRect{2, 2, 2, 2}},
        {"origin, editing off", {2, 2, 2, 2}, false, std::nullopt, std::nullopt},
        {"origin, editing on", {2, 2, 2, 2}, true, std::nullopt, std::nullopt},
        {"plain, editing on", {5, 5, 5, 5}, true, std::nullopt, std::nullopt},
        {"plain top-left, block inside", {1, 1, 3, 3}, false, std::nullopt, std::nullopt},
    };
    const TableDocument doc = TableWithBlock();
    for (const Case& c : cases) {
        const GridClick click = ClickOnGrid(doc, c.selection, c.editing);
        EXPECT_EQ(click.joined, c.joined) << c.what;
        EXPECT_EQ(click.selection, c.selects) << c.what;
    }
    // Drawn as one cell, a block whose cells the click selected is a click on its origin.
    EXPECT_EQ(ClickOnDrawnBlocks(doc, GridRect{2, 2, 3, 4}, false).selection,
              (GridRect{2, 2, 2, 2}));
    // None of these cases selects exactly the whole block, so both functions must give the same
    // answer for all of them.
    for (const Case& c : cases) {
        const GridClick click = ClickOnDrawnBlocks(doc, c.selection, c.editing);
        EXPECT_EQ(click.joined, c.joined) << "drawn, " << c.what;
        EXPECT_EQ(click.selection, c.selects) << "drawn, " << c.what;
    }
    // Numbers past one digit are written in full.
    TableDocument wide = MakeTable(12, 11, {GridRect{9, 10, 12, 11}});
    EXPECT_EQ(ClickOnGrid(wide, GridRect{12, 11, 12, 11}, true).joined,
              (JoinedCell{12, 11, 9, 10}));
}

} // namespace
} // namespace cq
