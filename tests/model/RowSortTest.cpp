/*
 * Exercises sorting rows by the contents of their cells. BodyRowsToSort picks the rows,
 * PlanRowSort turns a RowSort into either a RowOrder or the block that stands in the way, and
 * ApplyRowOrder then rearranges the table. How cells compare depends on the keys and on two
 * optional functions, one giving the text as shown and one the order of texts. The helper Sorted
 * runs the plan and apply stages for small lists of rows.
 */
#include "model/RowSort.h"
#include "TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace cq {
namespace {

using testing::MakeTable;
using testing::Picture;

// Commas are accepted only as complete groups of three after a first group of one to three digits,
// so 1234,567 and 12,34 are no numbers. Full-width digits, signs and separators count like the
// plain ones, and spaces around the number are ignored. The numbers compared are exact in binary,
// which lets the test use plain equality.
TEST(RowSort, NumbersAsTheyAreWritten) {
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"42", 42},
        {"-3.5", -3.5},
        {"+7", 7},
        {" 12 ", 12},
        {"1,234,567", 1234567},
        {"1,234.5", 1234.5},
        {".5", 0.5},
        {"１２３", 123},
        {"－１，０００．２５", -1000.25},
        {"\u2212"
         "8",
         -8},
        {"\u3000"
         "９"
         "\u3000",
         9},
        {"1234,567", std::nullopt},
        {"12,34", std::nullopt},
        {",123", std::nullopt},
        {"1,23,456", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"１／２", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SortNumber(c.text), c.number) << c.text;
    }
}

// The texts of column 1, top to bottom, after sorting rows 1 to the last by `keys`.
std::string Sorted(std::vector<std::vector<std::string>> rows, std::vector<SortKey> keys,
                   std::function<int(std::string_view, std::string_view)> order = {}) {
    // The first row sets the number of columns, so at least one row is needed and no other may be
    // longer.
    TableDocument doc = MakeTable(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            doc.grid.SetText(static_cast<int>(c) + 1, static_cast<int>(r) + 1, rows[r][c]);
        }
    }
    RowSort sort = testing::SortOf(1, doc.DataRowCount(), std::move(keys));
    sort.textOrder = std::move(order);
    // Plain cells leave nothing that could refuse the sort; if a refusal came all the same,
    // std::get would throw and fail the calling test.
    ApplyRowOrder(doc, std::get<RowOrder>(PlanRowSort(doc, sort)));
    std::string texts;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        // The separator is written before each row but the first, so an empty cell sorted to the
        // end leaves a trailing space. The expected strings below rely on it.
        texts += std::string(r > 1 ? " " : "") + std::string(doc.grid.Text(1, r));
    }
    return texts;
}

TEST(RowSort, TextsNumbersEmptyCellsAndTies) {
    // A key holds the column, whether the order is descending, and how the cells are read.
    const SortKey up{1, false, SortKind::text};
    const SortKey down{1, true, SortKind::text};
    const SortKey numbersUp{1, false, SortKind::number};
    const SortKey numbersDown{1, true, SortKind::number};
    using Rows = std::vector<std::vector<std::string>>;
    const Rows words = {{"b"}, {"あ"}, {""}, {"B"}, {"ア"}, {"10"}, {"9"}, {"亜"}};
    EXPECT_EQ(Sorted(words, {up}), "10 9 B b あ ア 亜 ") << "code points; the empty cell last";
    EXPECT_EQ(Sorted(words, {down}), "亜 ア あ b B 9 10 ") << "the empty cell last";
    const Rows numbers = {{"x"}, {"１，０００"}, {"-2"}, {""}, {"3.5"}, {"20"}, {"a"}};
    // Cells that are no numbers follow the numbers, sorted as texts among themselves, and come
    // before them when descending. The empty cell is last both ways, so one result is not simply
    // the other reversed.
    EXPECT_EQ(Sorted(numbers, {numbersUp}), "-2 3.5 20 １，０００ a x ");
    EXPECT_EQ(Sorted(numbers, {numbersDown}), "x a １，０００ 20 3.5 -2 ");
    EXPECT_EQ(Sorted({{"3"}, {"03"}, {"3.0"}, {"1"}}, {numbersUp}), "1 3 03 3.0")
        << "equal numbers keep their order";

    // Alike in the first key, the rows keep their order unless the second key decides.
    const Rows pairs = {{"a1", "k", "2"}, {"a2", "j", "1"}, {"a3", "k", "1"}, {"a4", "j", "2"}};
    // By column 2 the rows with j come first, a2 then a4, followed by a1 and a3 with k. The second
    // key, descending by number, then puts a4 with 2 before a2 with 1 and leaves a1 before a3.
    EXPECT_EQ(Sorted(pairs, {{2, false, SortKind::text}}), "a2 a4 a1 a3");
    EXPECT_EQ(Sorted(pairs, {{2, false, SortKind::text}, {3, true, SortKind::number}}),
              "a4 a2 a1 a3");

    // A language's order in place of the code points: here, letter case ignored.
    const auto caseless = [](std::string_view a, std::string_view b) {
        // The function returns a negative, zero or positive value. Zero for b and B makes them a
        // tie, so they stay in their first order. The cast to unsigned char is needed because
        // std::tolower is undefined for negative values.
        const auto lower = [](std::string_view t) {
            std::string l(t);
            for (char& ch : l) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            return l;
        };
        return lower(a).compare(lower(b));
    };
    EXPECT_EQ(Sorted({{"b"}, {"B"}, {"a"}, {"A"}}, {up}, caseless), "a A b B");
}

TEST(RowSort, CellsReadAsTheyAreShownAndBlocksOfOneRowMoveWithIt) {
    TableDocument doc = MakeTable(3, 4, {GridRect{2, 2, 3, 2}});
    doc.grid.SetText(1, 1, "<b>c</b>");
    doc.grid.SetText(1, 2, "b");
    doc.grid.SetText(1, 3, "a &amp; b");
    doc.grid.SetText(1, 4, "<i>a</i>");
    doc.rowAlignments = {0, 1, 2, 3, 4};
    RowSort sort = testing::SortOf(1, 4, {SortKey{}});
    sort.shownText = [](std::string_view t) {
        std::string shown;
        bool inTag = false;
        for (const char c : t) {
            // The flag is set at < and cleared at >, and the > itself is dropped by the second
            // test, so <b>c</b> is shown as c. The one text with an entity is translated as a
            // whole.
            inTag = c == '<' || (inTag && c != '>');
            shown += inTag || c == '>' ? "" : std::string(1, c);
        }
        return shown == "a &amp; b" ? std::string("a & b") : shown;
    };
    const auto planned = PlanRowSort(doc, sort);
    ASSERT_TRUE(std::holds_alternative<RowOrder>(planned));
    // The shown texts from top to bottom are c, b, a & b and a, which puts the rows in reverse
    // order.
    EXPECT_EQ(std::get<RowOrder>(planned), (RowOrder{1, {4, 3, 2, 1}}));
    EXPECT_TRUE(MovesRows(std::get<RowOrder>(planned)));
    ApplyRowOrder(doc, std::get<RowOrder>(planned));
    EXPECT_EQ(Picture(doc), "<i>a</i> 24 34\n"
                            "a &amp; b 23 33\n"
                            "b 22[2x1] ^23\n"
                            "<b>c</b> 21 31\n");
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 4, 3, 2, 1}));
    EXPECT_EQ(CheckModelInvariant(doc), "");
    ApplyRowOrder(doc, InverseOrder(std::get<RowOrder>(planned)));
    EXPECT_EQ(doc.grid.Text(1, 1), "<b>c</b>");
    // The covered cell at column 3 stores the row of its block's first cell. That row number was 3
    // after the sort and has to be 2 again once the block is back.
    EXPECT_EQ(doc.grid.Record(3, 2).origin.row, 2);
    EXPECT_EQ(doc.rowAlignments, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // The list holds row numbers of the table, not offsets: starting at row 2, the rows 2 and 3
    // stay where they are.
    EXPECT_FALSE(MovesRows(RowOrder{2, {2, 3}}));
}

TEST(RowSort, ABlockOfMoreThanOneRowAmongTheRowsIsNotCut) {
    // Rows 4 to 5 hold the second block completely and are refused all the same, since rows are
    // moved one by one and its two rows could be parted. With both blocks in the range, the upper
    // one is named.
    const TableDocument doc = MakeTable(3, 5, {GridRect{1, 1, 1, 2}, GridRect{2, 4, 3, 5}});
    const struct {
        int first;
        int last;
        std::optional<GridRect> cut;
    } cases[] = {
        {1, 5, GridRect{1, 1, 1, 2}}, {2, 3, GridRect{1, 1, 1, 2}}, {3, 4, GridRect{2, 4, 3, 5}},
        {4, 5, GridRect{2, 4, 3, 5}}, {3, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto planned = PlanRowSort(doc, testing::SortOf(c.first, c.last, {SortKey{}}));
        if (c.cut) {
            ASSERT_TRUE(std::holds_alternative<BlockCut>(planned)) << c.first << "-" << c.last;
            EXPECT_EQ(std::get<BlockCut>(planned).block, *c.cut);
        } else {
            EXPECT_TRUE(std::holds_alternative<RowOrder>(planned));
        }
    }
}

TEST(RowSort, TheBodyRowsOfTheSelectionOrEveryBodyRow) {
    TableDocument doc = MakeTable(2, 8);
    doc.headerRows = 2;
    doc.footerRows = 1;
    // The body is rows 3 to 7. A selection is first cut down to it, so rows 6 to 8 become 6 to 7.
    // Where a single body row is left, as with rows 1 to 3, the whole body is sorted instead.
    const struct {
        GridRect selection;
        int first;
        int last;
    } cases[] = {
        {GridRect{1, 4, 1, 6}, 4, 6}, {GridRect{1, 1, 2, 8}, 3, 7},
        {GridRect{1, 1, 1, 3}, 3, 7}, // one body row
        {GridRect{2, 5, 2, 5}, 3, 7}, {GridRect{1, 6, 1, 8}, 6, 7},
    };
    for (const auto& c : cases) {
        const std::optional<RowSort> sort = BodyRowsToSort(doc, c.selection);
        ASSERT_TRUE(sort);
        EXPECT_EQ(sort->first, c.first);
        EXPECT_EQ(sort->last, c.last);
    }
    // A header of 6 and a footer of 1 leave only row 7, and one row cannot be sorted. The last
    // check has more header rows than the table has rows.
    doc.headerRows = 6;
    EXPECT_FALSE(BodyRowsToSort(doc, GridRect{1, 1, 1, 8})) << "one body row";
    doc.headerRows = 9;
    EXPECT_FALSE(BodyRowsToSort(doc, GridRect{1, 1, 1, 8})) << "counts beyond the rows";
}

} // namespace
} // namespace cq
