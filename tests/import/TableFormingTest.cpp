/*
 * Checks where cells with column and row spans land on a table's grid of slots. Each case feeds
 * its row groups to a fresh TableForming, group by group and row by row, then reads the size and
 * the placed cells back and paints them as a string of letters. Painting also fails the test when
 * two placed cells claim one slot, so a layout case checks for overlap as well as position. The
 * last test sets tiny limits to find where a table starts to count as too large.
 */
#include "import/TableForming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cq {
namespace {

// Row groups of rows of cells, each cell as {colSpan, rowSpan}.
using Row = std::vector<std::pair<int, int>>;
using Group = std::vector<Row>;

// Each slot as the letter of the cell that holds it (cells lettered in the order added), "."
// for a slot no cell reaches; rows separated by "/".
std::string Picture(const std::vector<Group>& groups, int maxWidth = 200, int maxHeight = 1000) {
    TableForming forming(maxWidth, maxHeight);
    for (const Group& group : groups) {
        forming.BeginRowGroup();
        for (const Row& row : group) {
            // Called for a row without cells too, so that it still takes up a height of one:
            // "a/./b".
            forming.BeginRow();
            for (const auto& [colSpan, rowSpan] : row) {
                forming.AddCell(colSpan, rowSpan);
            }
        }
        // Spans do not outlive their group: in "ab/ac/de" the first cell asks for 5 rows but ends
        // after the 2 of its group.
        forming.EndRowGroup();
    }
    if (forming.TooLarge()) {
        return "too large";
    }
    std::vector<std::string> slots(static_cast<std::size_t>(forming.Height()),
                                   std::string(static_cast<std::size_t>(forming.Width()), '.'));
    // The index picks the letter, so the expected strings depend on Cells() keeping the order of
    // the AddCell calls.
    for (std::size_t i = 0; i < forming.Cells().size(); ++i) {
        const TableForming::Placed& p = forming.Cells()[i];
        for (int y = p.y; y < p.y + p.height; ++y) {
            for (int x = p.x; x < p.x + p.width; ++x) {
                char& slot = slots[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                // Must look before the letter is written; a clash is reported and painting goes
                // on, the later cell's letter winning.
                EXPECT_EQ(slot, '.') << "slot " << x << "," << y << " held twice";
                slot = static_cast<char>('a' + i);
            }
        }
    }
    std::string out;
    for (const std::string& row : slots) {
        out += (out.empty() ? "" : "/") + row;
    }
    return out;
}

TEST(TableForming, LaysCellsOutAsBrowsersDo) {
    const struct {
        const char* what;
        std::vector<Group> groups;
        // For "ab../cb.d", c asks for columns 0 to 2 but b holds column 1 from above, so c is cut
        // to one column; d still stands at column 3, after the whole span, and column 2 stays
        // empty.
        std::string expected;
    } cases[] = {
        {"plain rows", {{{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}}}, "ab/cd"},
        {"ragged rows leave empty slots at the end",
         {{{{1, 1}, {1, 1}, {1, 1}}, {{1, 1}}, {}}},
         "abc/d../..."},
        {"a row span pushes the next row's cells right", {{{{1, 2}, {1, 1}}, {{1, 1}}}}, "ab/ac"},
        {"spans in both directions",
         {{{{2, 2}, {1, 1}}, {{1, 1}}, {{1, 1}, {1, 1}, {1, 1}}}},
         "aab/aac/def"},
        {"a column span that runs into a cell from above stops before it",
         {{{{1, 1}, {1, 2}, {1, 1}}, {{3, 1}}}},
         "abc/db."},
        {"overlap: the later cell ends before the held slot, the next cell stands after its span",
         {{{{1, 1}, {1, 2}}, {{3, 1}, {1, 1}}}},
         "ab../cb.d"},
        {"the slots a cut cell does not reach stay held for its rows",
         {{{{1, 1}, {1, 2}}, {{2, 2}}, {{1, 1}}}},
         "ab./cb./c.d"},
        {"a cut after a cell held from above",
         {{{{1, 2}, {1, 1}, {1, 2}}, {{3, 1}, {1, 1}}}},
         "abc../adc.e"},
        {"held slots cut off end with the row group",
         {{{{1, 1}, {1, 3}}, {{3, 0}}, {{1, 1}}}, {{{1, 1}, {1, 1}, {1, 1}}}},
         "ab../cb../cb.d/efg."},
        {"a row span ends with its row group",
         {{{{1, 5}, {1, 1}}, {{1, 1}}}, {{{1, 1}, {1, 1}}}},
         "ab/ac/de"},
        {"row span 0 reaches to the end of its group",
         {{{{1, 0}, {1, 1}}, {{1, 1}}, {{1, 1}}}, {{{1, 1}}}},
         "ab/ac/ad/e."},
        {"a row without cells is a row of empty slots", {{{{1, 1}}, {}, {{1, 1}}}}, "a/./b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Picture(c.groups), c.expected) << c.what;
    }
}

TEST(TableForming, StopsAtTheLimits) {
    // A table exactly as wide and high as the limits is accepted; one column or row more is not.
    EXPECT_EQ(Picture({{{{2, 1}}}}, 2, 1), "aa");
    EXPECT_EQ(Picture({{{{3, 1}}}}, 2, 1), "too large");
    EXPECT_EQ(Picture({{{{1, 1}, {1, 1}, {1, 1}}}}, 2, 1), "too large");
    EXPECT_EQ(Picture({{{{1, 1}}, {{1, 1}}}}, 2, 1), "too large");
    // A cut cell's whole span counts, as the browser draws it.
    EXPECT_EQ(Picture({{{{1, 1}, {1, 2}}, {{2, 1}}}}, 2, 2), "ab/cb");
    // Painted, c would be one column wide, but its span of 3 ends past the limit of 2.
    EXPECT_EQ(Picture({{{{1, 1}, {1, 2}}, {{3, 1}}}}, 2, 2), "too large");
    // A span to the end of the group adds no rows.
    EXPECT_EQ(Picture({{{{1, 65534}}}}, 2, 1), "a");
}

} // namespace
} // namespace cq
