/*
 * Checks search and replace over a table's cells at three levels: the text of one cell, the walk
 * from cell to cell, and a replacement stored through the editor. The first two tests run lists of
 * cases through a CellMatcher built anew for each row. The last two share the 3 x 3 table from
 * Searched, whose joined block puts the searched letter into covered cells too. ReplaceInCells
 * works out new texts from a document, and TableEditor::SetCellTexts then stores them inside an
 * EditUnit, which makes them one undo step.
 */
#include "search/CellSearch.h"

#include "model/TableEditor.h"
#include "model/TableFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cq {
namespace {

SearchQuery Query(std::string text, SearchedText over = SearchedText::markup,
                  bool matchCase = false, bool wholeCell = false) {
    // The braces follow the field order of SearchQuery, where the searched text comes last, while
    // the parameters put it second because the cases vary it most. Two adjacent bools swapped here
    // would still compile.
    return SearchQuery{std::move(text), matchCase, wholeCell, over};
}

constexpr SearchedText kMarkup = SearchedText::markup;
constexpr SearchedText kReaders = SearchedText::readersText;

TEST(CellSearch, MatchesOverTheMarkupOrTheReadersText) {
    struct Case {
        const char* cell;
        SearchQuery query;
        bool matches;
    };
    // "×" and "÷" are U+00D7 and U+00F7, 0x20 apart just as "É" and "é" are, so folding case by
    // adding 0x20 over that whole range would wrongly match them.
    const Case cases[] = {
        {"abc", Query("b"), true},
        {"abc", Query("B"), true},
        {"abc", Query("B", kMarkup, true), false},
        {"ＡＢＣ", Query("ｂ"), true},
        {"ÀÉ", Query("é"), true},
        {"ΣΟΦΙΑ", Query("σοφια"), true},
        {"σοφός", Query("ΌΣ"), false}, // accents are letters of their own
        {"МОСКВА", Query("москва"), true},
        {"ЁЖ", Query("ёж"), true},
        {"×", Query("÷"), false},
        {"abc", Query("abc", kMarkup, false, true), true},
        {"abcd", Query("abc", kMarkup, false, true), false},
        {"ABC", Query("abc", kMarkup, false, true), true},
        // The markup holds the tags and references; a reader sees neither.
        {"a <b>b</b>", Query("<b>"), true},
        {"a <b>b</b>", Query("<b>", kReaders), false},
        {"a <b>b</b>", Query("a b", kReaders), true},
        {"a &amp; b", Query("a & b"), false},
        {"a &amp; b", Query("a & b", kReaders), true},
        {"a  b", Query("a b", kReaders), true},
        {"a  b", Query("a b"), false},
        {" a ", Query("a", kReaders, false, true), true},
        {"x<br>y", Query("x\ny", kReaders), true},
        {"x<br>y", Query("x\ny", kReaders, false, true), true},
        {"<i>abc</i>", Query("abc", kReaders, false, true), true},
        {"", Query("a"), false},
    };
    for (const Case& c : cases) {
        CellMatcher matcher(c.query);
        EXPECT_EQ(matcher.Matches(c.cell), c.matches) << c.cell << " / " << c.query.text;
    }
}

TEST(CellSearch, ReplacesEveryMatchAndKeepsMarkupItCannotRewrite) {
    struct Case {
        const char* cell;
        SearchQuery query;
        const char* replacement;
        std::optional<std::string> text; // nothing when nothing is replaced
        // Compared only when something was replaced, so the 0 in rows without a text is not
        // checked.
        int count;
        // True when the cell has a match but its markup is left alone; a cell without a match
        // gives false, as the last row shows.
        bool kept;
    };
    // Matches do not overlap and replaced text is not searched again: "aaaa" with "aa" to "a"
    // gives "aa" from two matches, where a second pass would leave "a". Parts outside a match keep
    // their spelling, so "&amp;" and a bare "&" both survive a change of the "2".
    const Case cases[] = {
        {"aXbxc", Query("x"), "-", "a-b-c", 2, false},
        {"aXbxc", Query("x", kMarkup, true), "-", "aXb-c", 1, false},
        {"aaaa", Query("aa"), "a", "aa", 2, false},
        {"ＡＢ", Query("ａ"), "z", "zＢ", 1, false},
        {"abc", Query("abc", kMarkup, false, true), "<b>x</b>", "<b>x</b>", 1, false},
        {"abcabc", Query("abc", kMarkup, false, true), "x", std::nullopt, 0, false},
        {"abc", Query("q"), "x", std::nullopt, 0, false},
        // Over the markup the replacement is markup; over a reader's text it is plain text.
        {"a <b>b</b>", Query("<b>"), "<i>", "a <i>b</b>", 1, false},
        {"1 & 2", Query("&", kReaders), "<&>", "1 &lt;&amp;&gt; 2", 1, false},
        {"1 &amp; 2", Query("&", kReaders), "and", "1 and 2", 1, false},
        {"1 &amp; 2", Query("2", kReaders), "3", "1 &amp; 3", 1, false},
        {"1 & 2", Query("2", kReaders), "3", "1 & 3", 1, false},
        {"x<br>y", Query("x\ny", kReaders), "z", "z", 1, false},
        {"x<br>y", Query("y", kReaders), "z", "x<br>z", 1, false},
        // What a reader sees of these is not all their markup holds: left as they are.
        {"a <b>b</b>", Query("b", kReaders), "c", std::nullopt, 0, true},
        {"a  b", Query("a", kReaders), "c", std::nullopt, 0, true},
        {"&#65;", Query("A", kReaders), "c", std::nullopt, 0, true},
        {"a <b>b</b>", Query("q", kReaders), "c", std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        CellMatcher matcher(c.query);
        // Starts as true so that the rows expecting false prove that Replace sets it.
        bool kept = true;
        const auto replaced = matcher.Replace(c.cell, c.replacement, true, kept);
        // Must hold before the texts are compared, since c.text is dereferenced below.
        ASSERT_EQ(replaced.has_value(), c.text.has_value()) << c.cell << " / " << c.query.text;
        if (replaced) {
            EXPECT_EQ(replaced->text, *c.text) << c.cell << " / " << c.query.text;
            EXPECT_EQ(replaced->count, c.count) << c.cell << " / " << c.query.text;
        }
        EXPECT_EQ(kept, c.kept) << c.cell << " / " << c.query.text;
    }
}

// 3 x 3 cells "11" to "33" with "x" in 1,1, 3,1 and 2,2, the origin of a block over 2,2 to 3,3
// whose covered cells show the connection text "[x]".
TableDocument Searched() {
    TableDocument doc = testing::MakeTable(3, 3);
    for (const auto& [c, r] : {std::pair{1, 1}, {3, 1}, {2, 2}}) {
        doc.grid.SetText(c, r, "x" + std::string(doc.grid.Text(c, r)));
    }
    // The connection text contains the searched letter on purpose: a search that looked into
    // covered cells would find it at 3,2, 2,3 or 3,3 and fail the cases.
    doc.coveredCellText = "[x]";
    JoinCells(doc, GridRect{2, 2, 3, 3});
    return doc;
}

TEST(CellSearch, FindsCellsRowByRowWrappingAndPassesCoveredCellsOver) {
    const TableDocument doc = Searched();
    const GridRect all{1, 1, 3, 3};
    struct Case {
        const char* what;
        GridRect area;
        int c, r;
        SearchDirection direction;
        std::optional<FoundCell> found;
    };
    using enum SearchDirection;
    // Row by row the matches are 1,1, then 3,1, then 2,2. From 2,2 the walk forward passes the
    // covered cells, finds nothing in 1,3 and wraps to 1,1, so the last field is true. A start
    // outside the area does not itself count as wrapping: from 1,1 into columns 2 to 3, the cell
    // 3,1 is reached with false.
    const Case cases[] = {
        {"next in the row", all, 1, 1, next, FoundCell{3, 1, false}},
        {"next row", all, 3, 1, next, FoundCell{2, 2, false}},
        {"past the end and the covered cell", all, 2, 2, next, FoundCell{1, 1, true}},
        {"back", all, 2, 2, previous, FoundCell{3, 1, false}},
        {"back past the start", all, 1, 1, previous, FoundCell{2, 2, true}},
        {"the start cell comes last", GridRect{1, 1, 2, 1}, 1, 1, next, FoundCell{1, 1, true}},
        {"from outside the area", GridRect{2, 1, 3, 3}, 1, 1, next, FoundCell{3, 1, false}},
        {"back from outside the area", GridRect{1, 1, 3, 1}, 2, 2, previous,
         FoundCell{3, 1, false}},
        {"none in the area", GridRect{1, 2, 1, 3}, 1, 2, next, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindCell(doc, Query("X"), c.area, c.c, c.r, c.direction);
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.what;
        if (found) {
            EXPECT_EQ(found->c, c.found->c) << c.what;
            EXPECT_EQ(found->r, c.found->r) << c.what;
            EXPECT_EQ(found->wrapped, c.found->wrapped) << c.what;
        }
    }
    // The connection text that covered cells show is no text of the table.
    EXPECT_FALSE(FindCell(doc, Query("[x]"), all, 1, 1, next));
}

// A replace over the table is one editor call: one step that undo takes back whole, the covered
// cell left as it is.
TEST(CellSearch, ReplaceAllIsOneStep) {
    TableEditor editor;
    editor.NewTable(TableStart{});
    {
        // The scope ends this unit before the replacement starts, so that undo has two separate
        // steps to tell apart.
        const EditUnit unit(editor, "prepare");
        editor.ReplaceTable(Searched());
    }
    // A copy, so it still holds the old texts for the comparison after the undo.
    const TableDocument before = editor.Document();
    Replacement replacement = ReplaceInCells(before, Query("x"), "y-", false, GridRect{1, 1, 3, 3});
    EXPECT_EQ(replacement.count, 3);
    EXPECT_EQ(replacement.kept, 0);
    {
        const EditUnit unit(editor, "すべて置換");
        // The returned area encloses the changed cells 1,1, 3,1 and 2,2: columns 1 to 3, rows 1 to
        // 2. The texts are moved out, so replacement.texts is not to be read afterwards.
        EXPECT_EQ(editor.SetCellTexts(std::move(replacement.texts)), (GridRect{1, 1, 3, 2}));
    }
    EXPECT_EQ(testing::Picture(editor.Document()), "y-11 21 y-31\n"
                                                   "12 y-22[2x2] ^22\n"
                                                   "13 ^22 ^22\n");
    // The picture shows a covered cell only as "^22", the origin of its block, so its stored text
    // needs a check of its own.
    EXPECT_EQ(editor.Document().grid.Text(3, 3), "[x]");
    EXPECT_EQ(editor.History().UndoName(), "すべて置換");
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(testing::Dump(editor.Document()), testing::Dump(before));
    EXPECT_EQ(editor.History().UndoName(), "prepare");
}

} // namespace
} // namespace cq
