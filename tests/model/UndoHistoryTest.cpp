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

std::string Names(UndoHistory& history) {
    std::string names;
    while (history.CanUndo()) {
        names = std::string(history.UndoName()) + (names.empty() ? "" : " ") + names;
        history.Undone();
    }
    return names;
}

TEST(UndoHistory, TheOldestStepsGoBeyondTheLimits) {
    UndoHistory byCount(UndoLimits{3, std::size_t{1} << 30});
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        byCount.Push(Named(name));
    }
    EXPECT_EQ(Names(byCount), "c d e");
    EXPECT_EQ(byCount.RedoCount(), 3u) << "taking steps back keeps them within the limit";

    // Steps of about 1 KiB each, in a budget of 3 KiB; a step larger than the budget stays
    // alone, since the newest step always stays.
    UndoHistory byBytes(UndoLimits{1000, 3 * 1024});
    for (const char name : std::string("abcde")) {
        byBytes.Push(Named(std::string(1000, name)));
    }
    EXPECT_EQ(byBytes.UndoCount(), 2u);
    EXPECT_LE(byBytes.Bytes(), 3u * 1024);
    byBytes.Push(Named(std::string(5000, 'f')));
    EXPECT_EQ(byBytes.UndoCount(), 1u);
    EXPECT_EQ(byBytes.UndoName().size(), 5000u);
    EXPECT_EQ(byBytes.Bytes(), byBytes.NextUndo().Bytes());

    // A new step drops the steps taken back, and their bytes.
    byBytes.Push(Named("g"));
    byBytes.Undone();
    byBytes.Push(Named("h"));
    EXPECT_FALSE(byBytes.CanRedo());
    EXPECT_EQ(byBytes.Bytes(), byBytes.NextUndo().Bytes());
}

// Cells of every kind, texts of every length (one past a run-length byte too) and records with
// every field set come back exactly; swapping twice gives the first copy back.
TEST(CellsImage, SwapsCellsBackExactly) {
    TableDocument doc = MakeTable(6, 5, {GridRect{2, 2, 3, 4}, GridRect{5, 1, 6, 1}});
    doc.SGTable.SetCells(1, 1, std::string(200, 'x'));
    doc.SGTable.SetCells(4, 2, "");
    TCellAttribute& odd = doc.SGTable.Objects(4, 3);
    odd = TCellAttribute{
        .IsHeader = true, .HAlign = 255, .VAlign = 4, .RowSpan = -7, .ColSpan = 1 << 20};
    const TableDocument before = doc;
    const std::vector<GridRect> rects{{1, 1, 6, 2}, {2, 3, 4, 5}};

    CellsImage image(doc.SGTable, rects, true);
    for (const GridRect& rect : rects) {
        for (int r = rect.Top; r <= rect.Bottom; ++r) {
            for (int c = rect.Left; c <= rect.Right; ++c) {
                doc.SGTable.SetCells(c, r, "changed");
                doc.SGTable.Objects(c, r) = TCellAttribute{};
            }
        }
    }
    const TableDocument changed = doc;
    image.SwapWith(doc.SGTable);
    EXPECT_EQ(Picture(doc), Picture(before));
    EXPECT_EQ(doc.SGTable.Objects(4, 3), odd);
    EXPECT_EQ(doc.SGTable.Cells(1, 1), std::string(200, 'x'));
    EXPECT_EQ(image.Bounds(), (GridRect{1, 1, 6, 5}));
    image.SwapWith(doc.SGTable);
    EXPECT_EQ(Picture(doc), Picture(changed));

    // Without texts only the records come back.
    CellsImage records(before.SGTable, {GridRect{2, 2, 3, 4}}, false);
    records.WriteTo(doc.SGTable);
    EXPECT_EQ(doc.SGTable.Objects(3, 4), before.SGTable.Objects(3, 4));
    EXPECT_EQ(doc.SGTable.Cells(3, 4), "changed");
}

// Equal neighbours are kept once, so a block costs the same whatever its size, but for the
// bytes its run lengths take.
TEST(CellsImage, ABlockCostsTheSameAtAnySize) {
    const auto blockBytes = [](int size) {
        TableDocument doc = MakeTable(size, size, {GridRect{1, 1, size, size}});
        return CellsImage(doc.SGTable, {GridRect{1, 1, size, size}}, true).Bytes();
    };
    EXPECT_LE(blockBytes(100), blockBytes(3) + 4);
}

} // namespace
} // namespace cq
