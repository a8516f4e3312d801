#include "model/UndoHistory.h"
#include "TableFixture.h"
#include "model/CellsImage.h"

#include <gtest/gtest.h>

#include <string>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

UndoStep Named(std::string name) {
    return UndoStep{std::move(name), {}, {}, {}};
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
