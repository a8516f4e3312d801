#include "model/UndoHistory.h"
#include "TableFixture.h"
#include "model/CellsImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

UndoStep Named(std::string name) {
    return UndoStep{std::move(name), {}, {}, {}};
}

// Takes back every step that can be, giving their names oldest first.
std::string Names(UndoHistory& history) {
    std::string names;
    while (history.CanUndo()) {
        names = std::string(history.UndoName()) + (names.empty() ? "" : " ") + names;
        history.Undone();
    }
    return names;
}

TEST(UndoHistory, TheOldestStepsGoOnlyBeyondTheMemoryBudget) {
    // However many small steps there are, all stay while the budget holds them.
    UndoHistory many;
    for (int i = 0; i < 100'000; ++i) {
        many.Push(Named(std::to_string(i)));
    }
    EXPECT_EQ(many.UndoCount(), 100'000u);
    EXPECT_EQ(many.DroppedCount(), 0u);
    EXPECT_LE(many.Bytes(), std::size_t{64} << 20);

    // Steps of about 1 KiB each, in a budget of 3 KiB; a step larger than the budget stays
    // alone, since the newest step always stays. Each step that goes is counted.
    UndoHistory byBytes(UndoLimits{3 * 1024});
    for (const char name : std::string("abcde")) {
        byBytes.Push(Named(std::string(1000, name)));
    }
    EXPECT_EQ(byBytes.UndoCount(), 2u);
    EXPECT_EQ(byBytes.DroppedCount(), 3u);
    EXPECT_LE(byBytes.Bytes(), 3u * 1024);
    byBytes.Push(Named(std::string(5000, 'f')));
    EXPECT_EQ(byBytes.UndoCount(), 1u);
    EXPECT_EQ(byBytes.DroppedCount(), 5u);
    EXPECT_EQ(byBytes.UndoName().size(), 5000u);
    EXPECT_EQ(byBytes.Bytes(), byBytes.NextUndo().Bytes());

    // A new step drops the steps taken back, and their bytes.
    byBytes.Push(Named("g"));
    byBytes.Undone();
    byBytes.Push(Named("h"));
    EXPECT_FALSE(byBytes.CanRedo());
    EXPECT_EQ(byBytes.Bytes(), byBytes.NextUndo().Bytes());
    byBytes.Clear();
    EXPECT_EQ(byBytes.DroppedCount(), 0u) << "a history begun afresh has dropped nothing";
}

// The save point is found again by undoing and redoing back to it, whichever side of it the
// history is on, and never once the state it names cannot be reached any more.
TEST(UndoHistory, TheSavePointIsTheStateItWasSetIn) {
    struct Case {
        const char* what;
        std::function<void(UndoHistory&)> walk;
        bool atSavePoint;
    };
    const auto push = [](const char* names) {
        return [=](UndoHistory& h) {
            for (const char* name = names; *name != 0; ++name) {
                h.Push(Named(std::string(1, *name)));
            }
        };
    };
    const Case cases[] = {
        {"a fresh history", [](UndoHistory&) {}, true},
        {"a step", push("a"), false},
        {"a step taken back",
         [&](UndoHistory& h) {
             push("a")(h);
             h.Undone();
         },
         true},
        {"saved after two steps, one taken back",
         [&](UndoHistory& h) {
             push("ab")(h);
             h.MarkSaved();
             h.Undone();
         },
         false},
        {"saved after two steps, one taken back and made again",
         [&](UndoHistory& h) {
             push("ab")(h);
             h.MarkSaved();
             h.Undone();
             h.Redone();
         },
         true},
        {"saved, taken back, and a new step where the saved one was",
         [&](UndoHistory& h) {
             push("ab")(h);
             h.MarkSaved();
             h.Undone();
             push("c")(h);
             h.Undone();
         },
         false},
        {"saved while steps were taken back, then all made again",
         [&](UndoHistory& h) {
             push("abc")(h);
             h.Undone();
             h.Undone();
             h.MarkSaved();
             h.Redone();
             h.Redone();
             h.Undone();
             h.Undone();
         },
         true},
        {"cleared after steps",
         [&](UndoHistory& h) {
             push("ab")(h);
             h.Clear();
         },
         true},
        {"no save point", [](UndoHistory& h) { h.ForgetSavePoint(); }, false},
        {"no save point, a step taken back",
         [&](UndoHistory& h) {
             h.ForgetSavePoint();
             push("a")(h);
             h.Undone();
         },
         false},
    };
    for (const Case& c : cases) {
        UndoHistory history;
        c.walk(history);
        EXPECT_EQ(history.AtSavePoint(), c.atSavePoint) << c.what;
    }

    // Saved with no step, then more steps than are kept: taking back all that are left does not
    // reach the saved table, which lies below a step that is gone.
    // Steps of about 1 KiB in a budget that keeps two of them.
    const auto pushLarge = [](UndoHistory& h, std::string_view names) {
        for (const char name : names) {
            h.Push(Named(std::string(1000, name)));
        }
    };
    UndoHistory trimmed(UndoLimits{2560});
    pushLarge(trimmed, "abc");
    ASSERT_EQ(trimmed.DroppedCount(), 1u);
    Names(trimmed);
    EXPECT_FALSE(trimmed.AtSavePoint());
    // Saved after the first step, whose state stays reachable below the kept ones.
    UndoHistory below(UndoLimits{2560});
    pushLarge(below, "a");
    below.MarkSaved();
    pushLarge(below, "bc");
    ASSERT_EQ(below.DroppedCount(), 1u);
    Names(below);
    EXPECT_TRUE(below.AtSavePoint());
}

// Cells of every kind, texts of every length (one past a run-length byte too) and records with
// every field set come back exactly; swapping twice gives the first copy back.
TEST(CellsImage, SwapsCellsBackExactly) {
    TableDocument doc = MakeTable(6, 5, {GridRect{2, 2, 3, 4}, GridRect{5, 1, 6, 1}});
    doc.grid.SetText(1, 1, std::string(200, 'x'));
    doc.grid.SetText(4, 2, "");
    CellRecord& odd = doc.grid.Record(4, 3);
    odd = CellRecord{.header = true, .align = 255, .valign = 4, .span = {-7, 1 << 20}};
    const TableDocument before = doc;
    const std::vector<GridRect> rects{{1, 1, 6, 2}, {2, 3, 4, 5}};

    CellsImage image(doc.grid, rects, true);
    for (const GridRect& rect : rects) {
        for (int r = rect.top; r <= rect.bottom; ++r) {
            for (int c = rect.left; c <= rect.right; ++c) {
                doc.grid.SetText(c, r, "changed");
                doc.grid.Record(c, r) = CellRecord{};
            }
        }
    }
    const TableDocument changed = doc;
    image.SwapWith(doc.grid);
    EXPECT_EQ(Picture(doc), Picture(before));
    EXPECT_EQ(doc.grid.Record(4, 3), odd);
    EXPECT_EQ(doc.grid.Text(1, 1), std::string(200, 'x'));
    EXPECT_EQ(image.Bounds(), (GridRect{1, 1, 6, 5}));
    image.SwapWith(doc.grid);
    EXPECT_EQ(Picture(doc), Picture(changed));

    // Without texts only the records come back.
    CellsImage records(before.grid, {GridRect{2, 2, 3, 4}}, false);
    records.WriteTo(doc.grid);
    EXPECT_EQ(doc.grid.Record(3, 4), before.grid.Record(3, 4));
    EXPECT_EQ(doc.grid.Text(3, 4), "changed");
}

// Equal neighbours are kept once, so a block costs the same whatever its size, but for the
// bytes its run lengths take.
TEST(CellsImage, ABlockCostsTheSameAtAnySize) {
    const auto blockBytes = [](int size) {
        TableDocument doc = MakeTable(size, size, {GridRect{1, 1, size, size}});
        return CellsImage(doc.grid, {GridRect{1, 1, size, size}}, true).Bytes();
    };
    EXPECT_LE(blockBytes(100), blockBytes(3) + 4);
}

} // namespace
} // namespace cq
