#include "TableFixture.h"
#include "model/CellMerge.h"
#include "model/CellTexts.h"
#include "model/RowColumnOperations.h"

#include <gtest/gtest.h>

#include <random>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

// Random edits on small tables: whatever the order, the model invariant and the merged-block
// rules hold after every step, a refused move changes nothing and names a block it would cut,
// rows or columns inserted and deleted again leave the table as it was, and the header and
// footer rows stay within the data rows.
TEST(EditProperty, RandomEditSequencesKeepTheModelSound) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        TableDocument doc = MakeTable(pick(1, 5), pick(1, 5));
        doc.FHeaderLines = doc.DataRowCount() > 1 ? 1 : 0;
        doc.FFooterLines = doc.DataRowCount() - doc.FHeaderLines;
        const auto anyRect = [&] {
            const int c1 = pick(1, doc.DataColCount());
            const int c2 = pick(1, doc.DataColCount());
            const int r1 = pick(1, doc.DataRowCount());
            const int r2 = pick(1, doc.DataRowCount());
            return GridRect{std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
        };
        int joins = 0;
        int moves = 0;
        int refusedMoves = 0;
        int widenings = 0;
        int rangeDeletes = 0;
        for (int step = 0; step < 3000; ++step) {
            const int op = pick(0, 12);
            std::string what;
            if (op <= 2) {
                const GridRect sel = anyRect();
                joins += JoinCells(doc, sel) ? 1 : 0;
                what = "join";
            } else if (op == 3) {
                UnjoinCells(doc, anyRect());
                what = "unjoin";
            } else if (op == 4 && pick(0, 4) == 0) {
                UnjoinAllCells(doc);
                what = "unjoin all";
            } else if (op == 5) {
                if (doc.DataColCount() < 7 && pick(0, 1) == 0) {
                    AppendColumn(doc);
                } else if (doc.DataRowCount() < 7) {
                    AppendRow(doc);
                }
                what = "append";
            } else if (op == 6) {
                const GridRect sel = anyRect();
                const auto deleted =
                    pick(0, 1) == 0 ? DeleteLastRow(doc, sel) : DeleteLastColumn(doc, sel);
                if (deleted) {
                    const GridRect s = deleted->selection;
                    ASSERT_TRUE(s.Left >= 1 && s.Left <= s.Right && s.Right <= doc.DataColCount() &&
                                s.Top >= 1 && s.Top <= s.Bottom && s.Bottom <= doc.DataRowCount())
                        << "seed " << seed << " step " << step;
                }
                what = "delete";
            } else if (op == 7) {
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                const int at = pick(1, count + 1);
                const int n = pick(1, 2);
                const TableDocument before = doc;
                const auto inserted = byColumn ? InsertColumns(doc, at, n) : InsertRows(doc, at, n);
                ASSERT_TRUE(inserted);
                ASSERT_EQ(byColumn ? doc.DataColCount() : doc.DataRowCount(), count + n);
                widenings += inserted->widened ? 1 : 0;
                // Deleting the new rows again restores the table; otherwise it keeps them
                // while it is small.
                if (pick(0, 1) == 0 || count + n > 7) {
                    ASSERT_TRUE(byColumn ? DeleteColumns(doc, inserted->selection)
                                         : DeleteRows(doc, inserted->selection));
                    ASSERT_EQ(Picture(doc), Picture(before)) << "seed " << seed << " step " << step;
                    ASSERT_EQ(doc.FColAttrs, before.FColAttrs);
                    ASSERT_EQ(doc.FRowAttrs, before.FRowAttrs);
                    ASSERT_EQ(doc.FHeaderLines, before.FHeaderLines);
                    ASSERT_EQ(doc.FFooterLines, before.FFooterLines);
                }
                what = "insert";
            } else if (op == 8) {
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                const GridRect sel = anyRect();
                const int spanned = byColumn ? sel.Right - sel.Left + 1 : sel.Bottom - sel.Top + 1;
                const auto deleted = byColumn ? DeleteColumns(doc, sel) : DeleteRows(doc, sel);
                ASSERT_EQ(deleted.has_value(), spanned < count);
                if (deleted) {
                    ++rangeDeletes;
                    ASSERT_EQ(byColumn ? doc.DataColCount() : doc.DataRowCount(), count - spanned);
                    const GridRect s = deleted->selection;
                    ASSERT_TRUE(s.IsSingleCell() && s.Left <= doc.DataColCount() &&
                                s.Top <= doc.DataRowCount());
                }
                what = "delete range";
            } else if (op == 9) {
                ClearCellTexts(doc, anyRect());
                what = "clear";
            } else {
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                const int from = pick(1, count);
                const int to = pick(1, count);
                const TableDocument before = doc;
                const bool moved = byColumn ? MoveColumn(doc, from, to) : MoveRow(doc, from, to);
                if (moved) {
                    ++moves;
                    const auto& list = byColumn ? doc.FColAttrs : doc.FRowAttrs;
                    const auto& listBefore = byColumn ? before.FColAttrs : before.FRowAttrs;
                    ASSERT_EQ(list[static_cast<std::size_t>(to)],
                              listBefore[static_cast<std::size_t>(from)]);
                    ASSERT_EQ(byColumn ? doc.SGTable.Cells(to, 1) : doc.SGTable.Cells(1, to),
                              byColumn ? before.SGTable.Cells(from, 1)
                                       : before.SGTable.Cells(1, from));
                } else {
                    ++refusedMoves;
                    const auto cut = byColumn ? BlockCutByColumnMove(doc, from, to)
                                              : BlockCutByRowMove(doc, from, to);
                    ASSERT_TRUE(cut) << "seed " << seed << " step " << step;
                    ASSERT_EQ(BlockRect(doc.SGTable, cut->Left, cut->Top), *cut);
                    ASSERT_GT(byColumn ? cut->Right - cut->Left : cut->Bottom - cut->Top, 0);
                    ASSERT_EQ(Picture(doc), Picture(before)) << "seed " << seed << " step " << step;
                    ASSERT_EQ(doc.FColAttrs, before.FColAttrs);
                    ASSERT_EQ(doc.FRowAttrs, before.FRowAttrs);
                }
                what = "move";
            }
            ASSERT_EQ(CheckModelInvariant(doc), "")
                << "seed " << seed << " step " << step << " after " << what << "\n"
                << Picture(doc);
            ASSERT_GE(doc.FHeaderLines, 0);
            ASSERT_GE(doc.FFooterLines, 0);
            ASSERT_LE(doc.FHeaderLines + doc.FFooterLines, doc.DataRowCount());
            // Give each row and column a distinct entry so that moves are seen to carry them.
            if (step % 50 == 0) {
                for (std::size_t i = 1; i < doc.FColAttrs.size(); ++i) {
                    doc.FColAttrs[i] = static_cast<std::int32_t>(i);
                }
                for (std::size_t i = 1; i < doc.FRowAttrs.size(); ++i) {
                    doc.FRowAttrs[i] = static_cast<std::int32_t>(100 + i);
                }
            }
        }
        // The sequences reach every kind of outcome.
        EXPECT_GT(joins, 50) << seed;
        EXPECT_GT(moves, 50) << seed;
        EXPECT_GT(refusedMoves, 10) << seed;
        EXPECT_GT(widenings, 10) << seed;
        EXPECT_GT(rangeDeletes, 50) << seed;
    }
}

} // namespace
} // namespace cq
