#include "HtmlTestSupport.h"
#include "html/Html5Style.h"
#include "html/TableHtml.h"
#include "model/Alignment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace cq {
namespace {

using testing::Lines;
using testing::MakeTable;
using testing::SampleTable;
using testing::WorkedExample;

// Works on its own copy, so the result can be changed freely without touching the argument.
SampleTable Html5(SampleTable doc, Html5StyleMode style = Html5StyleMode::inlineStyle) {
    doc.form = HtmlForm::html5;
    doc.html5Style = style;
    return doc;
}

// The worked example without its border: the row groups in HTML5 order and the column's
// alignment on its cells.
TEST(Html5Markup, WorkedExampleInBothLayoutsAndCases) {
    SampleTable doc = Html5(WorkedExample());
    // WorkedExample sets border 1, which would add border declarations to the table and its cells;
    // zero leaves alignment as the one style to be seen.
    doc.border = 0;
    EXPECT_EQ(
        BuildTableMarkup(doc, doc),
        Lines({"<table>", "<caption>T</caption>", "<thead>",
               R"(<tr><td>A</td><td style="text-align:center">B</td></tr>)", "</thead>", "<tbody>",
               R"(<tr><td>C</td><td style="text-align:center">D</td></tr>)", "</tbody>", "<tfoot>",
               R"(<tr><td>E</td><td style="text-align:center">F</td></tr>)", "</tfoot>",
               "</table>"}));

    // Without header and footer rows the three rows share one body group. Capitals reach tag and
    // attribute names but neither the class name quilt-summary nor the user's own b tags in the
    // summary. The caption element is still written with an empty caption, because the summary is
    // placed inside it.
    doc.lowerCaseTags = false;
    doc.oneLineRows = false;
    doc.headerRows = 0;
    doc.footerRows = 0;
    doc.caption.clear();
    doc.summary = "S <b>&</b>";
    EXPECT_EQ(
        BuildTableMarkup(doc, doc),
        Lines(
            {"<TABLE>",
             R"(<CAPTION><DETAILS CLASS="quilt-summary"><SUMMARY>概要</SUMMARY>S <b>&</b></DETAILS></CAPTION>)",
             "<TBODY>", "<TR>", "<TD>A</TD>", R"(<TD STYLE="text-align:center">B</TD>)", "</TR>",
             "<TR>", "<TD>C</TD>", R"(<TD STYLE="text-align:center">D</TD>)", "</TR>", "<TR>",
             "<TD>E</TD>", R"(<TD STYLE="text-align:center">F</TD>)", "</TR>", "</TBODY>",
             "</TABLE>"}));
}

// Border, frame, rules and width on a 2 x 1 table: its start tag, the body's start tag, the
// line after the start tag and the first cell, each in both spellings.
TEST(Html5Markup, TableLookInStyleAndInClasses) {
    struct Case {
        int border;
        std::uint8_t frame, rules;
        const char* width;
        const char* inlineTable;
        const char* inlineCell;
        const char* classTable;
        const char* classCell;
    };
    const char* inset =
        R"(<td style="border-width:1px; border-style:inset; border-color:inherit">)";
    const Case cases[] = {
        {0, 0, 0, "", "<table>", "<td>", "<table>", "<td>"},
        {3, 0, 0, "300", R"(<table style="border-width:3px; border-style:outset; width:300px">)",
         inset, R"(<table class="quilt-border" style="border-width:3px; width:300px">)",
         R"(<td class="quilt-cell-inset">)"},
        {0, 0, 0, "80%", R"(<table style="width:80%">)", "<td>", R"(<table style="width:80%">)",
         "<td>"},
        // A frame draws 1px sides whatever the border; the border still insets the cells.
        {3, 8, 0, "", R"(<table style="border-width:1px; border-style:solid">)", inset,
         R"(<table class="quilt-frame-box">)", R"(<td class="quilt-cell-inset">)"},
        {0, 2, 0, "", R"(<table style="border-width:1px; border-style:solid hidden hidden">)",
         "<td>", R"(<table class="quilt-frame-above">)", "<td>"},
        {0, 6, 0, "",
         R"(<table style="border-width:1px; border-style:hidden solid hidden hidden">)", "<td>",
         R"(<table class="quilt-frame-rhs">)", "<td>"},
        // Rules collapse the borders; without a border or frame the table's own are hidden.
        {0, 0, 5, "", R"(<table style="border-style:hidden; border-collapse:collapse">)",
         R"(<td style="border-width:1px; border-style:solid; border-color:inherit">)",
         R"(<table class="quilt-hidden quilt-collapse">)", R"(<td class="quilt-cell-all">)"},
        {2, 0, 4, "",
         R"(<table style="border-width:2px; border-style:outset; border-collapse:collapse">)",
         R"(<td style="border-width:1px; border-style:none solid; border-color:inherit">)",
         R"(<table class="quilt-border quilt-collapse" style="border-width:2px">)",
         R"(<td class="quilt-cell-cols">)"},
        {2, 1, 3, "",
         R"(<table style="border-width:1px; border-style:hidden; border-collapse:collapse">)",
         R"(<td style="border-width:1px; border-style:solid none; border-color:inherit">)",
         R"(<table class="quilt-frame-void quilt-collapse">)", R"(<td class="quilt-cell-rows">)"},
        {2, 0, 1, "",
         R"(<table style="border-width:2px; border-style:outset; border-collapse:collapse">)",
         "<td>", R"(<table class="quilt-border quilt-collapse" style="border-width:2px">)", "<td>"},
        // Codes that name no value write nothing, as in the HTML 4 form.
        {-1, 9, 6, "", "<table>", "<td>", "<table>", "<td>"},
    };
    for (const Case& c : cases) {
        for (const Html5StyleMode style :
             {Html5StyleMode::inlineStyle, Html5StyleMode::classNames}) {
            SampleTable doc = Html5(MakeTable(2, 1, {"a", "b"}), style);
            doc.border = c.border;
            doc.frame = c.frame;
            doc.rules = c.rules;
            doc.width = c.width;
            const bool classes = style == Html5StyleMode::classNames;
            const std::string table = classes ? c.classTable : c.inlineTable;
            const std::string cell = classes ? c.classCell : c.inlineCell;
            EXPECT_EQ(BuildTableMarkup(doc, doc),
                      Lines({table, "<tbody>", "<tr>" + cell + "a</td>" + cell + "b</td></tr>",
                             "</tbody>", "</table>"}))
                << c.inlineTable << (classes ? " as classes" : "");
        }
    }
}

// The width as a browser reads a table's width attribute, and none where it draws none; both
// spellings keep it in the style attribute.
TEST(Html5Markup, WidthIsWhatTheAttributeDraws) {
    const struct {
        const char* width;
        const char* css;
    } cases[] = {
        {"300", "300px"},
        {"1.5", "1.5px"},
        {"50 %", "50px"},
        {"50%", "50%"},
        {" \t80.50%", "80.5%"},
        {"007", "7px"},
        {"0.25", "0.25px"},
        {"1.", "1px"},
        {"2.%", "2%"},
        {"30em", "30px"},
        {"12px", "12px"},
        {"3.0", "3px"},
        {"0", ""},
        {"0.0%", ""},
        {"000", ""},
        {"-5", ""},
        {"+5", ""},
        {".5", ""},
        {"garbage", ""},
        {"\"x\"", ""},
        {"", ""},
        {"   ", ""},
        {"%", ""},
        {"5.5.5", "5.5px"},
        {"40\n%", "40px"},
        {"1e2", "1px"},
    };
    for (const auto& c : cases) {
        for (const Html5StyleMode style :
             {Html5StyleMode::inlineStyle, Html5StyleMode::classNames}) {
            SampleTable doc = Html5(MakeTable(1, 1, {"a"}), style);
            doc.width = c.width;
            const std::string table =
                *c.css ? std::string(R"(<table style="width:)") + c.css + "\">" : "<table>";
            EXPECT_EQ(BuildTableMarkup(doc, doc),
                      Lines({table, "<tbody>", "<tr><td>a</td></tr>", "</tbody>", "</table>"}))
                << "width \"" << c.width << '"';
        }
    }
}

TEST(Html5Markup, RulesGroupsDrawTheRowGroupsAndTheColumnGroup) {
    SampleTable doc = Html5(MakeTable(3, 2, {"a", "b", "c", "d", "e", "f"}));
    // Rules 2 draws lines around groups, not cells, so the cells stay bare and the group tags
    // carry the sides. The single colgroup spans the 3 columns; of the 2 rows, one goes to the
    // head and one to the body, each group with its own declarations.
    doc.rules = 2;
    doc.headerRows = 1;
    doc.caption = "C";
    EXPECT_EQ(
        BuildTableMarkup(doc, doc),
        Lines(
            {R"(<table style="border-style:hidden; border-collapse:collapse">)",
             "<caption>C</caption>",
             R"(<colgroup span="3" style="border-width:0 1px; border-style:none solid"></colgroup>)",
             R"(<thead style="border-width:1px 0; border-style:solid none">)",
             "<tr><td>a</td><td>b</td><td>c</td></tr>", "</thead>",
             R"(<tbody style="border-width:1px 0; border-style:solid none">)",
             "<tr><td>d</td><td>e</td><td>f</td></tr>", "</tbody>", "</table>"}));
    // The same table in the other spelling and in capitals: tag and attribute names change case,
    // but class names must not, because class selectors in a style sheet can be case-sensitive.
    doc.html5Style = Html5StyleMode::classNames;
    doc.lowerCaseTags = false;
    const std::string text = BuildTableMarkup(doc, doc);
    EXPECT_NE(text.find(R"(<COLGROUP SPAN="3" CLASS="quilt-group-cols"></COLGROUP>)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"(<TBODY CLASS="quilt-group-rows">)"), std::string::npos) << text;
}

// Cell (2, 2) of a 2 x 2 table with its own, its row's and its column's codes: what its row
// start tag and its cell carry.
TEST(Html5Markup, ColumnAlignmentsGoOnTheCellsAsHtml401Ranks) {
    // Each pair is a horizontal code, then a vertical one. Horizontally 1 to 4 are left, center,
    // right and justify; vertically top, middle, bottom and baseline. Zero means not given.
    struct Case {
        const char* what;
        AlignPair own, row, column;
        const char* rowTag;
        const char* cell;
    };
    // The two directions rank differently. With row 1 and column 3 horizontally, the row tag says
    // left and the cell must say right to override it. With row 3 and column 1 vertically, the
    // row's bottom wins and the cell writes nothing. A cell's own code is written even where the
    // row already says the same.
    const Case cases[] = {
        {"nothing given", {0, 0}, {0, 0}, {0, 0}, "<tr>", "<td>"},
        {"the column alone",
         {0, 0},
         {0, 0},
         {3, 1},
         "<tr>",
         R"(<td style="text-align:right; vertical-align:top">)"},
        {"horizontally the column over the row",
         {0, 0},
         {1, 0},
         {3, 0},
         R"(<tr style="text-align:left">)",
         R"(<td style="text-align:right">)"},
        {"the row already gives the column's code",
         {0, 0},
         {3, 0},
         {3, 0},
         R"(<tr style="text-align:right">)",
         "<td>"},
        {"vertically the row over the column",
         {0, 0},
         {0, 3},
         {0, 1},
         R"(<tr style="vertical-align:bottom">)",
         "<td>"},
        {"the cell's own over both, even when the row gives it",
         {2, 4},
         {2, 4},
         {3, 1},
         R"(<tr style="text-align:center; vertical-align:baseline">)",
         R"(<td style="text-align:center; vertical-align:baseline">)"},
        {"justify",
         {4, 0},
         {0, 0},
         {0, 2},
         "<tr>",
         R"(<td style="text-align:justify; vertical-align:middle">)"},
        {"codes that write nothing", {7, 9}, {5, 0}, {6, 8}, "<tr>", "<td>"},
    };
    for (const Case& c : cases) {
        SampleTable doc = Html5(MakeTable(2, 2, {"a", "b", "c", "d"}));
        // Data cells start at index 1, so (2, 2) is the lower right cell. Its own codes are stored
        // as two fields, while rows and columns keep both codes packed in one value.
        doc.grid.Record(2, 2).align = c.own.h;
        doc.grid.Record(2, 2).valign = c.own.v;
        doc.rowAlignments[2] = PackAlignPair(c.row.h, c.row.v);
        doc.columnAlignments[2] = PackAlignPair(c.column.h, c.column.v);
        const std::string text = BuildTableMarkup(doc, doc);
        // The search runs from the row tag to the row's end. The bare first cell c in it also
        // shows that column 2's alignment does not spill into column 1.
        EXPECT_NE(text.find(std::string(c.rowTag) + "<td>c</td>" + c.cell + "d</td></tr>"),
                  std::string::npos)
            << c.what << "\n"
            << text;
    }
}

TEST(Html5Markup, HeaderCellsCarryTheirScopeWhereItIsPlain) {
    // Head: a th over two columns and a th. Body: a leading th heading a row of data; a row of th
    // only (column headings or not: no scope); a th after a td; a th spanning two rows.
    SampleTable doc = Html5(MakeTable(3, 5,
                                      {"h1", "", "h2", //
                                       "r", "d", "d",  //
                                       "x", "y", "z",  //
                                       "d", "t", "s",  //
                                       "d", "", "f"}));
    doc.headerRows = 1;
    auto& g = doc.grid;
    g.Record(1, 1) = {MergeRole::origin, true, 0, 0, 1, 2};
    g.Record(2, 1) = {MergeRole::covered, false, 0, 0, 1, 1};
    g.Record(3, 1).header = true;
    g.Record(1, 2).header = true;
    for (int c = 1; c <= 3; ++c) {
        g.Record(c, 3).header = true;
    }
    g.Record(2, 4) = {MergeRole::origin, true, 0, 0, 2, 1};
    g.Record(2, 5) = {MergeRole::covered, false, 0, 0, 4, 2};
    g.Record(1, 5).header = true;
    doc.html5Headers = Html5HeadersMode::scope;
    EXPECT_EQ(
        BuildTableMarkup(doc, doc),
        Lines({"<table>", R"(<colgroup span="2"></colgroup>)", R"(<colgroup span="1"></colgroup>)",
               "<thead>",
               R"(<tr><th colspan="2" scope="colgroup">h1</th><th scope="col">h2</th></tr>)",
               "</thead>", "<tbody>", R"(<tr><th scope="row">r</th><td>d</td><td>d</td></tr>)",
               "<tr><th>x</th><th>y</th><th>z</th></tr>",
               R"(<tr><td>d</td><th rowspan="2">t</th><td>s</td></tr>)",
               R"(<tr><th scope="row">d</th><td>f</td></tr>)", "</tbody>", "</table>"}));
}

// Where scope cannot say a data cell's headers (here a body row of header cells heading the rows
// below it, and a header cell with a data cell above it), auto, like ids, gives each header cell
// with a text an id (the table's own prefix, its written row and column) and each data cell the
// ids of its headers; a cell without headers has no headers attribute. A table with other texts
// has another prefix; scope leaves it as it was.
TEST(Html5Markup, HeadersNamedByIdWhereScopeCannotSayThem) {
    SampleTable doc = Html5(MakeTable(2, 4, {"A", "", "a", "b", "C", "D", "c", "d"}));
    doc.headerRows = 1;
    for (const auto& [c, r] : {std::pair{1, 1}, {2, 1}, {1, 3}, {2, 3}}) {
        doc.grid.Record(c, r).header = true;
    }
    const std::string ids = Lines(
        {"<table>", "<thead>",
         R"(<tr><th scope="col" id="qh7qm3b-1-1">A</th><th scope="col"></th></tr>)", "</thead>",
         "<tbody>", R"(<tr><td headers="qh7qm3b-1-1">a</td><td>b</td></tr>)",
         R"(<tr><th id="qh7qm3b-3-1">C</th><th id="qh7qm3b-3-2">D</th></tr>)",
         R"(<tr><td headers="qh7qm3b-1-1 qh7qm3b-3-1">c</td><td headers="qh7qm3b-3-2">d</td></tr>)",
         "</tbody>", "</table>"});
    EXPECT_EQ(BuildTableMarkup(doc, doc), ids);
    doc.html5Headers = Html5HeadersMode::ids;
    EXPECT_EQ(BuildTableMarkup(doc, doc), ids);
    doc.grid.SetText(2, 4, "e");
    const std::string other = BuildTableMarkup(doc, doc);
    EXPECT_EQ(other.find("qh7qm3b"), std::string::npos) << other;
    EXPECT_NE(other.find(R"(<td headers="qh)"), std::string::npos) << other;
    doc.html5Headers = Html5HeadersMode::scope;
    EXPECT_EQ(BuildTableMarkup(doc, doc).find(" id="), std::string::npos);
}

// A head cell over several columns is anchored in a column group of exactly its columns, the
// other columns filling the groups between; where a cell reaches across an edge of its columns
// (a wider head cell above it, a cell below), or rules=groups draws the one group's sides, it is
// a column heading over each of its columns instead.
TEST(Html5Markup, SpanningHeadCellsGetTheColumnGroupsTheyNeed) {
    const auto th = [](SampleTable& doc, int c, int r, int cols) {
        doc.grid.Record(c, r) = {MergeRole::origin, true, 0, 0, 1, cols};
        for (int k = c + 1; k < c + cols; ++k) {
            doc.grid.Record(k, r) = {MergeRole::covered, false, 0, 0, r, c};
        }
    };
    struct Case {
        const char* name;
        SampleTable doc;
        std::vector<std::string> lines; // from the table's start to the head's end
    };
    std::vector<Case> cases;
    {
        SampleTable doc = MakeTable(5, 2, {"A", "", "B", "C", "", "1", "2", "3", "4", "5"});
        doc.headerRows = 1;
        th(doc, 1, 1, 2);
        doc.grid.Record(3, 1).header = true;
        th(doc, 4, 1, 2);
        cases.push_back({"two groups and a column between",
                         doc,
                         {R"(<colgroup span="2"></colgroup>)", R"(<colgroup span="1"></colgroup>)",
                          R"(<colgroup span="2"></colgroup>)", "<thead>",
                          R"(<tr><th colspan="2" scope="colgroup">A</th><th scope="col">B</th>)"
                          R"(<th colspan="2" scope="colgroup">C</th></tr>)",
                          "</thead>"}});
    }
    {
        SampleTable doc = MakeTable(4, 3, {"A", "", "", "", "B", "", "C", "", "1", "2", "3", "4"});
        doc.headerRows = 2;
        th(doc, 1, 1, 4);
        th(doc, 1, 2, 2);
        th(doc, 3, 2, 2);
        cases.push_back(
            {"two levels",
             doc,
             {R"(<colgroup span="4"></colgroup>)", "<thead>",
              R"(<tr><th colspan="4" scope="colgroup">A</th></tr>)",
              R"(<tr><th colspan="2" scope="col">B</th><th colspan="2" scope="col">C</th></tr>)",
              "</thead>"}});
    }
    {
        SampleTable doc = MakeTable(3, 2, {"A", "", "B", "1", "2", ""});
        doc.headerRows = 1;
        th(doc, 1, 1, 2);
        doc.grid.Record(3, 1).header = true;
        doc.grid.Record(2, 2) = {MergeRole::origin, false, 0, 0, 1, 2};
        doc.grid.Record(3, 2) = {MergeRole::covered, false, 0, 0, 2, 2};
        cases.push_back(
            {"a data cell across the edge",
             doc,
             {"<thead>", R"(<tr><th colspan="2" scope="col">A</th><th scope="col">B</th></tr>)",
              "</thead>"}});
    }
    {
        SampleTable doc = MakeTable(3, 2, {"A", "", "B", "1", "2", "3"});
        doc.headerRows = 1;
        doc.rules = 2;
        th(doc, 1, 1, 2);
        doc.grid.Record(3, 1).header = true;
        cases.push_back(
            {"rules groups",
             doc,
             {R"(<colgroup span="3" style="border-width:0 1px; border-style:none solid"></colgroup>)",
              R"(<thead style="border-width:1px 0; border-style:solid none">)",
              R"(<tr><th colspan="2" scope="col">A</th><th scope="col">B</th></tr>)", "</thead>"}});
    }
    for (const Case& c : cases) {
        SampleTable doc = Html5(c.doc);
        std::string lines =
            "<table" +
            std::string(doc.rules == 2 ? R"( style="border-style:hidden; border-collapse:collapse")"
                                       : "") +
            ">\r\n";
        for (const std::string& line : c.lines) {
            lines += line + "\r\n";
        }
        EXPECT_EQ(BuildTableMarkup(doc, doc).substr(0, lines.size()), lines) << c.name;
    }
}

// A block across a row group's end is cut there, each of its cells after it an empty cell of
// the later group with the cells' look; a row or a column where no cell begins is left out and
// the blocks over it span one line fewer. The HTML 4 form writes the grid as it is.
TEST(Html5Markup, LayoutCutsBlocksAtGroupEndsAndLeavesOutLinesWithoutCells) {
    const auto join = [](SampleTable& doc, int left, int top, int cols, int rows) {
        for (int r = top; r < top + rows; ++r) {
            for (int c = left; c < left + cols; ++c) {
                doc.grid.Record(c, r) = {MergeRole::covered, false, 0, 0, top, left};
            }
        }
        doc.grid.Record(left, top) = {MergeRole::origin, false, 0, 0, rows, cols};
    };
    const std::string cell =
        R"(<td style="border-width:1px; border-style:solid; border-color:inherit">)";
    const std::string empty = cell + "</td>";
    struct Case {
        const char* name;
        SampleTable doc;
        std::vector<std::string> html5;
        std::vector<GridRect> cut;
    };
    std::vector<Case> cases;
    {
        SampleTable doc = MakeTable(2, 3, {"a", "", "", "", "e", "f"});
        join(doc, 1, 1, 2, 2);
        cases.push_back({"rows joined whole",
                         doc,
                         {"<tbody>", R"(<tr><td colspan="2">a</td></tr>)",
                          "<tr><td>e</td><td>f</td></tr>", "</tbody>"},
                         {}});
    }
    {
        SampleTable doc = MakeTable(3, 2, {"a", "", "c", "d", "", "f"});
        join(doc, 1, 1, 2, 1);
        join(doc, 1, 2, 2, 1);
        doc.rules = 2;
        cases.push_back(
            {"columns joined in every row",
             doc,
             {R"(<colgroup span="2" style="border-width:0 1px; border-style:none solid"></colgroup>)",
              R"(<tbody style="border-width:1px 0; border-style:solid none">)",
              "<tr><td>a</td><td>c</td></tr>", "<tr><td>d</td><td>f</td></tr>", "</tbody>"},
             {}});
    }
    {
        // Row 3 is covered by the blocks over rows 2 and 3, column 2 by the blocks from column 1.
        SampleTable doc = MakeTable(3, 3, {"a", "", "c", "d", "", "f", "", "", ""});
        join(doc, 1, 1, 2, 1);
        join(doc, 1, 2, 2, 2);
        join(doc, 3, 2, 1, 2);
        cases.push_back({"a row and a column without cells",
                         doc,
                         {"<tbody>", "<tr><td>a</td><td>c</td></tr>",
                          "<tr><td>d</td><td>f</td></tr>", "</tbody>"},
                         {}});
    }
    {
        // A block from the head through the body into the foot; one of two columns from the
        // body into the foot.
        SampleTable doc = MakeTable(3, 4, {"a", "b", "c", "", "e", "f", "", "h", "", "", "", ""});
        doc.headerRows = 1;
        doc.footerRows = 1;
        doc.rules = 5;
        join(doc, 1, 1, 1, 3);
        join(doc, 2, 3, 2, 2);
        cases.push_back(
            {"blocks across the groups",
             doc,
             {"<thead>", "<tr>" + cell + "a</td>" + cell + "b</td>" + cell + "c</td></tr>",
              "</thead>", "<tbody>", "<tr>" + empty + cell + "e</td>" + cell + "f</td></tr>",
              "<tr>" + empty +
                  R"(<td colspan="2" style="border-width:1px; border-style:solid; border-color:inherit">h</td></tr>)",
              "</tbody>", "<tfoot>", "<tr>" + empty + empty + empty + "</tr>", "</tfoot>"},
             {{1, 1, 1, 3}, {2, 3, 3, 4}}});
    }
    for (const Case& c : cases) {
        SampleTable doc = Html5(c.doc);
        const std::string markup = BuildTableMarkup(doc, doc);
        std::string lines;
        for (const std::string& line : c.html5) {
            lines += line + "\r\n";
        }
        EXPECT_NE(markup.find(lines), std::string::npos) << c.name << ":\n" << markup;
        EXPECT_EQ(BlocksAcrossRowGroups(doc), c.cut) << c.name;
        EXPECT_EQ(BlockCrossesRowGroups(doc), !c.cut.empty()) << c.name;
        doc.form = HtmlForm::html4;
        EXPECT_EQ(BuildTableMarkup(doc, doc).find(lines), std::string::npos) << c.name;
    }
}

TEST(Html5Markup, Html4AndHtml32FormsKeepTheirMarkup) {
    SampleTable doc = WorkedExample();
    // WorkedExample uses the HTML 4 form, so this choice of HTML5 spelling must leave no trace;
    // the 229 bytes checked below are the size the example has without it.
    doc.html5Style = Html5StyleMode::classNames;
    const std::string html4 = BuildTableMarkup(doc, doc);
    EXPECT_EQ(html4.size(), 229u);
    EXPECT_EQ(BuildTableFileMarkup(doc, doc.lowerCaseTags), html4);
    // html4 was built before this switch, so the next comparison shows that the table file markup
    // ignores the form.
    doc.form = HtmlForm::html5;
    EXPECT_EQ(BuildTableFileMarkup(doc, doc.lowerCaseTags), html4)
        << "the table file markup is the HTML 4 form";
}

// The shipped style sheet defines every class the form writes with the declarations the form
// writes in style attributes, so that both spellings draw the same.
TEST(Html5Markup, StyleSheetDefinesEveryClassAsItsDeclarations) {
    std::ifstream in(CELLQUILT_STYLE_SHEET);
    // Stops the test if the sheet cannot be read; otherwise the failure would show up later as a
    // missing class.
    ASSERT_TRUE(in) << CELLQUILT_STYLE_SHEET;
    std::stringstream text;
    text << in.rdbuf();
    // ".name {" then "property: value;" lines then "}", read as "property:value; ...".
    std::map<std::string, std::string> defined;
    std::string line, name, declarations;
    // Reads one fixed layout, not CSS in general: selector and opening brace on one line, one
    // declaration to a line, the closing brace alone at the line's start. An empty name means
    // outside a quilt block, where other lines are skipped. Inside a block, a line without a colon
    // and a space ends the test.
    for (std::istringstream lines(text.str()); std::getline(lines, line);) {
        if (line.starts_with(".quilt-")) {
            // Drops the dot and stops before the space: ".quilt-collapse {" gives quilt-collapse.
            name = line.substr(1, line.find(' ') - 1);
            declarations.clear();
        } else if (!name.empty() && line == "}") {
            defined[name] = declarations;
            name.clear();
        } else if (!name.empty()) {
            const std::size_t colon = line.find(": ");
            ASSERT_NE(colon, std::string::npos) << line;
            const std::string property = line.substr(line.find_first_not_of(' '));
            if (!declarations.empty()) {
                declarations += "; ";
            }
            // The value starts after the colon and space and loses its semicolon. For "
            // text-align: left;" the size is 19 and the colon is at 12, so 19 - 12 - 3 = 4
            // characters, left, are kept, giving text-align:left.
            declarations += property.substr(0, property.find(':')) + ":" +
                            line.substr(colon + 2, line.size() - colon - 3);
        }
    }
    // Gathers the fragments to look for: first the single ones, then those listed by code. A new
    // fragment with a class has to be added here, or its class in the sheet is reported as never
    // written.
    std::vector<StyleFragment> fragments = {kHtml5Outset,    kHtml5HiddenBorder, kHtml5Collapse,
                                            kHtml5CellInset, kHtml5GroupRows,    kHtml5GroupCols};
    // Entry 0 is skipped in both lists, as code 0 means no alignment and writes nothing.
    for (const auto* list : {&kHtml5TextAlign, &kHtml5VerticalAlign}) {
        fragments.insert(fragments.end(), list->begin() + 1, list->end());
    }
    fragments.insert(fragments.end(), kHtml5Frame.begin() + 1, kHtml5Frame.end());
    // Starts at 3 because rules codes 0 to 2 put no rule lines on cells; 3, 4 and 5 are rows, cols
    // and all.
    fragments.insert(fragments.end(), kHtml5CellRules.begin() + 3, kHtml5CellRules.end());
    for (const StyleFragment& fragment : fragments) {
        const auto found = defined.find(std::string(fragment.className));
        // Must be an ASSERT: the lines below dereference the iterator and erase it.
        ASSERT_NE(found, defined.end()) << fragment.className;
        EXPECT_EQ(found->second, fragment.declarations) << fragment.className;
        // Removing each match leaves the classes that no fragment claims. It also means a class
        // name listed twice would fail at its second lookup.
        defined.erase(found);
    }
    // The message reads the first entry of the map, which is valid because GoogleTest evaluates
    // the streamed part only on failure, when the map is not empty.
    EXPECT_TRUE(defined.empty()) << "a class the form never writes: " << defined.begin()->first;
}

} // namespace
} // namespace cq
