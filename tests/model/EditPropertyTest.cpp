/*
 * Checks properties over long random edit sequences instead of fixed results. The first test calls
 * the model's functions directly on a TableDocument and compares each outcome with a copy taken
 * before the call or with the row and column counts. The second drives a TableEditor through
 * RandomCommand and compares its table with strings kept for each history step. Both draw from an
 * mt19937 with listed seeds, so the seed and step in a failure message lead back to the same
 * sequence. A draw added or removed anywhere shifts all the draws after it.
 */
#include "TableFixture.h"
#include "html/TableHtml.h"
#include "model/CellMerge.h"
#include "model/CellTexts.h"
#include "model/PasteCells.h"
#include "model/RowColumnOperations.h"
#include "model/TableEditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace cq {
namespace {

using testing::Dump;
using testing::MakeTable;
using testing::Picture;

// Random edits on small tables: whatever the order, the model invariant and the merged-block
// rules hold after every step, a refused move changes nothing and names a block it would cut,
// rows or columns inserted and deleted again leave the table as it was, and the header and
// footer rows stay within the data rows.
TEST(EditProperty, RandomEditSequencesKeepTheModelSound) {
    // Each seed has its own table and its own tallies, so the floors at the end of the body must
    // be reached by every seed alone, not by the eight together.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 rng(seed);
        // Both ends belong to the range, so pick(1, n) is a valid 1-based row or column number.
        // The distribution requires lo <= hi, which holds as long as the table has at least one
        // row and one column.
        const auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        TableDocument doc = MakeTable(pick(1, 5), pick(1, 5));
        // Header and footer together start out filling the table: 4 rows give 1 and 3, a single
        // row gives 0 and 1. With no body row to spare, a deletion that failed to lower the counts
        // would break the limit checked after each step.
        doc.headerRows = doc.DataRowCount() > 1 ? 1 : 0;
        doc.footerRows = doc.DataRowCount() - doc.headerRows;
        // Two corners are drawn in any order and then sorted, so columns 4 and 2 become left 2 and
        // right 4. The counts are read at each call, which keeps the rectangle inside the table as
        // it is at that moment.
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
            // Numbers 0 to 2 join and 10 to 12 move. A 4 that fails its second draw matches no
            // later branch either and ends in the last one, so four out of five of them are moves
            // as well. Unjoining everything thus happens about once in 65 steps, and blocks live
            // long enough to get in the way of other edits.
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
                // With 7 columns the coin is not drawn and the row branch is tried at once. When
                // the rows are at 7 too, the step changes nothing and only the checks below run.
                if (doc.DataColCount() < 7 && pick(0, 1) == 0) {
                    AppendColumn(doc);
                } else if (doc.DataRowCount() < 7) {
                    AppendRow(doc);
                }
                what = "append";
            } else if (op == 6) {
                const GridRect sel = anyRect();
                // The selection passed in may lie on the very row or column that goes. The one
                // handed back must fit the smaller table, which is why the counts below are read
                // after the deletion.
                const auto deleted =
                    pick(0, 1) == 0 ? DeleteLastRow(doc, sel) : DeleteLastColumn(doc, sel);
                if (deleted) {
                    const GridRect s = deleted->selection;
                    ASSERT_TRUE(s.left >= 1 && s.left <= s.right && s.right <= doc.DataColCount() &&
                                s.top >= 1 && s.top <= s.bottom && s.bottom <= doc.DataRowCount())
                        << "seed " << seed << " step " << step;
                }
                what = "delete";
            } else if (op == 7) {
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                // The position count + 1 is valid too and puts the new rows or columns after the
                // last one.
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
                    // The returned selection has to cover exactly the n new rows or columns, or
                    // this would delete old ones or leave new ones. Past 7 the deletion is
                    // certain: 6 and 2 make 8 and go back to 6, while 5 and 2 make 7 and stay in
                    // half of the cases. No insert therefore leaves more than 7.
                    ASSERT_TRUE(byColumn ? DeleteColumns(doc, inserted->selection)
                                         : DeleteRows(doc, inserted->selection));
                    ASSERT_EQ(Picture(doc), Picture(before)) << "seed " << seed << " step " << step;
                    // The picture shows texts and blocks, so the alignment lists and the two
                    // counts need comparisons of their own.
                    ASSERT_EQ(doc.columnAlignments, before.columnAlignments);
                    ASSERT_EQ(doc.rowAlignments, before.rowAlignments);
                    ASSERT_EQ(doc.headerRows, before.headerRows);
                    ASSERT_EQ(doc.footerRows, before.footerRows);
                }
                what = "insert";
            } else if (op == 8) {
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                const GridRect sel = anyRect();
                // Only the extent along the chosen direction counts: for columns the rows of the
                // selection play no part, and the other way round.
                const int spanned = byColumn ? sel.right - sel.left + 1 : sel.bottom - sel.top + 1;
                const auto deleted = byColumn ? DeleteColumns(doc, sel) : DeleteRows(doc, sel);
                // A deletion that would take every column or row is refused. With 3 columns, a
                // selection over 1 to 2 is carried out and one over 1 to 3 returns nothing; a
                // table of one row refuses any row deletion.
                ASSERT_EQ(deleted.has_value(), spanned < count);
                if (deleted) {
                    ++rangeDeletes;
                    ASSERT_EQ(byColumn ? doc.DataColCount() : doc.DataRowCount(), count - spanned);
                    const GridRect s = deleted->selection;
                    ASSERT_TRUE(s.IsSingleCell() && s.left <= doc.DataColCount() &&
                                s.top <= doc.DataRowCount());
                }
                what = "delete range";
            } else if (op == 9) {
                ClearCellTexts(doc, anyRect());
                what = "clear";
            } else {
                // A move draws both ends from the whole table, so it may go either way, to a
                // neighbour or across several rows or columns.
                const bool byColumn = pick(0, 1) == 0;
                const int count = byColumn ? doc.DataColCount() : doc.DataRowCount();
                const int from = pick(1, count);
                const int to = pick(1, count);
                const TableDocument before = doc;
                const bool moved = byColumn ? MoveColumn(doc, from, to) : MoveRow(doc, from, to);
                if (moved) {
                    ++moves;
                    const auto& list = byColumn ? doc.columnAlignments : doc.rowAlignments;
                    const auto& listBefore =
                        byColumn ? before.columnAlignments : before.rowAlignments;
                    // Entry i of a list belongs to column or row i and slot 0 to none, hence no
                    // offset. The entry that was at the start must now be found at the target.
                    ASSERT_EQ(list[static_cast<std::size_t>(to)],
                              listBefore[static_cast<std::size_t>(from)]);
                    ASSERT_EQ(byColumn ? doc.grid.Text(to, 1) : doc.grid.Text(1, to),
                              byColumn ? before.grid.Text(from, 1) : before.grid.Text(1, from));
                } else {
                    ++refusedMoves;
                    // The block is looked up after the refusal, on a table that must still be as
                    // it was. It has to be a whole block, the same as BlockRect finds from its top
                    // left cell, and to reach over more than one column or row in the direction of
                    // the move, since a block only one wide cannot be cut by it.
                    const auto cut = byColumn ? BlockCutByColumnMove(doc, from, to)
                                              : BlockCutByRowMove(doc, from, to);
                    ASSERT_TRUE(cut) << "seed " << seed << " step " << step;
                    ASSERT_EQ(BlockRect(doc.grid, cut->left, cut->top), *cut);
                    ASSERT_GT(byColumn ? cut->right - cut->left : cut->bottom - cut->top, 0);
                    ASSERT_EQ(Picture(doc), Picture(before)) << "seed " << seed << " step " << step;
                    ASSERT_EQ(doc.columnAlignments, before.columnAlignments);
                    ASSERT_EQ(doc.rowAlignments, before.rowAlignments);
                }
                what = "move";
            }
            // The check returns a description of what is broken and an empty string for a sound
            // table, so a failure prints the reason together with the last operation and the
            // picture.
            ASSERT_EQ(CheckModelInvariant(doc), "")
                << "seed " << seed << " step " << step << " after " << what << "\n"
                << Picture(doc);
            ASSERT_GE(doc.headerRows, 0);
            ASSERT_GE(doc.footerRows, 0);
            ASSERT_LE(doc.headerRows + doc.footerRows, doc.DataRowCount());
            // Give each row and column a distinct entry so that moves are seen to carry them.
            if (step % 50 == 0) {
                // Columns get 1, 2, 3 and rows 101, 102, 103, so an entry that slipped from one
                // list into the other would show as well. This is repeated every 50 steps because
                // appended and inserted rows and columns bring entries that are not distinct.
                for (std::size_t i = 1; i < doc.columnAlignments.size(); ++i) {
                    doc.columnAlignments[i] = static_cast<std::int32_t>(i);
                }
                for (std::size_t i = 1; i < doc.rowAlignments.size(); ++i) {
                    doc.rowAlignments[i] = static_cast<std::int32_t>(100 + i);
                }
            }
        }
        // The sequences reach every kind of outcome.
        EXPECT_GT(joins, 50) << seed;
        // These floors catch a run that passes because it hardly tried anything. 3000 steps draw
        // each operation number about 230 times, so a change to the numbers or the limits above
        // that makes an outcome rare is noticed here.
        EXPECT_GT(moves, 50) << seed;
        EXPECT_GT(refusedMoves, 10) << seed;
        EXPECT_GT(widenings, 10) << seed;
        EXPECT_GT(rangeDeletes, 50) << seed;
    }
}

// One command of 1 to 3 random changes through the editor, on a table kept small.
void RandomCommand(TableEditor& editor, const std::function<int(int, int)>& pick) {
    // The draws below index this array, 0 to 4 for cell texts and 0 to 2 for captions, so a new
    // entry needs wider draws to be used.
    static const std::string kTexts[] = {"", "a", "表", "[連結]", std::string(300, 'x')};
    // The unit stays open until the function returns, which makes all the changes of one call at
    // most one history step.
    const EditUnit unit(editor, "命令");
    for (int changes = pick(1, 3); changes > 0; --changes) {
        // The document is a live reference, but the two counts are copies that go stale once a
        // change is made. They are therefore read afresh for each change and used for that one
        // only.
        const TableDocument& doc = editor.Document();
        const int cols = doc.DataColCount();
        const int rows = doc.DataRowCount();
        const auto anyRect = [&] {
            const int c1 = pick(1, cols);
            const int c2 = pick(1, cols);
            const int r1 = pick(1, rows);
            const int r2 = pick(1, rows);
            return GridRect{std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2)};
        };
        const bool byColumn = pick(0, 1) == 0;
        // Of the 20 values only 11 has no label, so the default branch stands for that one, the
        // table attributes. Results are ignored in all the branches: a refused change is wanted
        // here, since a command made of refusals must leave no step.
        switch (pick(0, 19)) {
        case 0:
        case 1:
            editor.SetCellText(pick(1, cols), pick(1, rows), kTexts[pick(0, 4)]);
            break;
        case 2:
        case 3:
            editor.JoinCells(anyRect());
            break;
        case 4:
            editor.UnjoinCells(anyRect());
            break;
        case 5:
            if (pick(0, 3) == 0) {
                editor.UnjoinAllCells();
            }
            break;
        case 6:
            if (byColumn && cols < 6) {
                editor.AppendColumn();
            } else if (!byColumn && rows < 6) {
                editor.AppendRow();
            }
            break;
        case 7:
            byColumn ? editor.DeleteLastColumn(anyRect()) : editor.DeleteLastRow(anyRect());
            break;
        case 8: {
            const int count = byColumn ? cols : rows;
            byColumn ? editor.MoveColumn(pick(1, count), pick(1, count))
                     : editor.MoveRow(pick(1, count), pick(1, count));
            break;
        }
        case 12: {
            const int count = byColumn ? cols : rows;
            // Starting below 6 and adding at most 2, an insert ends at 7 at the most.
            if (count < 6) {
                const int at = pick(1, count + 1);
                byColumn ? editor.InsertColumns(at, pick(1, 2)) : editor.InsertRows(at, pick(1, 2));
            }
            break;
        }
        case 13:
            byColumn ? editor.DeleteColumns(anyRect()) : editor.DeleteRows(anyRect());
            break;
        case 14:
            editor.ClearCellTexts(anyRect());
            break;
        case 15: {
            // Cells from the clipboard, a block among them now and then, with their formats or
            // as plain text.
            PastedCells pasted;
            pasted.cells = MakeTable(pick(1, 3), pick(1, 2)).grid;
            if (pick(0, 1) == 0) {
                // The block covers all four cells, and the attribute is put on its covered lower
                // right cell, so that a covered cell carries something of its own.
                TableDocument block = MakeTable(2, 2, {GridRect{1, 1, 2, 2}});
                block.grid.Record(2, 2).align = 3;
                pasted.cells = block.grid;
            }
            pasted.textsOnly = pick(0, 2) == 0;
            const int col = pick(1, cols);
            const int row = pick(1, rows);
            // A refused paste goes to the editor too, to change nothing; one that is made only
            // while the table stays small.
            const auto plan = PlanPaste(doc, col, row, pasted);
            // A refusal leaves this pointer null, and the test for null comes first so that the
            // sizes are read from a real plan only.
            const auto* planned = std::get_if<PastePlan>(&plan);
            if (!planned || (planned->colCount <= 7 && planned->rowCount <= 7)) {
                editor.PasteCells(pasted, col, row);
            }
            break;
        }
        case 16:
            if (pick(0, 3) == 0) {
                // The block takes rows 1 and 2 of column 1, so at least 2 rows are drawn. The
                // differing covered text and header count must disappear again when the
                // replacement is undone.
                TableDocument table = MakeTable(pick(1, 4), pick(2, 4), {GridRect{1, 1, 1, 2}});
                table.coveredCellText = "<j>";
                table.headerRows = 1;
                editor.ReplaceTable(std::move(table));
            }
            break;
        case 17:
            editor.ClearCells(anyRect());
            break;
        case 18:
            editor.FillCells(anyRect(), byColumn ? FillDirection::right : FillDirection::down);
            break;
        case 19: {
            const GridRect r = anyRect();
            editor.SortRows(
                testing::SortOf(r.top, r.bottom,
                                {SortKey{pick(1, cols), pick(0, 1) == 1,
                                         pick(0, 1) == 1 ? SortKind::number : SortKind::text}}));
            break;
        }
        case 9:
            editor.SetCellAttributes(anyRect(),
                                     CellAttributes{std::uint8_t(pick(0, 4)),
                                                    std::uint8_t(pick(0, 4)), pick(0, 1) == 1});
            break;
        case 10: {
            const GridRect r = anyRect();
            const AlignPair pair{std::uint8_t(pick(0, 4)), std::uint8_t(pick(0, 4))};
            byColumn ? editor.StoreColumnAlignments(r.left, r.right, pair)
                     : editor.StoreRowAlignments(r.top, r.bottom, pair);
            break;
        }
        default: {
            // Copying from the document takes its table-wide part, so the fields not set below
            // keep their values. The footer is drawn from what the header leaves: with 5 rows and
            // a header of 3 it is 0 to 2.
            TableAttributes attributes = doc;
            attributes.caption = kTexts[pick(0, 2)];
            attributes.headerRows = pick(0, rows);
            attributes.footerRows = pick(0, rows - attributes.headerRows);
            attributes.border = pick(0, 2);
            editor.SetTableAttributes(attributes);
            break;
        }
        }
    }
}

// Random commands through the editor, with undos and redos of a few steps between them. After
// every command, undoing every step gives the first table back, markup byte for byte and every
// record, and redoing every step the last; now and then each step between is checked on the
// way. A command that made no step changed nothing; one that made a step after undos dropped
// the steps that could have been made again.
TEST(EditProperty, UndoAndRedoGiveBackEveryTableExactly) {
    const MarkupOptions output;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        const std::function<int(int, int)> pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        TableEditor editor;
        editor.NewTable(TableStart{pick(1, 4), pick(1, 4), {}, "[連結]"});
        // The dump is joined to the markup so that a difference in the document counts even where
        // the markup comes out the same.
        const auto now = [&] {
            return BuildTableMarkup(editor.Document(), output) + Dump(editor.Document());
        };
        // states[i] is the table after i steps; `at` steps can be undone.
        std::vector<std::string> states{now()};
        // Beyond states[at] lie the states that can be made again, so states.size() - 1 - at redos
        // are possible.
        std::size_t at = 0;
        int droppedRedos = 0;
        int noSteps = 0;
        for (int command = 0; command < 200; ++command) {
            const std::string where =
                "seed " + std::to_string(seed) + " command " + std::to_string(command);
            // One draw in ten asks for undos and one for a redo. When there is nothing to undo or
            // redo, the draw goes on to a new command instead.
            const int op = pick(0, 9);
            if (op == 0 && at > 0) {
                // The number of undos is capped by `at`, so each of them must succeed.
                for (int k = pick(1, static_cast<int>(std::min<std::size_t>(at, 3))); k > 0; --k) {
                    ASSERT_TRUE(editor.Undo());
                    --at;
                }
                ASSERT_EQ(now(), states[at]) << where;
                continue;
            }
            if (op == 1 && at + 1 < states.size()) {
                ASSERT_TRUE(editor.Redo());
                ++at;
                ASSERT_EQ(now(), states[at]) << where;
                continue;
            }
            const std::size_t redos = editor.History().RedoCount();
            const std::size_t undos = editor.History().UndoCount();
            RandomCommand(editor, pick);
            ASSERT_EQ(CheckModelInvariant(editor.Document()), "") << where;
            // An equal undo count means that the command made no step. This works because the
            // history keeps all the steps of a run; one that discarded old steps would break the
            // comparison.
            if (editor.History().UndoCount() == undos) {
                ++noSteps;
                ASSERT_EQ(now(), states[at]) << where << ": no step, yet a change";
                ASSERT_EQ(editor.History().RedoCount(), redos) << where;
                continue;
            }
            ASSERT_EQ(editor.History().UndoCount(), undos + 1) << where;
            ASSERT_FALSE(editor.History().CanRedo()) << where;
            droppedRedos += redos > 0 ? 1 : 0;
            // States that can no longer be made again are cut off before the new one is added.
            // With at = 3 and 6 states, 4 are kept, the new one becomes states[4] and `at` follows
            // to 4.
            states.resize(at + 1);
            states.push_back(now());
            ++at;

            // Every new step is followed by a walk through the whole history, but building the
            // strings at each stop is left to every tenth command. The others compare only the two
            // ends.
            const bool stepwise = command % 10 == 0;
            for (std::size_t i = at; i > 0; --i) {
                ASSERT_TRUE(editor.Undo());
                if (stepwise || i == 1) {
                    ASSERT_EQ(now(), states[i - 1]) << where << ", undone to " << i - 1;
                }
            }
            // Exactly `at` undos must empty the history. The redos below then bring the editor
            // back to states[at], where the next command expects it.
            ASSERT_FALSE(editor.History().CanUndo());
            for (std::size_t i = 0; i < at; ++i) {
                ASSERT_TRUE(editor.Redo());
                if (stepwise || i + 1 == at) {
                    ASSERT_EQ(now(), states[i + 1]) << where << ", redone to " << i + 1;
                }
            }
        }
        EXPECT_GT(droppedRedos, 5) << seed;
        EXPECT_GT(noSteps, 5) << seed;
        EXPECT_GT(states.size(), 50u) << seed;
    }
}

} // namespace
} // namespace cq
