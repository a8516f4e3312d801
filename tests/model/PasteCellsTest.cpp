/*
 * Checks how a block of cells is pasted into a table: where it lands, how the table grows, what
 * happens to merged blocks and formats, and when the paste is refused. Letters builds the cells to
 * paste, and Paste runs the two stages, PlanPaste and then ApplyPaste, handing back the plan so
 * that a test can look at its target or its refusal. The results are compared as pictures, in
 * which a[1x2] is a block's origin with columns before rows, and ^22 a cell covered by the origin
 * at column 2, row 2.
 */
#include "model/PasteCells.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

// Pasted cells lettered row by row: "a b" / "c d" for two by two.
PastedCells Letters(int cols, int rows, bool textsOnly) {
    PastedCells pasted;
    // One more each way, because row and column 0 are not data and the cells start at 1, 1.
    pasted.cells.Reset(cols + 1, rows + 1);
    pasted.textsOnly = textsOnly;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // For two columns, column 1 of row 2 gives 'a' + 2 + 1 - 1 = 'c'.
            pasted.cells.SetText(c, r,
                                 std::string(1, static_cast<char>('a' + (r - 1) * cols + c - 1)));
        }
    }
    return pasted;
}

// Applies the plan only if there is one, with the same cells it was made for. A refusal comes back
// without the table having been touched.
std::variant<PastePlan, PasteRefusal> Paste(TableDocument& doc, int col, int row,
                                            const PastedCells& pasted) {
    auto plan = PlanPaste(doc, col, row, pasted);
    if (const auto* p = std::get_if<PastePlan>(&plan)) {
        ApplyPaste(doc, *p, pasted);
        EXPECT_EQ(CheckModelInvariant(doc), "");
    }
    return plan;
}

TEST(PasteCells, WritesFromTheCellAndGrowsTheTableAtItsEnd) {
    TableDocument doc = MakeTable(3, 2);
    const auto plan = Paste(doc, 3, 2, Letters(2, 2, true));
    ASSERT_TRUE(std::holds_alternative<PastePlan>(plan));
    EXPECT_EQ(std::get<PastePlan>(plan).target, (GridRect{3, 2, 4, 3}));
    EXPECT_EQ(Picture(doc), "11 21 31 \n"
                            "12 22 a b\n"
                            "  c d\n");
    // The 2 by 2 cells from column 3, row 2 need 4 columns and 3 rows; each list has one entry
    // more for the fixed line.
    EXPECT_EQ(doc.columnAlignments.size(), 5u);
    EXPECT_EQ(doc.rowAlignments.size(), 4u);
}

TEST(PasteCells, PlainTextKeepsTheCellsFormatAndUnjoinsBlocksItFills) {
    TableDocument doc = MakeTable(3, 3, {GridRect{1, 1, 2, 2}});
    doc.grid.Record(1, 1).header = true;
    doc.grid.Record(2, 2).align = 3;
    Paste(doc, 1, 1, Letters(2, 2, true));
    EXPECT_EQ(Picture(doc), "a b 31\nc d 32\n13 23 33\n");
    EXPECT_TRUE(doc.grid.Record(1, 1).header);
    EXPECT_EQ(doc.grid.Record(2, 2).align, 3);
}

TEST(PasteCells, HtmlCellsBringTheirBlocksAndFormat) {
    TableDocument doc = MakeTable(3, 3, {GridRect{2, 2, 3, 3}});
    PastedCells pasted = Letters(2, 2, false);
    // The last two numbers are the span, rows first, so 2, 1 is drawn as [1x2]. The record below
    // is the covered cell; its letter c gives way to the table's covered text.
    pasted.cells.Record(1, 1) = {MergeRole::origin, true, 2, 0, 2, 1};
    pasted.cells.Record(1, 2) = {MergeRole::covered, false, 0, 0, 1, 1};
    Paste(doc, 2, 2, pasted);
    EXPECT_EQ(Picture(doc), "11 21 31\n12 a[1x2] b\n13 ^22 d\n");
    EXPECT_TRUE(doc.grid.Record(2, 2).header);
    EXPECT_EQ(doc.grid.Text(2, 3), doc.coveredCellText);
}

TEST(PasteCells, OneCellOntoABlocksOriginGoesIntoTheBlock) {
    for (const bool textsOnly : {true, false}) {
        TableDocument doc = MakeTable(3, 3, {GridRect{2, 2, 3, 3}});
        doc.grid.Record(2, 2).align = 3;
        PastedCells pasted = Letters(1, 1, textsOnly);
        pasted.cells.Record(1, 1).header = true;
        const auto plan = Paste(doc, 2, 2, pasted);
        ASSERT_TRUE(std::holds_alternative<PastePlan>(plan));
        // The target widens from the one cell to the whole block, so the block is neither cut nor
        // unjoined.
        EXPECT_EQ(std::get<PastePlan>(plan).target, (GridRect{2, 2, 3, 3}));
        EXPECT_EQ(Picture(doc), "11 21 31\n12 a[2x2] ^22\n13 ^22 ^22\n");
        // Plain text brings no format; a cell from HTML brings its own.
        EXPECT_EQ(doc.grid.Record(2, 2).header, !textsOnly);
        EXPECT_EQ(doc.grid.Record(2, 2).align, textsOnly ? 3 : 0);
    }
}

TEST(PasteCells, RefusesToCutABlockOrToOutgrowTheLimits) {
    // The block takes columns 2 and 3, rows 2 to 4. The first paste reaches just its corner 2, 2,
    // the second its column 2 in rows 3 and 4. The limits are passed by one: column 200 plus a
    // second is 201.
    const struct {
        const char* what;
        int col, row, cols, rows;
        PasteRefusal refusal;
    } cases[] = {
        {"covers the block's top-left only", 1, 1, 2, 2, BlockCut{GridRect{2, 2, 3, 4}}},
        {"covers its lower part", 2, 3, 1, 2, BlockCut{GridRect{2, 2, 3, 4}}},
        {"past 200 columns", 200, 1, 2, 1, TableLimit::dataColumns},
        {"past 1000 rows", 1, 1000, 1, 2, TableLimit::dataRows},
    };
    for (const auto& c : cases) {
        TableDocument doc = MakeTable(4, 4, {GridRect{2, 2, 3, 4}});
        const std::string before = Picture(doc);
        const auto plan = Paste(doc, c.col, c.row, Letters(c.cols, c.rows, true));
        ASSERT_TRUE(std::holds_alternative<PasteRefusal>(plan)) << c.what;
        EXPECT_EQ(std::get<PasteRefusal>(plan), c.refusal) << c.what;
        EXPECT_EQ(Picture(doc), before) << c.what;
    }
    TableDocument doc = MakeTable(4, 4, {GridRect{2, 2, 3, 4}});
    EXPECT_TRUE(std::holds_alternative<PastePlan>(Paste(doc, 2, 2, Letters(2, 3, true))))
        << "a block wholly inside is no cut";
    EXPECT_TRUE(std::holds_alternative<PastePlan>(Paste(doc, 200, 1000, Letters(1, 1, true))))
        << "the largest table is reached, not passed";
}

} // namespace
} // namespace cq
