// The grid with its blocks and format drawn and the markup pane open, on the largest table: each
// benchmark times one change from the command until the grid has repainted and the pane holds
// the new markup. The tables are made while the timer is stopped.
#include "../LargestTable.h"
#include "app/Application.h"
#include "app/BlockSpans.h"
#include "app/GridModel.h"
#include "app/GridView.h"
#include "app/MarkupPane.h"
#include "app/MarkupView.h"
#include "app/PlatformServices.h"
#include "html/TableHtml.h"
#include "import/ReadableText.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace cq {
namespace {

// The window's parts as the main window puts them together, the grid and the pane side by side.
struct Screen {
    explicit Screen(bool shortOutput = true) {
        TableStart start;
        start.columns = kCols;
        start.rows = kRows;
        start.attributes.oneLineRows = shortOutput;
        editor.NewTable(start);
        const EditUnit unit(editor, "fill");
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                editor.SetCellText(c, r, "cell" + std::to_string(1000 + (c * 7 + r) % 9000));
            }
        }
    }

    // Everything shown; the editor's listeners in the main window's order.
    void Show() {
        model = std::make_unique<GridModel>(editor);
        grid = std::make_unique<GridView>(*model, nullptr);
        spans = std::make_unique<BlockSpans>(editor, *grid);
        pane = std::make_unique<MarkupPane>(editor, output, buffer, model->MarkupFaults(), services,
                                            nullptr);
        grid->resize(800, 600);
        pane->resize(400, 600);
        grid->show();
        pane->show();
        model->SetFormatShown(true);
        spans->SetShown(true);
        Current();
    }

    // The pane builds once the event loop is free, and the grid paints what it shows.
    void Current() {
        QApplication::processEvents();
        grid->viewport()->repaint();
        pane->View()->viewport()->repaint();
    }

    template <typename Change> void Command(Change change) {
        {
            const EditUnit unit(editor, "bench");
            change(editor);
        }
        Current();
    }

    // Blocks of `width` x `height` over the whole table, made before the view is shown.
    void Tile(int width, int height) {
        const EditUnit unit(editor, "tile");
        for (int r = 1; r + height - 1 <= kRows; r += height) {
            for (int c = 1; c + width - 1 <= kCols; c += width) {
                editor.JoinCells(GridRect{c, r, c + width - 1, r + height - 1});
            }
        }
    }

    TableEditor editor;
    OutputSettings output;
    MarkupBuffer buffer;
    QtPlatformServices services;
    std::unique_ptr<GridModel> model;
    std::unique_ptr<GridView> grid;
    std::unique_ptr<BlockSpans> spans;
    std::unique_ptr<MarkupPane> pane;
};

// A fresh screen for each iteration, made by `prepare`, then `command` timed until current.
template <typename Prepare, typename Change>
void RunOnFreshScreens(benchmark::State& state, Prepare prepare, Change change) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        prepare(*screen);
        screen->Show();
        state.ResumeTiming();
        screen->Command(change);
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}

void Plain(Screen&) {}

void Tiles2x2(Screen& s) {
    s.Tile(2, 2);
}

void Tiles2x1(Screen& s) {
    s.Tile(2, 1);
}

void OneBlock(Screen& s) {
    s.Tile(kCols, kRows);
}

// The window's own work after the reader has given the largest table of a page: the table put
// in place of the one shown as one step (ReplaceTable), the grid reset and drawn, the blocks'
// spans and the markup pane made anew.
void BM_ReplaceTableUntilShown(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        screen->Show();
        TableDocument opened = LargestFilledTable(true);
        state.ResumeTiming();
        screen->Command([&](TableEditor& e) { e.ReplaceTable(std::move(opened)); });
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}

void BM_JoinWholeTableUntilShown(benchmark::State& state) {
    RunOnFreshScreens(state, Plain, [](TableEditor& e) { e.JoinCells(kWholeTable); });
}

void BM_UnjoinWholeTableUntilShown(benchmark::State& state) {
    RunOnFreshScreens(state, OneBlock, [](TableEditor& e) { e.UnjoinCells(kWholeTable); });
}

// A row put into the whole-table block widens it: its span is taken away and set again.
void BM_InsertRowIntoWholeTableBlock(benchmark::State& state) {
    RunOnFreshScreens(state, OneBlock, [](TableEditor& e) { e.InsertRows(500, 1); });
}

// 50,000 blocks of 2 x 2 cells.
void BM_UnjoinAllOf50000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x2, [](TableEditor& e) { e.UnjoinAllCells(); });
}

// One block among 50,000: the cost of an everyday command beside many spans.
void BM_UnjoinOneOf50000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x2, [](TableEditor& e) {
        e.UnjoinCells(GridRect{99, 499, 99, 499});
    });
}

void BM_TypeIntoOneOf50000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x2, [](TableEditor& e) { e.SetCellText(99, 499, "typed"); });
}

// A row through 100 blocks: each loses a row, every span below moves up.
void BM_DeleteRowThrough50000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x2, [](TableEditor& e) {
        e.DeleteRows(GridRect{1, 500, 1, 500});
    });
}

// A row put between the two rows of 100 blocks widens them.
void BM_InsertRowInto50000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x2, [](TableEditor& e) { e.InsertRows(2, 1); });
}

// 100,000 blocks of one row and two columns, the most the table holds; the first row moved to
// the end moves every block.
void BM_MoveRowAcross100000Blocks(benchmark::State& state) {
    RunOnFreshScreens(state, Tiles2x1, [](TableEditor& e) { e.MoveRow(1, kRows); });
}

// Every row sorted by its first column, descending (each row moves), as 行操作 > 並べ替え does,
// on the plain table and with 100,000 blocks of one row, which move with their rows.
void BM_SortRowsUntilShown(benchmark::State& state) {
    RunOnFreshScreens(state, state.range(0) != 0 ? Tiles2x1 : Plain, [](TableEditor& e) {
        RowSort sort;
        sort.first = 1;
        sort.last = kRows;
        sort.keys = {SortKey{1, true, SortKind::text}};
        sort.shownText = ShownTextOfCell;
        e.SortRows(sort);
    });
}

void BM_ShowBlocks50000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        screen->Tile(2, 2);
        screen->Show();
        screen->spans->SetShown(false);
        screen->Current();
        state.ResumeTiming();
        screen->spans->SetShown(true);
        screen->Current();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}

// The pane alone: markup built, measured and drawn, in both row layouts.
void BM_MarkupPaneBuild(benchmark::State& state) {
    Screen screen(state.range(0) != 0);
    screen.Show();
    for (auto _ : state) {
        screen.Command([](TableEditor& e) { e.SetCellText(1, 1, "x"); });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(screen.pane->Markup().size()));
}

// A screenful of new cells drawn with the format shown: the grid scrolled one page down and
// painted, over cells of plain text (0) or of markup, each text of its own (1).
void BM_ScrollFormatPage(benchmark::State& state) {
    Screen screen;
    if (state.range(0) != 0) {
        const EditUnit unit(screen.editor, "markup");
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 1; c <= kCols; ++c) {
                screen.editor.SetCellText(
                    c, r, "a &amp; <b>" + std::to_string(c * kRows + r) + "</b><br>c");
            }
        }
    }
    screen.Show();
    QScrollBar* bar = screen.grid->verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(
            bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        screen.grid->viewport()->repaint();
    }
}

// What a stock text edit takes for the same text, scrolled to the middle and drawn.
void BM_PlainTextEditSetPlainText(benchmark::State& state) {
    OutputSettings output;
    TableDocument doc = Screen(state.range(0) != 0).editor.Document();
    const QString text = QString::fromStdString(BuildTableMarkup(doc, output));
    QPlainTextEdit edit;
    edit.setReadOnly(true);
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(400, 600);
    edit.show();
    QApplication::processEvents();
    for (auto _ : state) {
        edit.setPlainText(text);
        edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum() / 2);
        edit.viewport()->repaint();
    }
}

// One cell given 33 MB of markup (what a million nested tables leave in their outer cell) and
// the grid drawn, plain (0) or with the format shown (1): the grid draws only the text's
// beginning. The text's first character changes each time, so that no drawing is reused.
void BM_SetAndDrawCellOf33MB(benchmark::State& state) {
    TableEditor editor;
    TableStart start;
    start.columns = 4;
    start.rows = 4;
    editor.NewTable(start);
    GridModel model(editor);
    GridView grid(model, nullptr);
    grid.resize(800, 600);
    grid.show();
    model.SetFormatShown(state.range(0) != 0);
    QApplication::processEvents();
    std::string text;
    for (int i = 0; i < 1'000'000; ++i) {
        text += "<table><tr><td>";
    }
    text += "x";
    for (int i = 0; i < 1'000'000; ++i) {
        text += "</td></tr></table>";
    }
    int round = 0;
    for (auto _ : state) {
        text[0] = static_cast<char>('a' + round++ % 26);
        {
            const EditUnit unit(editor, "bench");
            editor.SetCellText(1, 1, text);
        }
        QApplication::processEvents();
        grid.viewport()->repaint();
    }
}

BENCHMARK(BM_ReplaceTableUntilShown)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_JoinWholeTableUntilShown)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UnjoinWholeTableUntilShown)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InsertRowIntoWholeTableBlock)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UnjoinAllOf50000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UnjoinOneOf50000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TypeIntoOneOf50000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DeleteRowThrough50000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InsertRowInto50000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MoveRowAcross100000Blocks)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SortRowsUntilShown)
    ->ArgName("blocks")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ShowBlocks50000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MarkupPaneBuild)->ArgName("one_line")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFormatPage)->ArgName("markup")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetAndDrawCellOf33MB)
    ->ArgName("format")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextEditSetPlainText)
    ->ArgName("one_line")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace cq

// Qt's widgets need an application; without a display they draw offscreen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    cq::InitApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
