/*
 * Checks the operations that append, delete, move and insert whole rows and columns: texts,
 * blocks, alignment lists, head and foot counts, and the returned selection. Most tests build a
 * small table with MakeTable, run one operation and compare a picture. A cell's text is its first
 * column and row, so 21 began in column 2, row 1 and keeps that name wherever it goes. After an
 * origin, [2x1] is its span, columns first; ^21 is a cell covered by the origin now at column 2,
 * row 1. Empty cells leave only their separating spaces.
 */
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
    doc.columnAlignments[3] = PackAlignPair(2, 1);
    doc.rowAlignments[2] = PackAlignPair(1, 3);
    doc.headerRows = 1;

    // The returned number is that of the new column, while the grid count is one higher because it
    // includes the fixed column 0. The same holds for rows below.
    EXPECT_EQ(AppendColumn(doc), 4);
    EXPECT_EQ(doc.grid.ColCount(), 5);
    EXPECT_EQ(doc.columnAlignments, (std::vector<std::int32_t>{0, 0, 0, PackAlignPair(2, 1), 0}));
    EXPECT_EQ(AppendRow(doc), 3);
    EXPECT_EQ(doc.grid.RowCount(), 4);
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 0, PackAlignPair(1, 3), 0}));
    EXPECT_EQ(Picture(doc), "11 21 31 \n"
                            "12 22 32 \n"
                            "   \n");
    // One cell in each part that is new: the column, the row and their shared corner. The records
    // must equal a default one, so nothing is copied from the neighbouring column or row, although
    // column 3 and row 2 have alignments.
    for (auto [c, r] : {std::pair{4, 1}, {4, 2}, {1, 3}, {4, 3}}) {
        EXPECT_EQ(doc.grid.Record(c, r), CellRecord{}) << c << "," << r;
    }
    EXPECT_EQ(doc.headerRows, 1);
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, AppendAfterDeleteComesBackFresh) {
    // Column 3 is given a format, an alignment entry and a share in a block, so anything left
    // behind by the delete would show up when the append brings the column number back.
    TableDocument doc = MakeTable(3, 3, {GridRect{2, 3, 3, 3}});
    for (int r = 1; r <= 3; ++r) {
        doc.grid.Record(3, r).header = true;
        doc.grid.Record(3, r).valign = 2;
    }
    doc.columnAlignments[3] = PackAlignPair(4, 4);
    // An empty selection will do wherever a test does not look at the selection that comes back.
    ASSERT_TRUE(DeleteLastColumn(doc, GridRect{}));
    AppendColumn(doc);
    EXPECT_EQ(doc.columnAlignments[3], 0);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(doc.grid.Text(3, r), "");
        EXPECT_EQ(doc.grid.Record(3, r), CellRecord{}) << r;
    }

    doc.rowAlignments[3] = PackAlignPair(1, 1);
    // By now the block has shrunk to its origin at 2, 3, which goes with the row; the appended row
    // must not bring it back.
    ASSERT_TRUE(DeleteLastRow(doc, GridRect{}));
    AppendRow(doc);
    EXPECT_EQ(doc.rowAlignments[3], 0);
    EXPECT_EQ(Picture(doc), "11 21 \n"
                            "12 22 \n"
                            "  \n");
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, DeletingTheLastRowShrinksTheBlocksReachingIntoIt) {
    TableDocument doc = MakeTable(4, 4, {GridRect{2, 2, 3, 4}, GridRect{4, 3, 4, 4}});
    doc.columnAlignments = {0, 1, 2, 3, 4};
    doc.rowAlignments = {0, 5, 6, 7, 8};
    const auto deleted = DeleteLastRow(doc, GridRect{1, 1, 1, 1});
    ASSERT_TRUE(deleted);
    // The rectangle spans the origins of the shrunk blocks, here 2, 2 and 4, 3, and not the
    // blocks' full areas. With a single block it is just that block's origin cell.
    EXPECT_EQ(deleted->shrunk, (GridRect{2, 2, 4, 3}));
    EXPECT_EQ(Picture(doc), "11 21 31 41\n"
                            "12 22[2x2] ^22 42\n"
                            "13 ^22 ^22 43[1x1]\n");
    EXPECT_EQ(doc.columnAlignments, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 5, 6, 7}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, DeletingTheLastColumnLeavesAOneCellOrigin) {
    TableDocument doc = MakeTable(4, 3, {GridRect{3, 2, 4, 2}});
    doc.rowAlignments = {0, 5, 6, 7};
    const auto deleted = DeleteLastColumn(doc, GridRect{2, 1, 4, 3});
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->shrunk, (GridRect{3, 2, 3, 2}));
    // The selection is cut back to what remains: its right edge goes from 4 to 3 and the other
    // edges stay.
    EXPECT_EQ(deleted->selection, (GridRect{2, 1, 3, 3}));
    const CellRecord& origin = doc.grid.Record(3, 2);
    // A block reduced to one cell keeps the role of origin with a span of 1 by 1 and does not turn
    // into a plain cell, which is why pictures can contain [1x1].
    EXPECT_EQ(origin.merge, MergeRole::origin);
    EXPECT_EQ(origin.span.cols, 1);
    EXPECT_EQ(origin.span.rows, 1);
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 5, 6, 7}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
}

TEST(RowColumn, ABlockWhollyInTheLastRowGoesWithIt) {
    TableDocument doc = MakeTable(4, 3, {GridRect{1, 1, 2, 2}, GridRect{2, 3, 4, 3}});
    TableDocument before = doc;
    const auto deleted = DeleteLastRow(doc, GridRect{3, 3, 3, 3});
    ASSERT_TRUE(deleted);
    // Nothing is reported as shrunk, because the lower block vanished whole and the upper one does
    // not reach row 3. The selected cell stood in the deleted row and moves up to row 2.
    EXPECT_FALSE(deleted->shrunk);
    EXPECT_EQ(deleted->selection, (GridRect{3, 2, 3, 2}));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 4; ++c) {
            EXPECT_EQ(doc.grid.Record(c, r), before.grid.Record(c, r)) << c << "," << r;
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
    doc.headerRows = 1;
    EXPECT_FALSE(DeleteLastRow(doc, GridRect{}));
    EXPECT_EQ(Picture(doc), "11 21 31\n");
    EXPECT_EQ(doc.rowAlignments.size(), 2u);
    EXPECT_EQ(doc.headerRows, 1);
}

TEST(RowColumn, RowDeleteKeepsHeaderAndFooterWithinTheRows) {
    struct Case {
        int rows, header, footer;
        int headerAfter, footerAfter;
    };
    // Deleting the last row lowers the counts only as far as needed. With 4 rows, head 1 and foot
    // 1, the three rows left still hold both, so row 3 becomes the foot. With 2 and 2 the sum of 4
    // is one too many and the foot drops to 1; the head shrinks only when it alone exceeds the
    // rows left. DeleteRows counts differently, as its own test shows.
    const Case cases[] = {
        {4, 1, 1, 1, 1}, // still fits
        {4, 2, 2, 2, 1}, // the footer gives way first
        {4, 3, 1, 3, 0}, {4, 0, 4, 0, 3}, {4, 4, 0, 3, 0}, {2, 2, 0, 1, 0},
    };
    for (const Case& c : cases) {
        TableDocument doc = MakeTable(2, c.rows);
        doc.headerRows = c.header;
        doc.footerRows = c.footer;
        ASSERT_TRUE(DeleteLastRow(doc, GridRect{}));
        EXPECT_EQ(doc.headerRows, c.headerAfter) << c.rows << " " << c.header << " " << c.footer;
        EXPECT_EQ(doc.footerRows, c.footerAfter) << c.rows << " " << c.header << " " << c.footer;
    }
    // A column delete leaves both counts alone.
    TableDocument doc = MakeTable(2, 2);
    doc.headerRows = 1;
    doc.footerRows = 1;
    DeleteLastColumn(doc, GridRect{});
    EXPECT_EQ(doc.headerRows + doc.footerRows, 2);
}

// Blocks of one row, of one column and of 2 x 2, and a plain row and column at the end.
TableDocument MoveTable() {
    TableDocument doc =
        MakeTable(5, 5, {GridRect{2, 1, 3, 1}, GridRect{1, 2, 1, 3}, GridRect{3, 3, 4, 4}});
    // An entry names the place it started from: column c holds 10 * c and row r holds r. After a
    // move, an entry therefore tells which column or row it came with.
    doc.columnAlignments = {0, 10, 20, 30, 40, 50};
    doc.rowAlignments = {0, 1, 2, 3, 4, 5};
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
    // The target is the final number, not a gap: row 1 to 4 ends as row 4 and row 5 stays put. In
    // the first case rows 2 to 5 go up by one, so the square's origin moves from 3, 3 to 3, 2 and
    // its covered cells change from ^33 to ^32, while the texts keep their old numbers.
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
        const auto& list = c.byColumn ? doc.columnAlignments : doc.rowAlignments;
        const auto& other = c.byColumn ? doc.rowAlignments : doc.columnAlignments;
        // For column 5 moved to 2, entry 2 must be 5 * 10 = 50. The list of the other direction
        // must not change at all.
        EXPECT_EQ(list[static_cast<std::size_t>(c.to)], c.from * (c.byColumn ? 10 : 1));
        EXPECT_EQ(other, c.byColumn ? MoveTable().rowAlignments : MoveTable().columnAlignments);
        EXPECT_EQ(CheckModelInvariant(doc), "");
    }
}

TEST(RowColumn, MovesThatWouldCutABlockAreRefused) {
    // The three blocks of MoveTable, repeated here because the cases name the one expected to be
    // reported; they have to be kept the same as there.
    constexpr GridRect kOneRow{2, 1, 3, 1};
    constexpr GridRect kOneColumn{1, 2, 1, 3};
    constexpr GridRect kSquare{3, 3, 4, 4};
    struct Case {
        const char* what;
        bool byColumn;
        int from, to;
        std::optional<GridRect> cut;
    };
    // A move is refused if the line itself holds part of a block reaching beyond it, or if it
    // would land between two lines of one. Row 1 to 3 shifts rows 2 and 3 up and ends between old
    // rows 3 and 4, inside the square; the one-column block is passed whole. Row 3 touches two
    // blocks, and the leftmost is reported; for column 3 it is the topmost. Numbers outside the
    // data are refused too, but without a block to name.
    const Case cases[] = {
        {"row between the rows of a one-column block", false, 1, 2, kOneColumn},
        {"row into a 2 x 2 block from above", false, 1, 3, kSquare},
        {"row into a 2 x 2 block from below", false, 5, 4, kSquare},
        {"row into a one-column block from below", false, 5, 3, kOneColumn},
        {"row of the origin of a two-row block", false, 2, 1, kOneColumn},
        {"row of covered cells of a two-row block", false, 4, 5, kSquare},
        {"row with both", false, 3, 1, kOneColumn},
        {"column between the columns of a one-row block", true, 1, 2, kOneRow},
        {"column into a 2 x 2 block from above", true, 1, 3, kSquare},
        {"column into a 2 x 2 block from below", true, 5, 4, kSquare},
        {"column of the origin of a two-column block", true, 2, 1, kOneRow},
        {"column of covered cells of a two-column block", true, 4, 5, kSquare},
        {"column with both", true, 3, 5, kOneRow},
        {"row outside the table", false, 1, 6, std::nullopt},
        {"fixed column", true, 0, 1, std::nullopt},
    };
    const TableDocument before = MoveTable();
    for (const Case& c : cases) {
        TableDocument doc = MoveTable();
        EXPECT_FALSE(c.byColumn ? CanMoveColumn(doc, c.from, c.to) : CanMoveRow(doc, c.from, c.to))
            << c.what;
        EXPECT_EQ(c.byColumn ? BlockCutByColumnMove(doc, c.from, c.to)
                             : BlockCutByRowMove(doc, c.from, c.to),
                  c.cut)
            << c.what;
        EXPECT_FALSE(c.byColumn ? MoveColumn(doc, c.from, c.to) : MoveRow(doc, c.from, c.to))
            << c.what;
        EXPECT_EQ(Picture(doc), Picture(before)) << c.what;
        EXPECT_EQ(doc.columnAlignments, before.columnAlignments) << c.what;
        EXPECT_EQ(doc.rowAlignments, before.rowAlignments) << c.what;
    }
    // Jumping over blocks is no cut: row 5 to 1 pushes them all down whole, so there is nothing to
    // report.
    EXPECT_FALSE(BlockCutByRowMove(before, 5, 1));
}

// Rows and columns put in before, inside and after a block, with distinct alignment entries
// to show where the new entries of 0 go.
TEST(RowColumn, InsertsWidenABlockOnlyFromInside) {
    struct Case {
        const char* what;
        bool byColumn;
        int at, count;
        const char* after;
    };
    const Case cases[] = {
        {"row inside", false, 3, 1,
         "11 21 31 41\n12 22[2x3] ^22 42\n ^22 ^22 \n13 ^22 ^22 43\n14 24 34 44\n"},
        {"two rows inside", false, 3, 2,
         "11 21 31 41\n12 22[2x4] ^22 42\n ^22 ^22 \n ^22 ^22 \n13 ^22 ^22 43\n14 24 34 44\n"},
        {"row at the top edge", false, 2, 1,
         "11 21 31 41\n   \n12 22[2x2] ^23 42\n13 ^23 ^23 43\n14 24 34 44\n"},
        {"row at the bottom edge", false, 4, 1,
         "11 21 31 41\n12 22[2x2] ^22 42\n13 ^22 ^22 43\n   \n14 24 34 44\n"},
        {"row above the table", false, 1, 1,
         "   \n11 21 31 41\n12 22[2x2] ^23 42\n13 ^23 ^23 43\n14 24 34 44\n"},
        {"row below the table", false, 5, 1,
         "11 21 31 41\n12 22[2x2] ^22 42\n13 ^22 ^22 43\n14 24 34 44\n   \n"},
        {"column inside", true, 3, 1,
         "11 21  31 41\n12 22[3x2] ^22 ^22 42\n13 ^22 ^22 ^22 43\n14 24  34 44\n"},
        {"column at the left edge", true, 2, 2,
         "11   21 31 41\n12   22[2x2] ^42 42\n13   ^42 ^42 43\n14   24 34 44\n"},
        {"column at the right edge", true, 4, 1,
         "11 21 31  41\n12 22[2x2] ^22  42\n13 ^22 ^22  43\n14 24 34  44\n"},
    };
    TableDocument before = MakeTable(4, 4, {GridRect{2, 2, 3, 3}});
    before.columnAlignments = {0, 10, 20, 30, 40};
    before.rowAlignments = {0, 1, 2, 3, 4};
    for (const Case& c : cases) {
        TableDocument doc = before;
        const auto inserted =
            c.byColumn ? InsertColumns(doc, c.at, c.count) : InsertRows(doc, c.at, c.count);
        ASSERT_TRUE(inserted) << c.what;
        EXPECT_EQ(Picture(doc), c.after) << c.what;
        std::vector<std::int32_t> entries =
            c.byColumn ? before.columnAlignments : before.rowAlignments;
        // The expected list gets its zeros where the new lines go: two rows at 3 turn 0 1 2 3 4
        // into 0 1 2 0 0 3 4.
        entries.insert(entries.begin() + c.at, static_cast<std::size_t>(c.count), 0);
        EXPECT_EQ(c.byColumn ? doc.columnAlignments : doc.rowAlignments, entries) << c.what;
        EXPECT_EQ(c.byColumn ? doc.rowAlignments : doc.columnAlignments,
                  c.byColumn ? before.rowAlignments : before.columnAlignments)
            << c.what;
        const int last = c.at + c.count - 1;
        // The selection takes in all the new lines over the full width or height of 4, ready to be
        // passed on to a delete.
        EXPECT_EQ(inserted->selection,
                  (c.byColumn ? GridRect{c.at, 1, last, 4} : GridRect{1, c.at, 4, last}))
            << c.what;
        // What is reported is the origin cell of the widened block, not its new area; an insert at
        // an edge reports nothing.
        const bool widens = c.at == 3;
        EXPECT_EQ(inserted->widened, widens ? std::optional(GridRect{2, 2, 2, 2}) : std::nullopt)
            << c.what;
        // New cells inside the block show the connection text; the others are fresh.
        for (int along = c.at; along <= last; ++along) {
            for (int across = 1; across <= 4; ++across) {
                const int col = c.byColumn ? along : across;
                const int row = c.byColumn ? across : along;
                // One test serves rows and columns alike because the block is square and covers 2
                // and 3 in both directions.
                const bool covered = widens && (across == 2 || across == 3);
                EXPECT_EQ(doc.grid.Text(col, row), covered ? "[連結]" : "")
                    << c.what << " " << col << "," << row;
                if (!covered) {
                    EXPECT_EQ(doc.grid.Record(col, row), CellRecord{})
                        << c.what << " " << col << "," << row;
                }
            }
        }
        EXPECT_EQ(CheckModelInvariant(doc), "") << c.what;
    }
    TableDocument doc = MakeTable(2, 2);
    // Position 0 is the fixed row. In a table of two rows the last valid position is 3, right
    // behind the end, so 4 is refused, as is a count of 0.
    EXPECT_FALSE(InsertRows(doc, 0, 1));
    EXPECT_FALSE(InsertRows(doc, 4, 1));
    EXPECT_FALSE(InsertColumns(doc, 1, 0));
    EXPECT_EQ(Picture(doc), "11 21\n12 22\n");
}

TEST(RowColumn, RowsInsertedInsideTheHeadOrFootJoinIt) {
    // Six rows: 1 and 2 are the head, 5 and 6 the foot.
    struct Case {
        int at, count;
        int header, footer;
    };
    // The outer edges count as inside: a row above row 1 joins the head and one behind row 6 joins
    // the foot. At the inner edges, positions 3 and 5, the new row becomes a body row.
    const Case cases[] = {
        {1, 1, 3, 2}, // above the first header row
        {2, 2, 4, 2}, // between two header rows
        {3, 1, 2, 2}, // below the head
        {4, 1, 2, 2}, // in the body
        {5, 1, 2, 2}, // above the foot
        {6, 1, 2, 3}, // between two footer rows
        {7, 2, 2, 4}, // below the last footer row
    };
    for (const Case& c : cases) {
        TableDocument doc = MakeTable(1, 6);
        doc.headerRows = 2;
        doc.footerRows = 2;
        ASSERT_TRUE(InsertRows(doc, c.at, c.count));
        EXPECT_EQ(doc.headerRows, c.header) << c.at;
        EXPECT_EQ(doc.footerRows, c.footer) << c.at;
    }
    // Without a head or foot, rows at either end stay body rows; columns leave the counts.
    TableDocument doc = MakeTable(1, 2);
    // The first insert makes three rows, so 4 is the position behind the last one.
    InsertRows(doc, 1, 1);
    InsertRows(doc, 4, 1);
    doc.headerRows = 1;
    doc.footerRows = 1;
    InsertColumns(doc, 1, 1);
    EXPECT_EQ(doc.headerRows, 1);
    EXPECT_EQ(doc.footerRows, 1);
}

// Rows 2 to 4 of columns 2 and 3 are one block whose origin is a header cell with its own
// alignment; row 5 holds a block of its own below it.
TableDocument DeleteTable() {
    TableDocument doc = MakeTable(4, 5, {GridRect{2, 2, 3, 4}, GridRect{1, 5, 2, 5}});
    CellRecord& origin = doc.grid.Record(2, 2);
    origin.header = true;
    origin.align = 3;
    origin.valign = 2;
    doc.rowAlignments = {0, 1, 2, 3, 4, 5};
    return doc;
}

TEST(RowColumn, DeletingRowsShrinksTheBlocksThroughThem) {
    ASSERT_EQ(Picture(DeleteTable()), "11 21 31 41\n"
                                      "12 22[2x3] ^22 42\n"
                                      "13 ^22 ^22 43\n"
                                      "14 ^22 ^22 44\n"
                                      "15[2x1] ^15 35 45\n");
    struct Case {
        const char* what;
        int top, bottom;
        const char* after;
        std::optional<GridRect> shrunk;
        int selectedRow;
    };
    // What is left of a block closes up, and its origin moves to the first cell that remains. For
    // rows 1 to 3, only the block's row 4 is left; it becomes row 1, so the origin is now at 2, 1,
    // still with the text 22. The selected row is the top of the deleted range, or the new last
    // row if that is gone: deleting 3 to 5 leaves two rows and selects row 2.
    const Case cases[] = {
        {"a row through the block", 3, 3,
         "11 21 31 41\n12 22[2x2] ^22 42\n14 ^22 ^22 44\n15[2x1] ^14 35 45\n", GridRect{2, 2, 2, 2},
         3},
        {"the origin's row", 2, 2,
         "11 21 31 41\n13 22[2x2] ^22 43\n14 ^22 ^22 44\n15[2x1] ^14 35 45\n", GridRect{2, 2, 2, 2},
         2},
        {"the origin's row and the row above", 1, 3, "14 22[2x1] ^21 44\n15[2x1] ^12 35 45\n",
         GridRect{2, 1, 2, 1}, 1},
        {"the whole block", 2, 4, "11 21 31 41\n15[2x1] ^12 35 45\n", std::nullopt, 2},
        {"the block's last rows and the row below", 3, 5, "11 21 31 41\n12 22[2x1] ^22 42\n",
         GridRect{2, 2, 2, 2}, 2},
    };
    for (const Case& c : cases) {
        TableDocument doc = DeleteTable();
        // The columns of the selection do not limit the delete, which takes the rows over their
        // full width. The left one only decides the column of the cell selected afterwards, here
        // 3.
        const GridRect selection{3, c.top, 4, c.bottom};
        ASSERT_TRUE(CanDeleteRows(doc, selection)) << c.what;
        const auto deleted = DeleteRows(doc, selection);
        ASSERT_TRUE(deleted) << c.what;
        EXPECT_EQ(Picture(doc), c.after) << c.what;
        EXPECT_EQ(deleted->shrunk, c.shrunk) << c.what;
        EXPECT_EQ(deleted->selection, (GridRect{3, c.selectedRow, 3, c.selectedRow})) << c.what;
        std::vector<std::int32_t> entries = DeleteTable().rowAlignments;
        // The end of erase is exclusive, hence the + 1: deleting row 3 alone turns 0 1 2 3 4 5
        // into 0 1 2 4 5.
        entries.erase(entries.begin() + c.top, entries.begin() + c.bottom + 1);
        EXPECT_EQ(doc.rowAlignments, entries) << c.what;
        EXPECT_EQ(doc.columnAlignments, DeleteTable().columnAlignments) << c.what;
        if (c.shrunk) {
            // The origin, moved or not, is still the header cell with its alignment.
            const CellRecord& origin = doc.grid.Record(c.shrunk->left, c.shrunk->top);
            EXPECT_TRUE(origin.header) << c.what;
            EXPECT_EQ(origin.align, 3) << c.what;
            EXPECT_EQ(origin.valign, 2) << c.what;
        }
        EXPECT_EQ(CheckModelInvariant(doc), "") << c.what;
    }
}

TEST(RowColumn, DeletingColumnsShrinksTheBlocksThroughThem) {
    // One block is three columns wide and the other lies in the last column alone, so the second
    // shows that a block beside the deleted columns moves over without shrinking.
    const auto table = [] { return MakeTable(5, 4, {GridRect{2, 2, 4, 3}, GridRect{5, 1, 5, 2}}); };
    ASSERT_EQ(Picture(table()), "11 21 31 41 51[1x2]\n"
                                "12 22[3x2] ^22 ^22 ^51\n"
                                "13 ^22 ^22 ^22 53\n"
                                "14 24 34 44 54\n");
    struct Case {
        const char* what;
        int left, right;
        const char* after;
        int selectedColumn;
    };
    // Deleting columns 3 and 4 leaves the wide block only column 2, so its span goes from [3x2] to
    // [1x2]. Column 5 becomes column 3, and its covered cell now points to ^31. Deleting up to the
    // right end selects column 2, the last one left.
    const Case cases[] = {
        {"the origin's column", 2, 2,
         "11 31 41 51[1x2]\n12 22[2x2] ^22 ^41\n13 ^22 ^22 53\n14 34 44 54\n", 2},
        {"two columns through the block", 3, 4,
         "11 21 51[1x2]\n12 22[1x2] ^31\n13 ^22 53\n14 24 54\n", 3},
        {"the whole block", 2, 4, "11 51[1x2]\n12 ^21\n13 53\n14 54\n", 2},
        {"to the right end", 3, 5, "11 21\n12 22[1x2]\n13 ^22\n14 24\n", 2},
    };
    for (const Case& c : cases) {
        TableDocument doc = table();
        const auto deleted = DeleteColumns(doc, GridRect{c.left, 3, c.right, 4});
        ASSERT_TRUE(deleted) << c.what;
        EXPECT_EQ(Picture(doc), c.after) << c.what;
        // The top row of the selection, 3, is kept, and the result is a single cell although rows
        // 3 and 4 were handed in.
        EXPECT_EQ(deleted->selection, (GridRect{c.selectedColumn, 3, c.selectedColumn, 3}))
            << c.what;
        EXPECT_EQ(doc.columnAlignments.size(), static_cast<std::size_t>(doc.grid.ColCount()));
        EXPECT_EQ(CheckModelInvariant(doc), "") << c.what;
    }
    // A block that keeps one cell stays an origin of one cell.
    TableDocument doc = MakeTable(3, 2, {GridRect{1, 1, 2, 1}});
    // The deleted column held the origin itself; its text 11 and its role pass to the cell that
    // was covered before.
    ASSERT_TRUE(DeleteColumns(doc, GridRect{1, 1, 1, 2}));
    EXPECT_EQ(Picture(doc), "11[1x1] 31\n22 32\n");
}

TEST(RowColumn, DeletedRowsLeaveTheHeadAndFoot) {
    // Six rows: 1 and 2 are the head, 5 and 6 the foot.
    struct Case {
        int top, bottom;
        int header, footer;
    };
    // Each deleted row is taken from the part it stood in. Rows 2 to 3 are one head row and one
    // body row, giving 1 and 2; rows 1 to 5 take the whole head, the body and one foot row, giving
    // 0 and 1. Unlike DeleteLastRow, this does not turn body rows into foot rows to keep the
    // count.
    const Case cases[] = {
        {1, 1, 1, 2}, {2, 3, 1, 2}, {3, 4, 2, 2}, {4, 6, 2, 0}, {1, 5, 0, 1}, {2, 5, 1, 1},
    };
    for (const Case& c : cases) {
        TableDocument doc = MakeTable(1, 6);
        doc.headerRows = 2;
        doc.footerRows = 2;
        ASSERT_TRUE(DeleteRows(doc, GridRect{1, c.top, 1, c.bottom}));
        EXPECT_EQ(doc.headerRows, c.header) << c.top << "-" << c.bottom;
        EXPECT_EQ(doc.footerRows, c.footer) << c.top << "-" << c.bottom;
    }
}

TEST(RowColumn, InsertsAreAllowedUpToTheLargestTable) {
    const struct {
        int cols, rows, count;
        // The bounds are 200 columns and 1000 rows, both still allowed. One row plus 999 reaches
        // 1000 and fits, while one column plus 999 is far over 200. A table already past the
        // bounds must simply be refused.
        bool rowsFit, columnsFit;
    } cases[] = {
        {200, 1000, 1, false, false}, // already the largest table
        {198, 998, 2, true, true},    // exactly up to it
        {198, 998, 3, false, false},  // one past it
        {1, 1, 999, true, false},     // the whole table selected, doubled
        {1, 1, 1000, false, false},
        {201, 1001, 1, false, false}, // appends took it past the bound
    };
    for (const auto& c : cases) {
        TableDocument doc;
        // Reset is given the data counts plus the fixed row and column. Only the Can functions are
        // asked, so no insert is carried out on tables of this size.
        doc.grid.Reset(c.cols + 1, c.rows + 1);
        InitTableModel(doc);
        EXPECT_EQ(CanInsertRows(doc, c.count), c.rowsFit)
            << c.cols << "x" << c.rows << "+" << c.count;
        EXPECT_EQ(CanInsertColumns(doc, c.count), c.columnsFit)
            << c.cols << "x" << c.rows << "+" << c.count;
    }
}

TEST(RowColumn, DeletingEveryRowOrColumnIsRefused) {
    const TableDocument before = MakeTable(3, 3, {GridRect{1, 1, 2, 2}});
    TableDocument doc = before;
    // The second selection is one column wide but still spans all three rows, and for a row delete
    // that is the whole table.
    for (const GridRect& selection : {GridRect{1, 1, 3, 3}, GridRect{2, 1, 2, 3}}) {
        EXPECT_FALSE(CanDeleteRows(doc, selection));
        EXPECT_FALSE(DeleteRows(doc, selection));
    }
    EXPECT_FALSE(CanDeleteColumns(doc, GridRect{1, 1, 3, 1}));
    EXPECT_FALSE(DeleteColumns(doc, GridRect{1, 2, 3, 2}));
    // Row 4 does not exist here. The selection is refused as a whole and not cut down to row 3,
    // which could have been deleted.
    EXPECT_FALSE(DeleteRows(doc, GridRect{1, 3, 1, 4}));
    EXPECT_EQ(Picture(doc), Picture(before));
    EXPECT_EQ(doc.rowAlignments, before.rowAlignments);
    EXPECT_EQ(doc.columnAlignments, before.columnAlignments);
}

} // namespace
} // namespace cq
