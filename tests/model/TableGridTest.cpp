/*
 * Applies the same random changes to a TableGrid and to a plain vector of rows and compares the
 * two in full after each step. In a step at most one branch runs and changes both sides, then the
 * closing loops compare size, texts and records. Column and row 0 of the grid take no part, so the
 * vector leaves them out and its indexes are one lower. A branch that changed only one side would
 * fail the next comparison.
 */
#include "model/TableGrid.h"
#include "model/MoveElement.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace cq {
namespace {

// The grid against a plain table of rows of cells under random texts and shape changes: texts
// of every length, rewritten shorter and longer, copied from other cells of the same grid and
// from themselves, pasted from another grid, and rows and columns put in, taken out and moved
// anywhere, so that the text buffer is rebuilt, row slots are reused and rows are laid out wider
// many times.
TEST(TableGrid, MatchesAPlainTableThroughRandomChanges) {
    // The expected content of one cell. Its defaults must equal those of a fresh grid cell,
    // because inserted rows and columns are filled with default Plain values.
    struct Plain {
        CellRecord attr;
        std::string text;
    };
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        TableGrid grid;
        grid.Reset(pick(2, 6), pick(2, 6));
        std::vector<std::vector<Plain>> plain(
            static_cast<std::size_t>(grid.RowCount() - 1),
            std::vector<Plain>(static_cast<std::size_t>(grid.ColCount() - 1)));
        const auto at = [&](int c, int r) -> Plain& {
            return plain[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
        };
        const auto anyCol = [&] { return pick(1, grid.ColCount() - 1); };
        const auto anyRow = [&] { return pick(1, grid.RowCount() - 1); };
        for (int step = 0; step < 4000; ++step) {
            const int op = pick(0, 12);
            if (op <= 4) {
                const int c = anyCol();
                const int r = anyRow();
                // About one text in four may reach 3000 bytes and the others stop at 12, so long
                // texts get replaced by short ones and the reverse.
                const int size = pick(0, 3) == 0 ? pick(0, 3000) : pick(0, 12);
                const std::string text(static_cast<std::size_t>(size),
                                       static_cast<char>('a' + step % 26));
                grid.SetText(c, r, text);
                at(c, r).text = text;
                // The step number marks the record, so a move that carried the texts but not the
                // records would show up as a mismatch.
                grid.Record(c, r).span.rows = step;
                at(c, r).attr.span.rows = step;
            } else if (op == 5) {
                const int c = anyCol();
                const int r = anyRow();
                const int fromC = anyCol();
                const int fromR = anyRow();
                // A view into the grid's own text, possibly that of the very cell being set, so
                // SetText has to cope with a source inside the storage it changes.
                const std::string_view source = grid.Text(fromC, fromR);
                const auto skip = static_cast<std::size_t>(pick(0, 2));
                // The skip is capped because substr throws when it starts past the end: a skip of
                // 2 on a 1-byte text becomes 1 and gives an empty text.
                grid.SetText(c, r, source.substr(std::min(skip, source.size())));
                // Only the view's length is read after SetText, since the bytes it points to may
                // have been moved or overwritten.
                at(c, r).text = at(fromC, fromR).text.substr(std::min(skip, source.size()));
            } else if (op == 6 && grid.RowCount() < 12) {
                // The position may be one past the last data row, which appends: with RowCount 5
                // it can be 5, and plain.begin() + 4 is the end of the four rows.
                const int where = pick(1, grid.RowCount());
                const int count = pick(1, 3);
                grid.InsertRows(where, count);
                plain.insert(plain.begin() + (where - 1), static_cast<std::size_t>(count),
                             std::vector<Plain>(static_cast<std::size_t>(grid.ColCount() - 1)));
            } else if (op == 7 && grid.ColCount() < 12) {
                const int where = pick(1, grid.ColCount());
                const int count = pick(1, 3);
                grid.InsertColumns(where, count);
                for (auto& row : plain) {
                    row.insert(row.begin() + (where - 1), static_cast<std::size_t>(count), Plain{});
                }
            } else if (op == 8 && grid.RowCount() > 2) {
                const int first = anyRow();
                const int count = pick(1, grid.RowCount() - first);
                // Taking out all data rows is skipped, as with RowCount 5, first 1 and count 4. At
                // least one must stay, since anyRow and plain[0] need it.
                if (count < grid.RowCount() - 1) {
                    grid.RemoveRows(first, count);
                    plain.erase(plain.begin() + (first - 1), plain.begin() + (first - 1 + count));
                }
            } else if (op == 9 && grid.ColCount() > 2) {
                const int first = anyCol();
                const int count = pick(1, grid.ColCount() - first);
                if (count < grid.ColCount() - 1) {
                    grid.RemoveColumns(first, count);
                    for (auto& row : plain) {
                        row.erase(row.begin() + (first - 1), row.begin() + (first - 1 + count));
                    }
                }
            } else if (op == 10) {
                const int from = anyRow();
                const int to = anyRow();
                grid.MoveRow(from, to);
                // The two indexes may be equal or in either order, so moves both ways and moves in
                // place are compared.
                MoveElement(plain, static_cast<std::size_t>(from - 1),
                            static_cast<std::size_t>(to - 1));
            } else if (op == 11) {
                const int from = anyCol();
                const int to = anyCol();
                grid.MoveColumn(from, to);
                for (auto& row : plain) {
                    MoveElement(row, static_cast<std::size_t>(from - 1),
                                static_cast<std::size_t>(to - 1));
                }
            } else if (op == 12) {
                // Cells filled in grid order from a few texts, so that neighbours share theirs,
                // then some rewritten anywhere, which leaves texts out of grid order and unused
                // bytes.
                TableGrid pasted;
                pasted.Reset(pick(2, grid.ColCount()), pick(2, grid.RowCount()));
                for (int r = 1; r < pasted.RowCount(); ++r) {
                    for (int c = 1; c < pasted.ColCount(); ++c) {
                        pasted.SetText(c, r,
                                       std::string(static_cast<std::size_t>(pick(0, 2)), 'p'));
                    }
                }
                for (int k = pick(0, 4); k > 0; --k) {
                    const int c = pick(1, pasted.ColCount() - 1);
                    const int r = pick(1, pasted.RowCount() - 1);
                    pasted.SetText(c, r, std::string(static_cast<std::size_t>(pick(0, 3)), 'q'));
                }
                // The highest start still keeps the paste inside the grid: a ColCount of 7 against
                // 4 allows 1 to 4, and from 4 the three data columns fill 4 to 6.
                const int c0 = pick(1, grid.ColCount() - pasted.ColCount() + 1);
                const int r0 = pick(1, grid.RowCount() - pasted.RowCount() + 1);
                // Only texts are expected to change. The plain side keeps its attr, so the record
                // comparison below would catch a paste that altered records.
                grid.PasteTexts(pasted, c0, r0);
                for (int r = 1; r < pasted.RowCount(); ++r) {
                    for (int c = 1; c < pasted.ColCount(); ++c) {
                        at(c0 + c - 1, r0 + r - 1).text = pasted.Text(c, r);
                    }
                }
            }
            // These must stop the test rather than let it go on, because the loops below index
            // plain by the grid's counts and would read outside it if the sizes differed.
            ASSERT_EQ(grid.RowCount() - 1, static_cast<int>(plain.size()));
            ASSERT_EQ(grid.ColCount() - 1, static_cast<int>(plain[0].size()));
            for (int r = 1; r < grid.RowCount(); ++r) {
                for (int c = 1; c < grid.ColCount(); ++c) {
                    ASSERT_EQ(grid.Text(c, r), at(c, r).text)
                        << "seed " << seed << " step " << step << " cell " << c << "," << r;
                    ASSERT_EQ(grid.Record(c, r), at(c, r).attr)
                        << "seed " << seed << " step " << step << " cell " << c << "," << r;
                }
            }
        }
    }
}

} // namespace
} // namespace cq
