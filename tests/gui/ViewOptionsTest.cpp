/*
 * Drives the main window through its menus, headers, mouse and keys and checks that what is drawn
 * agrees with the table document. The tests share the fixture's window. A change goes in through
 * an action, the model or the editor, and the grid's spans, the format roles and the markup pane
 * are then compared with values worked out afresh from the document. Spans and roles are read
 * straight after a change, while a shown pane builds its markup in the event loop, so tests let
 * events run before reading it. The last test exercises the markup view on its own, without a main
 * window.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"
#include "app/MarkupView.h"
#include "html/TableHtml.h"
#include "model/CellMerge.h"
#include "model/ModelInvariant.h"
#include "preview/PreviewPage.h"
#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>

#include <fstream>
#include <sstream>

namespace cq::testing {
namespace {

// The helpers work on the fixture's main, so a test starts its window before calling them. A
// GridRect lists left, top, right and bottom counted from 1, while the Qt view takes row before
// column and counts from 0: cell 3,4 is asked for as rowSpan(3, 2).
class ViewOptions : public GuiTest {
protected:
    // A table whose cell texts are their coordinates ("21" for 2,1), every view option on.
    MainWindow& StartShowingAll(int cols, int rows) {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(cols, rows));
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                SetText(c, r, std::to_string(c) + std::to_string(r));
            }
        }
        // Triggering flips a checkable item, so this turns the options on only if the window
        // started with them off.
        for (const char* option : {"showBlocks", "showFormat", "showMarkup"}) {
            Action(option)->trigger();
        }
        return w;
    }

    void Select(const GridRect& rect) { main->SetSelection(rect); }

    // Qt ignores a trigger on a disabled action, so the selection has to allow the command before
    // this is called.
    void Command(const char* name) {
        OpenMenu(*main, "cellMenu");
        Action(name)->trigger();
    }

    // Each cell of the grid that differs from what the document says it must be: drawn with its
    // block, which is the cell alone for a plain cell or with the blocks hidden.
    std::string SpansDifferingFromBlocks() const {
        // Row 0 and column 0 of the TableGrid are skipped, since the data cells start at 1. Qt
        // answers rowSpan, columnSpan and visualRect for a covered cell with those of the span
        // over it, so each cell of a block must give the same answers as its origin. For a block
        // {2, 2, 3, 4} that is a row span of 4 - 2 + 1 = 3 and a column span of 2 at all six
        // cells. The result names the faulty cells as "column,row " and is empty when the view
        // agrees.
        const GridView* grid = main->Grid();
        const TableGrid& cells = main->Document().grid;
        const bool shown = Action("showBlocks")->isChecked();
        std::ostringstream faults;
        for (int r = 1; r < cells.RowCount(); ++r) {
            for (int c = 1; c < cells.ColCount(); ++c) {
                const GridRect block = shown ? BlockRect(cells, c, r) : GridRect{c, r, c, r};
                const QModelIndex origin = CellIndex(*main, block.left, block.top);
                if (grid->rowSpan(r - 1, c - 1) != block.bottom - block.top + 1 ||
                    grid->columnSpan(r - 1, c - 1) != block.right - block.left + 1 ||
                    grid->visualRect(CellIndex(*main, c, r)) != grid->visualRect(origin)) {
                    faults << c << "," << r << " ";
                }
            }
        }
        return faults.str();
    }

    // The pane after the event loop has had its turn.
    const std::string& PaneMarkup() const {
        // A change to the table only marks a shown pane as waiting, so its markup may be old until
        // events are processed. A build still waiting afterwards fails here rather than as a
        // puzzling difference in the text.
        QCoreApplication::processEvents();
        EXPECT_FALSE(main->Markup()->BuildWaiting());
        return main->Markup()->Markup();
    }

    std::string Path(const char* name) const { return (folder.Path() / name).string(); }

    // The blocks' rectangles over the whole data area. Comparing two such lists shows whether a
    // block moved, grew, shrank, came or went, but not whether a text or an attribute changed.
    std::vector<GridRect> Blocks() const {
        const TableDocument& doc = main->Document();
        return BlocksMeeting(doc.grid, GridRect{1, 1, doc.DataColCount(), doc.DataRowCount()});
    }
};

// The steps build on each other: each rectangle is chosen for the blocks the steps before it left,
// so adding, dropping or reordering one shifts what the later ones hit.
TEST_F(ViewOptions, SpansAndPaneFollowEveryKindOfChange) {
    MainWindow& w = StartShowingAll(6, 6);
    QHeaderView* rows = w.Grid()->verticalHeader();
    QHeaderView* columns = w.Grid()->horizontalHeader();
    // blocksChange says whether Blocks() must differ after the step. It keeps a step honest: one
    // that quietly did nothing would pass the span and pane checks, but not this one.
    struct Step {
        const char* what;
        std::function<void()> make;
        bool blocksChange;
    };
    const Step steps[] = {
        {"join",
         [&] {
             // After the three joins the blocks are {2, 2, 3, 3}, {5, 5, 6, 6} and {1, 5, 3, 6}.
             // Moving row 1 to the end lifts them by one row, and moving column 4 to the left
             // pushes the first and third one column right, giving {3, 1, 4, 2}, {5, 4, 6, 5} and
             // {2, 4, 4, 5}.
             Select({2, 2, 3, 3});
             Command("joinCells");
         },
         true},
        {"join another",
         [&] {
             Select({5, 5, 6, 6});
             Command("joinCells");
         },
         true},
        {"join over two rows",
         [&] {
             Select({1, 5, 3, 6});
             Command("joinCells");
         },
         true},
        {"row moved to the end", [&] { rows->moveSection(0, 5); }, true},
        {"column moved to the left", [&] { columns->moveSection(3, 0); }, true},
        {"rows inserted inside two blocks",
         [&] {
             // The new row falls between rows 4 and 5, which both lower blocks span, so they grow
             // to rows 4 to 6 while the block in rows 1 and 2 stays.
             Select({1, 4, 1, 4});
             Action("insertRowBelow")->trigger();
         },
         true},
        {"a row inserted above every block and deleted again",
         [&] {
             // The blocks move down and up again, so the list ends as it began even though the
             // table changed twice.
             Select({1, 1, 1, 1});
             Action("insertRowAbove")->trigger();
             Action("deleteSelectedRows")->trigger();
         },
         false},
        {"a column inserted inside two blocks",
         [&] {
             // A column after column 3 widens {3, 1, 4, 2} to columns 3 to 5 and {2, 4, 4, 6} to
             // columns 2 to 5; the block to their right moves to columns 6 and 7.
             Select({3, 6, 3, 6});
             Action("insertColumnRight")->trigger();
         },
         true},
        {"a row deleted through two blocks",
         [&] {
             Select({1, 5, 1, 5});
             Action("deleteSelectedRows")->trigger();
         },
         true},
        {"the delete undone", [&] { Action("undo")->trigger(); }, true},
        {"and made again", [&] { Action("redo")->trigger(); }, true},
        {"the column of an origin deleted",
         [&] {
             // Column 3 holds the origin of the block in rows 1 and 2, so the origin must pass to
             // the next column. The block is {3, 1, 4, 2} again, which the next steps rely on when
             // they write to cell 3,1.
             Select({3, 6, 3, 6});
             Action("deleteSelectedColumns")->trigger();
         },
         true},
        {"text typed into an origin",
         [&] { w.Grid()->model()->setData(CellIndex(w, 3, 1), QStringLiteral("typed")); }, false},
        {"header and alignment of a block",
         [&] { Change([](TableEditor& e) {
                   e.SetCellAttributes({3, 1, 4, 2}, {3, 1, true});
               }); },
         false},
        {"row alignment",
         [&] { Change([](TableEditor& e) {
                   e.StoreRowAlignments(1, 2, {2, 3});
               }); }, false},
        {"table attributes",
         [&] {
             SetAttributes([](TableAttributes& a) {
                 a.caption = "表";
                 a.headerRows = 1;
                 a.oneLineRows = false;
             });
         },
         false},
        {"a block pasted, growing the table",
         [&] {
             // The pasted cell is two columns wide and lands on the last column of a 6 x 6 table,
             // so the table grows to 7 columns and gains the block {6, 6, 7, 6}.
             services.clipboardHtml =
                 QStringLiteral("<table><tr><td colspan=2>p</td></tr></table>");
             Select({6, 6, 6, 6});
             Action("paste")->trigger();
         },
         true},
        {"row and column appended",
         [&] {
             Action("appendRow")->trigger();
             Action("appendColumn")->trigger();
         },
         false},
        {"rows deleted until the blocks at the bottom shrink",
         [&] {
             // The table has 7 rows by now. Removing three takes the pasted block in row 6 away
             // and cuts the two blocks in rows 4 and 5 down to row 4.
             for (int i = 0; i < 3; ++i) {
                 Action("deleteLastRow")->trigger();
             }
         },
         true},
        {"columns deleted until a block shrinks",
         [&] {
             // Going from 8 columns to 5 cuts the block in columns 5 and 6 down to a single cell.
             for (int i = 0; i < 3; ++i) {
                 Action("deleteLastColumn")->trigger();
             }
         },
         true},
        {"unjoin",
         [&] {
             // Unjoins only the block with its origin at 3,1. The one in row 4 must remain, or the
             // unjoin all after it would have nothing to change.
             Select({3, 1, 3, 1});
             Command("unjoinCells");
         },
         true},
        {"unjoin all", [&] { Action("unjoinAll")->trigger(); }, true},
        {"unjoin all undone", [&] { Action("undo")->trigger(); }, true},
        {"and made again", [&] { Action("redo")->trigger(); }, true},
        {"a table opened",
         [&] {
             // The stream is a temporary, so the file is flushed and closed at the end of this
             // statement, before the open command reads it. The opened table has one block, {1, 1,
             // 1, 2}, where the table before had none.
             std::ofstream(folder.Path() / "in.html")
                 << "<table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr></table>";
             services.fileAnswers = QStringList{QString::fromStdString(Path("in.html"))};
             // Answers the question about the unsaved changes, so that the open goes ahead.
             services.answers = QStringList{QStringLiteral("保存しない(&N)")};
             Action("openFile")->trigger();
         },
         true},
        {"the opened table undone", [&] { Action("undo")->trigger(); }, true},
    };
    for (const Step& step : steps) {
        const std::vector<GridRect> before = Blocks();
        step.make();
        EXPECT_EQ(CheckModelInvariant(w.Document()), "") << step.what;
        EXPECT_EQ(Blocks() != before, step.blocksChange) << step.what;
        EXPECT_EQ(SpansDifferingFromBlocks(), "") << step.what;
        EXPECT_EQ(PaneMarkup(), BuildTableMarkup(w.Document(), w.Output())) << step.what;
    }
    // Undo and redo pass each step's changes the other way, inserts and removes of rows
    // before or after the cells of the blocks they widened or shrank.
    for (const char* item : {"undo", "redo"}) {
        // Runs until the item is disabled, which takes the undo round past the steps above and
        // back through the changes that filled the table. The redo round then goes forward to the
        // opened table. The counter only tells which step failed.
        for (int taken = 1; Action(item)->isEnabled(); ++taken) {
            Action(item)->trigger();
            ASSERT_EQ(CheckModelInvariant(w.Document()), "") << item << " " << taken;
            EXPECT_EQ(SpansDifferingFromBlocks(), "") << item << " " << taken;
            EXPECT_EQ(PaneMarkup(), BuildTableMarkup(w.Document(), w.Output()))
                << item << " " << taken;
        }
    }
}

// Past a few dozen spans the view's spans are cleared and set again; the rest must come back.
TEST_F(ViewOptions, MovingARowOfManyBlocks) {
    MainWindow& w = StartShowingAll(140, 4);
    Change([](TableEditor& e) {
        // Joins columns 1-2, 3-4 and so on to 139-140, which makes 70 blocks in row 1. With the
        // one in row 4 that is 71.
        for (int c = 1; c < 140; c += 2) {
            e.JoinCells(GridRect{c, 1, c + 1, 1});
        }
        e.JoinCells(GridRect{3, 4, 6, 4});
    });
    ASSERT_EQ(Blocks().size(), 71u);
    EXPECT_EQ(SpansDifferingFromBlocks(), "");
    // Row 1 moves to row 3 with its 70 blocks. The block in row 4 is not part of the move, so it
    // shows whether spans outside the moved rows are set again.
    w.Grid()->verticalHeader()->moveSection(0, 2);
    EXPECT_EQ(w.Document().grid.Record(1, 3).merge, MergeRole::origin);
    EXPECT_EQ(SpansDifferingFromBlocks(), "");
}

TEST_F(ViewOptions, BlocksHiddenAndShownAgain) {
    MainWindow& w = StartShowingAll(4, 4);
    Select({1, 1, 2, 2});
    Command("joinCells");
    Action("showBlocks")->trigger();
    // The document still holds the block; only its drawing is gone, so the helper now expects a
    // span of one for each cell.
    EXPECT_EQ(w.Grid()->rowSpan(0, 0), 1);
    EXPECT_EQ(SpansDifferingFromBlocks(), "");
    // Changes made while hidden are drawn once shown.
    Select({3, 3, 4, 4});
    Command("joinCells");
    Action("appendRow")->trigger();
    Action("showBlocks")->trigger();
    EXPECT_EQ(w.Grid()->rowSpan(2, 2), 2);
    EXPECT_EQ(SpansDifferingFromBlocks(), "");
}

TEST_F(ViewOptions, AClickInsideADrawnBlockSelectsItsOrigin) {
    MainWindow& w = StartShowingAll(5, 5);
    Select({2, 2, 3, 4});
    Command("joinCells");
    GridView* grid = w.Grid();
    for (bool editing : {false, true}) {
        // The item toggles, so it is triggered only when its state differs from the one wanted.
        if (Action("cellEditing")->isChecked() != editing) {
            Action("cellEditing")->trigger();
        }
        // Moves the selection off the block and leaves a note in the status bar, so that the
        // checks below can only be met by the click that follows.
        ClickCell(w, 5, 5);
        w.Status().NotePanel()->setText(QStringLiteral("old"));
        // The bottom right cell of the block, where it would lie without the span.
        grid->scrollTo(CellIndex(w, 3, 4));
        // Column 2 and row 3 of the view are cell 3,4. The positions are read after the scroll,
        // because scrolling changes them, and the 3 pixels keep the click off the cell's edge.
        const QPoint inside(grid->columnViewportPosition(2) + 3, grid->rowViewportPosition(3) + 3);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, inside);
        EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2})) << editing;
        EXPECT_EQ(w.Status().NotePanel()->text(), QString()) << editing;
    }
}

// A range dragged or shift-clicked over drawn blocks takes them whole, as one rectangle: the
// view's own way makes a range of each cell, which over a block of the whole largest table
// held the program for minutes.
TEST_F(ViewOptions, SelectingOverDrawnBlocksTakesThemWhole) {
    MainWindow& w = StartShowingAll(6, 6);
    Change([](TableEditor& e) {
        e.JoinCells({2, 2, 3, 4});
        e.JoinCells({4, 4, 5, 5});
    });
    // The drag covers {1, 1, 2, 2}, which touches the first block and so grows to {1, 1, 3, 4}.
    // The second block starts at column 4 and stays out.
    DragCells(w, 1, 1, 2, 2);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 3, 4}));
    EXPECT_EQ(w.Grid()->selectionModel()->selection().size(), 1);
    // The range still starts at 1,1. Reaching cell 4,5 brings in the second block, so the right
    // edge goes to column 5.
    ClickCell(w, 4, 5, Qt::ShiftModifier);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 5, 5}));
    EXPECT_EQ(w.Grid()->selectionModel()->selection().size(), 1);
    // Shift+Down has to leave the second block and take in row 6, not stop at another row inside
    // the block.
    QTest::keyClick(w.Grid(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 5, 6}));
    EXPECT_EQ(w.Grid()->selectionModel()->selection().size(), 1);
}

TEST_F(ViewOptions, FormatShowsHeaderCellsAndBrowserAlignment) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    Change([](TableEditor& e) {
        // Both cells get the header attribute before the join, so the check on cell 2,1 below
        // shows that a covered cell presents no format even though it was a header of its own.
        e.SetCellAttributes({1, 1, 2, 1}, {0, 0, true});
        e.SetCellAttributes({3, 3, 3, 3}, {3, 1, false});
        e.StoreColumnAlignments(2, 2, {3, 3});
        e.JoinCells({1, 1, 2, 1});
    });
    const QModelIndex header = CellIndex(w, 1, 1);
    const QModelIndex plain = CellIndex(w, 2, 2);
    const QModelIndex aligned = CellIndex(w, 3, 3);
    for (int role : {Qt::FontRole, Qt::BackgroundRole, Qt::TextAlignmentRole}) {
        EXPECT_FALSE(header.data(role).isValid()) << "format hidden, role " << role;
    }

    // Listens from before the switch: showing the format must arrive as one ranged change and not
    // as a model reset, which would cost the view its selection.
    ModelSignals seen(w.Grid()->model());
    Action("showFormat")->trigger();
    EXPECT_EQ(seen.changed.count(), 1);
    EXPECT_EQ(seen.reset.count(), 0);
    EXPECT_TRUE(header.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(header.data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(plain.data(Qt::FontRole).isValid());
    EXPECT_FALSE(plain.data(Qt::BackgroundRole).isValid());
    const auto alignment = [](const QModelIndex& i) {
        return i.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // The header cell has no alignment of its own and is shown centred. The plain cell stays left
    // although its column is set to 3, and cell 3,3 follows its own values, right and top.
    EXPECT_EQ(alignment(header), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(alignment(plain), Qt::AlignLeft | Qt::AlignVCenter) << "no column alignment";
    EXPECT_EQ(alignment(aligned), Qt::AlignRight | Qt::AlignTop);
    EXPECT_FALSE(CellIndex(w, 2, 1).data(Qt::FontRole).isValid()) << "a covered cell";

    // A row's alignment is redrawn over its row.
    Change([](TableEditor& e) { e.StoreRowAlignments(2, 2, {3, 3}); });
    // Row 2 across the three columns. The third argument of dataChanged lists the roles, and a
    // view may skip the redraw of a role left out of it.
    EXPECT_EQ(seen.LastChanged(), (GridRect{1, 2, 3, 2}));
    EXPECT_TRUE(seen.changed.last().at(2).value<QList<int>>().contains(Qt::TextAlignmentRole));
    EXPECT_EQ(alignment(plain), Qt::AlignRight | Qt::AlignBottom);
}

TEST_F(ViewOptions, StartStatesComeFromTheSettings) {
    // Written before Start, since the window takes the options from the settings as it starts.
    std::ofstream(folder.Path() / "cellquilt.INI")
        << "[setting]\nShowBlocks=1\nShowFormat=1\nShowMarkup=1\n";
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    for (const char* option : {"showBlocks", "showFormat", "showMarkup"}) {
        EXPECT_TRUE(Action(option)->isChecked()) << option;
    }
    EXPECT_TRUE(w.Markup()->isVisible());
    Change([](TableEditor& e) { e.JoinCells({1, 1, 3, 2}); });
    EXPECT_EQ(w.Grid()->columnSpan(0, 0), 3);
    EXPECT_EQ(PaneMarkup(), BuildTableMarkup(w.Document(), w.Output()));
}

TEST_F(ViewOptions, PaneBuildsOnlyWhileShownAndCopiesItsSelection) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2));
    MarkupPane* pane = w.Markup();
    EXPECT_FALSE(pane->isVisible());
    SetText(1, 1, "A");
    // A hidden pane does not even queue a build, so editing costs nothing for it.
    EXPECT_FALSE(pane->BuildWaiting());
    EXPECT_EQ(pane->Markup(), "") << "nothing built while hidden";

    Action("showMarkup")->trigger();
    const std::string markup = BuildTableMarkup(w.Document(), w.Output());
    // Read without processing events: showing the pane builds at once, unlike a later change to
    // the table.
    EXPECT_EQ(pane->Markup(), markup);
    EXPECT_EQ(pane->SizeLabel()->text(), QString::number(markup.size()) + QStringLiteral(" ﾊﾞｲﾄ"));

    // A change waits for the event loop, and several changes make one build.
    SetText(2, 2, "日本");
    SetText(1, 2, "B");
    EXPECT_TRUE(pane->BuildWaiting());
    EXPECT_EQ(PaneMarkup(), BuildTableMarkup(w.Document(), w.Output()));

    pane->View()->setFocus();
    QTest::keyClick(pane->View(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane->View(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(services.clipboard.size(), 1);
    EXPECT_EQ(services.clipboard.last().toStdString(), PaneMarkup());

    pane->close();
    EXPECT_FALSE(Action("showMarkup")->isChecked()) << "the close box unchecks the item";
}

// The copy, preview and save commands take the markup of the table as it stands whether the pane
// is hidden, waits to build or shows the markup, in either HTML form; a build of theirs leaves
// the markup the pane shows as it was.
TEST_F(ViewOptions, CommandsTakeTheMarkupOfTheTableAsItStands) {
    for (const char* version : {"HTML4", "HTML3.2"}) {
        // The first save of each round thus meets no file, while the later two meet the page saved
        // before. Removing a file that is not there is no error.
        std::filesystem::remove(Path("saved.html")); // a new page, then the table's own
        MainWindow& w = Start(QString::fromLatin1(version), StartWith(2, 2));
        MarkupPane* pane = w.Markup();
        int changes = 0;
        // The lambda returns void because ASSERT_EQ leaves with a plain return; a failed one ends
        // this state only and the test goes on with the next.
        const auto commandsAfterAChange = [&](const std::string& state) {
            // The number makes each text new, so markup kept from an earlier state cannot pass for
            // the current one.
            SetText(1, 1, "変更" + std::to_string(++changes));
            if (state == "shown") {
                QCoreApplication::processEvents();
            }
            EXPECT_EQ(pane->BuildWaiting(), state == "waiting") << version << " " << state;
            const std::string markup = BuildTableMarkup(w.Document(), w.Output());
            // While a build waits, this is still the markup from before the change, for example
            // with "変更1" when the table already holds "変更2". The commands must give out the new
            // text and leave this one in the pane.
            const std::string shown = pane->Markup();
            services.clipboard.clear();
            Action("copyMarkup")->trigger();
            ASSERT_EQ(services.clipboard.size(), 1);
            EXPECT_EQ(services.clipboard.back().toStdString(), markup) << version << " " << state;
            Action("openPreview")->trigger();
            EXPECT_EQ(FileBytes(w.Output().previewFile),
                      BuildPreviewPage(w.Document(), w.Output(), markup).value())
                << version << " " << state;
            services.fileAnswers = {QString::fromStdString(Path("saved.html"))};
            Action("saveAs")->trigger();
            // A saved page holds the table's file markup, which a builder of its own makes, so it
            // is not compared with the markup used for the copy and the preview.
            EXPECT_EQ(BodyOfPage(FileBytes(Path("saved.html"))),
                      BuildTableFileMarkup(w.Document(), w.Output().lowerCaseTags))
                << version << " " << state;
            EXPECT_EQ(pane->Markup(), shown) << version << " " << state;
        };
        commandsAfterAChange("hidden");
        Action("showMarkup")->trigger();
        commandsAfterAChange("waiting");
        commandsAfterAChange("shown");
        EXPECT_EQ(PaneMarkup(), BuildTableMarkup(w.Document(), w.Output())) << version;
    }
}

// Offsets count bytes of the UTF-8 text; a selection over a line end holds its CR LF.
TEST_F(ViewOptions, MarkupViewSelectsByMouse) {
    MarkupView view;
    view.resize(300, 200);
    view.show();
    view.SetText("<td>表</td>\r\nxyz\r\n");
    const QFontMetricsF metrics(view.font());
    const int lineHeight = view.fontMetrics().lineSpacing();
    // Measured with the view's own font, so the click hits whichever font is in use. It lands just
    // after 表, at byte 7: four bytes for the tag and three for the character.
    const qreal afterWide = 4 + metrics.horizontalAdvance(QStringLiteral("<td>表"));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(afterWide) + 1, lineHeight / 2));
    const qreal afterX = 4 + metrics.horizontalAdvance(QLatin1Char('x'));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(static_cast<int>(afterX), lineHeight + lineHeight / 2));
    // The selection runs from byte 7 to byte 15: five bytes of the closing tag, the CR LF and the
    // x.
    EXPECT_EQ(view.SelectedText(), "</td>\r\nx");
    // Below the last line is its end; the text ends with a line end, so the last line is empty.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 190));
    // A second shift-click keeps the start at byte 7 and moves only the end, now to byte 19, the
    // length of the text.
    EXPECT_EQ(view.SelectedText(), "</td>\r\nxyz\r\n");
}

} // namespace
} // namespace cq::testing
