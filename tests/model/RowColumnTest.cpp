#include "TableFixture.h"
#include "model/Alignment.h"
#include "model/RowColumnOperations.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

TEST(RowColumn, AppendGivesFreshCellsAndAnEntryOfZero) {
    TableDocument doc = MakeTable(3, 2);
    doc.FColAttrs[3] = PackAlign(2, 1);
    doc.FRowAttrs[2] = PackAlign(1, 3);
    doc.FHeaderLines = 1;

    EXPECT_EQ(AppendColumn(doc), 4);
    EXPECT_EQ(doc.SGTable.ColCount(), 5);
    EXPECT_EQ(doc.FColAttrs, (std::vector<std::int32_t>{0, 0, 0, PackAlign(2, 1), 0}));
    EXPECT_EQ(AppendRow(doc), 3);
    EXPECT_EQ(doc.SGTable.RowCount(), 4);
    EXPECT_EQ(doc.FRowAttrs, (std::vector<std::int32_t>{0, 0, PackAlign(1, 3), 0}));
    EXPECT_EQ(Picture(doc), "11 21 31 \n"
                            "12 22 32 \n"
                            "   \n");
    for (auto [c, r] : {std::pair{4, 1}, {4, 2}, {1, 3}, {4, 3}}) {
        EXPECT_EQ(doc.SGTable.Objects(c, r), TCellAttribute{}) << c << "," << r;
    }
    EXPECT_EQ(doc.FHeaderLines, 1);
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, AppendAfterDeleteComesBackFresh) {
    TableDocument doc = MakeTable(3, 3, {GridRect{2, 3, 3, 3}});
    for (int r = 1; r <= 3; ++r) {
        doc.SGTable.Objects(3, r).IsHeader = true;
        doc.SGTable.Objects(3, r).VAlign = 2;
    }
    doc.FColAttrs[3] = PackAlign(4, 4);
    ASSERT_TRUE(DeleteLastColumn(doc, GridRect{}));
    AppendColumn(doc);
    EXPECT_EQ(doc.FColAttrs[3], 0);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(doc.SGTable.Cells(3, r), "");
        EXPECT_EQ(doc.SGTable.Objects(3, r), TCellAttribute{}) << r;
    }

    doc.FRowAttrs[3] = PackAlign(1, 1);
    ASSERT_TRUE(DeleteLastRow(doc, GridRect{}));
    AppendRow(doc);
    EXPECT_EQ(doc.FRowAttrs[3], 0);
    EXPECT_EQ(Picture(doc), "11 21 \n"
                            "12 22 \n"
                            "  \n");
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, DeletingTheLastRowShrinksTheBlocksReachingIntoIt) {
    TableDocument doc = MakeTable(4, 4, {GridRect{2, 2, 3, 4}, GridRect{4, 3, 4, 4}});
    doc.FColAttrs = {0, 1, 2, 3, 4};
    doc.FRowAttrs = {0, 5, 6, 7, 8};
    const auto deleted = DeleteLastRow(doc, GridRect{1, 1, 1, 1});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->shrunk, (GridRect{2, 2, 4, 3}));
    EXPECT_EQ(Picture(doc), "11 21 31 41\n"
                            "12 22[2x2] ^22 42\n"
                            "13 ^22 ^22 43[1x1]\n");
    EXPECT_EQ(doc.FColAttrs, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(doc.FRowAttrs, (std::vector<std::int32_t>{0, 5, 6, 7}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, DeletingTheLastColumnLeavesAOneCellOrigin) {
    TableDocument doc = MakeTable(4, 3, {GridRect{3, 2, 4, 2}});
    doc.FRowAttrs = {0, 5, 6, 7};
    const auto deleted = DeleteLastColumn(doc, GridRect{2, 1, 4, 3});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->shrunk, (GridRect{3, 2, 3, 2}));
    EXPECT_EQ(deleted->selection, (GridRect{2, 1, 3, 3}));
    const TCellAttribute& origin = doc.SGTable.Objects(3, 2);
    EXPECT_EQ(origin.SpanKind, skOrigin);
    EXPECT_EQ(origin.ColSpan, 1);
    EXPECT_EQ(origin.RowSpan, 1);
    EXPECT_EQ(doc.FRowAttrs, (std::vector<std::int32_t>{0, 5, 6, 7}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, ABlockWhollyInTheLastRowGoesWithIt) {
    TableDocument doc = MakeTable(4, 3, {GridRect{1, 1, 2, 2}, GridRect{2, 3, 4, 3}});
    TableDocument before = doc;
    const auto deleted = DeleteLastRow(doc, GridRect{3, 3, 3, 3});
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(deleted->shrunk);
    EXPECT_EQ(deleted->selection, (GridRect{3, 2, 3, 2}));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(doc.SGTable.Objects(c, r), before.SGTable.Objects(c, r)) << c << "," << r;
        }
    }
    EXPECT_EQ(CheckModelInvariant(doc), "");

    // The same across: a block wholly in the last column.
    doc = MakeTable(3, 3, {GridRect{3, 1, 3, 3}});
    ASSERT_TRUE(DeleteLastColumn(doc, GridRect{}));
    EXPECT_EQ(Picture(doc), "11 21\n12 22\n13 23\n");
}

TEST(RowColumn, TheLastDataRowAndColumnStay) {
    TableDocument doc = MakeTable(1, 3);
    EXPECT_FALSE(CanDeleteLastColumn(doc));
    EXPECT_FALSE(DeleteLastColumn(doc, GridRect{}));
    EXPECT_TRUE(CanDeleteLastRow(doc));

    doc = MakeTable(3, 1);
    doc.FHeaderLines = 1;
    EXPECT_FALSE(DeleteLastRow(doc, GridRect{}));
    EXPECT_EQ(Picture(doc), "11 21 31\n");
    EXPECT_EQ(doc.FRowAttrs.size(), 2u);
    EXPECT_EQ(doc.FHeaderLines, 1);
}

TEST(RowColumn, RowDeleteKeepsHeaderAndFooterWithinTheRows) {
    struct Case {
        int rows, header, footer;
        int headerAfter, footerAfter;
    };
    const Case cases[] = {
        {4, 1, 1, 1, 1}, // still fits
        {4, 2, 2, 2, 1}, // the footer gives way first
        {4, 3, 1, 3, 0}, {4, 0, 4, 0, 3}, {4, 4, 0, 3, 0}, {2, 2, 0, 1, 0},
    };
    for (const Case& c : cases) {
        TableDocument doc = MakeTable(2, c.rows);
        doc.FHeaderLines = c.header;
        doc.FFooterLines = c.footer;
        ASSERT_TRUE(DeleteLastRow(doc, GridRect{}));
        EXPECT_EQ(doc.FHeaderLines, c.headerAfter) << c.rows << " " << c.header << " " << c.footer;
        EXPECT_EQ(doc.FFooterLines, c.footerAfter) << c.rows << " " << c.header << " " << c.footer;
    }
    // A column delete leaves both counts alone.
    TableDocument doc = MakeTable(2, 2);
    doc.FHeaderLines = 1;
    doc.FFooterLines = 1;
    DeleteLastColumn(doc, GridRect{});
    EXPECT_EQ(doc.FHeaderLines + doc.FFooterLines, 2);
}

// Blocks of one row, of one column and of 2 x 2, and a plain row and column at the end.
TableDocument MoveTable() {
    TableDocument doc =
        MakeTable(5, 5, {GridRect{2, 1, 3, 1}, GridRect{1, 2, 1, 3}, GridRect{3, 3, 4, 4}});
    doc.FColAttrs = {0, 10, 20, 30, 40, 50};
    doc.FRowAttrs = {0, 1, 2, 3, 4, 5};
    return doc;
}

TEST(RowColumn, MovesCarryWholeRowsAndColumns) {
    ASSERT_EQ(Picture(MoveTable()), "11 21[2x1] ^21 41 51\n"
                                    "12[1x2] 22 32 42 52\n"
                                    "^12 23 33[2x2] ^33 53\n"
                                    "14 24 ^33 ^33 54\n"
                                    "15 25 35 45 55\n");
    struct Case {
        bool byColumn;
        int from, to;
        const char* after;
    };
    const Case cases[] = {
        {false, 1, 5,
         "12[1x2] 22 32 42 52\n^11 23 33[2x2] ^32 53\n14 24 ^32 ^32 54\n15 25 35 45 55\n"
         "11 21[2x1] ^25 41 51\n"},
        {false, 1, 4,
         "12[1x2] 22 32 42 52\n^11 23 33[2x2] ^32 53\n14 24 ^32 ^32 54\n"
         "11 21[2x1] ^24 41 51\n15 25 35 45 55\n"},
        {false, 5, 1,
         "15 25 35 45 55\n11 21[2x1] ^22 41 51\n12[1x2] 22 32 42 52\n"
         "^13 23 33[2x2] ^34 53\n14 24 ^34 ^34 54\n"},
        {true, 5, 2,
         "11 51 21[2x1] ^31 41\n12[1x2] 52 22 32 42\n^12 53 23 33[2x2] ^43\n"
         "14 54 24 ^43 ^43\n15 55 25 35 45\n"},
        {true, 1, 5,
         "21[2x1] ^11 41 51 11\n22 32 42 52 12[1x2]\n23 33[2x2] ^23 53 ^52\n"
         "24 ^23 ^23 54 14\n25 35 45 55 15\n"},
    };
    for (const Case& c : cases) {
        TableDocument doc = MoveTable();
        EXPECT_TRUE(c.byColumn ? MoveColumn(doc, c.from, c.to) : MoveRow(doc, c.from, c.to));
        EXPECT_EQ(Picture(doc), c.after) << c.byColumn << " " << c.from << " -> " << c.to;
        const auto& list = c.byColumn ? doc.FColAttrs : doc.FRowAttrs;
        const auto& other = c.byColumn ? doc.FRowAttrs : doc.FColAttrs;
        EXPECT_EQ(list[static_cast<std::size_t>(c.to)], c.from * (c.byColumn ? 10 : 1));
        EXPECT_EQ(other, c.byColumn ? MoveTable().FRowAttrs : MoveTable().FColAttrs);
        EXPECT_EQ(CheckModelInvariant(doc), "");
    }
}

TEST(RowColumn, MovesThatWouldCutABlockAreRefused) {
    struct Case {
        const char* what;
        bool byColumn;
        int from, to;
    };
    const Case cases[] = {
        {"row between the rows of a one-column block", false, 1, 2},
        {"row into a 2 x 2 block from above", false, 1, 3},
        {"row into a 2 x 2 block from below", false, 5, 4},
        {"row into a one-column block from below", false, 5, 3},
        {"row of the origin of a two-row block", false, 2, 1},
        {"row of covered cells of a two-row block", false, 4, 5},
        {"row with both", false, 3, 1},
        {"column between the columns of a one-row block", true, 1, 2},
        {"column into a 2 x 2 block from above", true, 1, 3},
        {"column into a 2 x 2 block from below", true, 5, 4},
        {"column of the origin of a two-column block", true, 2, 1},
        {"column of covered cells of a two-column block", true, 4, 5},
        {"column with both", true, 3, 5},
        {"row outside the table", false, 1, 6},
        {"fixed column", true, 0, 1},
    };
    const TableDocument before = MoveTable();
    for (const Case& c : cases) {
        TableDocument doc = MoveTable();
        EXPECT_FALSE(c.byColumn ? CanMoveColumn(doc, c.from, c.to) : CanMoveRow(doc, c.from, c.to))
            << c.what;
        EXPECT_FALSE(c.byColumn ? MoveColumn(doc, c.from, c.to) : MoveRow(doc, c.from, c.to))
            << c.what;
        EXPECT_EQ(Picture(doc), Picture(before)) << c.what;
        EXPECT_EQ(doc.FColAttrs, before.FColAttrs) << c.what;
        EXPECT_EQ(doc.FRowAttrs, before.FRowAttrs) << c.what;
    }
}

} // namespace
} // namespace cq
