#include "import/TableImport.h"
#include "html/HtmlTestSupport.h"
#include "html/TableHtml.h"
#include "import/DrawnGrid.h"
#include "import/HtmlFileText.h"
#include "import/ImportFixtures.h"
#include "model/CellMerge.h"
#include "model/ModelInvariant.h"
#include "model/RowColumnOperations.h"
#include "support/Html5LaidOutTable.h"
#include "support/UnicodeText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>

namespace cq {
namespace {

using testing::ReadFixture;

using testing::Html5LaidOutTable;
using testing::Lines;
using testing::MakeTable;

// Imported tables are written in lower-case tags, one line per row, for HTML 4.
testing::SampleTable Settings() {
    // One empty cell is enough, since this table serves as the settings for import and output; the
    // imported table brings its own size and texts.
    return MakeTable(1, 1, {});
}

// The imported table's markup.
std::string Imported(std::string_view html) {
    const ImportedTable imported = ImportHtmlTable(html, Settings());
    // The failure is recorded here and an empty string returned, so the table is not read where
    // there is none and the caller's comparison fails as well.
    if (!imported.table) {
        ADD_FAILURE() << "the text gives no table";
        return {};
    }
    // The check answers with a text, and an empty one means that the invariant holds.
    EXPECT_EQ(CheckModelInvariant(*imported.table), "");
    return BuildTableMarkup(*imported.table, Settings());
}

std::string ImportedFile(const char* name) {
    // The fixture's bytes go through DecodeHtmlFile first, so these tests cover the choice of
    // charset as well as the import.
    return Imported(DecodeHtmlFile(ReadFixture(name)));
}

// Why the text gives no table; nothing when it gives one.
std::optional<ImportRefusal> Refused(std::string_view html) {
    const ImportedTable imported = ImportHtmlTable(html, Settings());
    // The refusal is read only when there is no table, so a successful import compares equal to no
    // refusal at all.
    return imported.table ? std::nullopt : std::optional(imported.refusal);
}

// A cell keeps its own alignment even where its column says the same: the cell with 1,200 is
// written with align right under a column that is already right-aligned. The joined cell in the
// last row takes columns 1 and 2, so that row has two cells under three columns.
TEST(TableImport, TableFromASpreadsheetsClipboard) {
    EXPECT_EQ(ImportedFile("spreadsheet-clipboard.html"),
              Lines({"<table>", "<col><col align=\"right\"><col align=\"right\">", "<tbody>",
                     "<tr><td align=\"left\" valign=\"bottom\"><b>品名</b></td>"
                     "<td align=\"center\" valign=\"bottom\"><b>数量</b></td>"
                     "<td align=\"center\" valign=\"bottom\"><b>単価</b></td></tr>",
                     "<tr><td align=\"left\" valign=\"middle\">りんご &amp; なし</td>"
                     "<td align=\"right\" valign=\"middle\">1,200</td>"
                     "<td align=\"right\" valign=\"middle\">98</td></tr>",
                     "<tr><td colspan=\"2\" align=\"left\" valign=\"top\">合計<br> （税込）</td>"
                     "<td align=\"right\" valign=\"top\">1,176</td></tr>",
                     "</tbody>", "</table>"}));
}

// In the expected markup the tfoot stands before the tbody, which is the order HTML 4 asks for,
// although the foot is drawn last. The second thead of the page comes back as an ordinary body
// row.
TEST(TableImport, RowGroupsOutOfOrderAreShownAsBrowsersShowThem) {
    // The first head group on top, the first foot group at the bottom, every other group in
    // between in the order of the source; only the first table counts.
    EXPECT_EQ(
        ImportedFile("web-page-groups.html"),
        Lines({"<table summary=\"平日の時刻表\" border=\"1\" width=\"80%\" frame=\"hsides\" "
               "rules=\"groups\">",
               "<caption>平日   時刻表</caption>", "<col><col align=\"center\" valign=\"top\">",
               "<thead>", "<tr><th>時</th><th>分</th></tr>", "</thead>", "<tfoot>",
               "<tr><td>注</td><td>変更あり</td></tr>", "</tfoot>", "<tbody>",
               "<tr align=\"right\"><th>6時</th><td>05 35</td></tr>",
               "<tr valign=\"bottom\"><th>7時</th><td>10 40</td></tr>",
               "<tr><td>二つ目の thead</td><td>本体として</td></tr>", "</tbody>", "</table>"}));
}

// Short rows are filled up with empty cells to the width of the widest row, so the row with only d
// comes back as four cells, and the row without cells as four empty ones.
TEST(TableImport, RaggedRowsAndOverlappingSpansAreLaidOutWithoutLosingACell) {
    // Cells closed by the next tag keep what stands before it, the line break as a blank.
    EXPECT_EQ(
        ImportedFile("ragged.html"),
        Lines({"<table border=\"1\">", "<col><col><col><col>", "<tbody>",
               "<tr><td>a</td><td>b</td><td>c </td><td></td></tr>",
               "<tr><td>d </td><td></td><td></td><td></td></tr>",
               "<tr><td></td><td></td><td></td><td></td></tr>",
               "<tr><td>e</td><td>f</td><td>g</td><td>h </td></tr>", "</tbody>", "</table>"}));
    // D asks for three columns but C from above holds the third: D ends before it. colspan 0
    // is 1; rowspan 0 reaches to the end of the row group.
    EXPECT_EQ(ImportedFile("overlapping-spans.html"),
              Lines({"<table>", "<col><col><col><col>", "<tbody>",
                     "<tr><td rowspan=\"3\">A</td><td>B</td><td rowspan=\"2\">C</td><td></td></tr>",
                     "<tr><td>D</td><td></td></tr>",
                     "<tr><td>E</td><td>F</td><td rowspan=\"2\">G</td></tr>",
                     "<tr><td>H</td><td></td><td></td></tr>", "</tbody>", "</table>"}));
}

// Tables whose layout once differed from the grid headless Chromium draws them on, as
// scripts/browser-diff found them, each with that grid (columns and rows counted from 1, a
// cell's size after it when not 1x1) and the width of every cell that the cut gives; every
// other cell is drawn where Chromium draws it.
TEST(TableImport, CellsStandWhereABrowserDrawsThemButForTheCut) {
    // A grid such as "4x2 A:1,1 B:2,1/1x2" is 4 columns by 2 rows, with B in column 2 of row 1,
    // one column wide and two rows high. In the first case C asks for 3 columns, but B holds
    // column 2, so the import gives C a width of 1 where the browser draws 3; D stands in column 1
    // + 3 = 4 in both.
    const struct {
        const char* what;
        const char* html;
        const char* browser;
        std::vector<std::pair<std::string, int>> cutWidths;
    } cases[] = {
        {"the cell after a cut keeps its column",
         "<table><tr><td>A<td rowspan=2>B<tr><td colspan=3>C<td>D</table>",
         "4x2 A:1,1 B:2,1/1x2 C:1,2/3x1 D:4,2",
         {{"C", 1}}},
        {"the slots cut off stay held in the rows below",
         "<table><tr><td>A<td rowspan=2>B<tr><td colspan=2 rowspan=2>C<tr><td>D</table>",
         "3x3 A:1,1 B:2,1/1x2 C:1,2/2x2 D:3,3",
         {{"C", 1}}},
        {"a cut after a cell held from above",
         "<table><tr><td rowspan=2>A<td>B<td rowspan=2>C<tr><td colspan=3>D<td>E</table>",
         "5x2 A:1,1/1x2 B:2,1 C:3,1/1x2 D:2,2/3x1 E:5,2",
         {{"D", 1}}},
        {"a cut at the end of the widest row keeps the table's width",
         "<table><tr><td>A<td rowspan=2>B<tr><td colspan=3>C</table>",
         "3x2 A:1,1 B:2,1/1x2 C:1,2/3x1",
         {{"C", 1}}},
        {"a cut between cells of the row below",
         "<table><tr><td>A<td>B<td rowspan=2>C<tr><td>D<td colspan=3 "
         "rowspan=2>E<tr><td>F<td>G</table>",
         "5x3 A:1,1 B:2,1 C:3,1/1x2 D:1,2 E:2,2/3x2 F:1,3 G:5,3",
         {{"E", 1}}},
        {"row span 0 holds the slots cut off to the end of the group, not beyond",
         "<table><tr><td>A<td rowspan=3>B<tr><td colspan=3 rowspan=0>C<tr><td>D"
         "<tbody><tr><td>E<td>F<td>G</table>",
         "4x4 A:1,1 B:2,1/1x3 C:1,2/3x2 D:4,3 E:1,4 F:2,4 G:3,4",
         {{"C", 1}}},
        {"a cut in the head group written after the body",
         "<table><tbody><tr><td>A</tbody><thead><tr><td>B<td rowspan=2>C<tr><td colspan=2>D<td>E"
         "</thead></table>",
         "3x3 A:1,3 B:1,1 C:2,1/1x2 D:1,2/2x1 E:3,2",
         {{"D", 1}}},
        {"colspan 0 is 1, row span 0 reaches to the group's end",
         "<table><tr><td rowspan=3>A<td>B<td rowspan=2>C</tr><tr><td colspan=3>D</tr>"
         "<tr><td>E<td colspan=0>F<td rowspan=0>G</tr><tr><td>H</tr></table>",
         "4x4 A:1,1/1x3 B:2,1 C:3,1/1x2 D:2,2/3x1 E:2,3 F:3,3 G:4,3/1x2 H:1,4",
         {{"D", 1}}},
        {"noscript read as with scripting off: its cell is a cell of the table",
         "<table><tr><td>A<noscript><td>B</noscript><td>C</table>",
         "3x1 A:1,1 B:2,1 C:3,1",
         {}},
        {"a cut cell as wide as the largest table",
         "<table><tr><td>A<td rowspan=2>B<tr><td colspan=200>C</table>",
         "200x2 A:1,1 B:2,1/1x2 C:1,2/200x1",
         {{"C", 1}}},
    };
    for (const auto& c : cases) {
        const testing::DrawnGrid browser = testing::ParseDrawnGrid(c.browser);
        // A grid without cells would leave nothing to compare, so the test stops here.
        ASSERT_FALSE(browser.cells.empty()) << c.what;
        // The widths are changed in a copy, because the browser's own grid is needed again for the
        // last check of the loop.
        testing::DrawnGrid expected = browser;
        for (const auto& [name, width] : c.cutWidths) {
            for (testing::DrawnCell& cell : expected.cells) {
                // Cells are matched by name, so a letter may stand for only one cell in each case.
                // Cells with another name keep the browser's width.
                cell.cols = cell.name == name ? width : cell.cols;
            }
        }
        // The doctype makes this a page in standards mode.
        const ImportedTable imported =
            ImportHtmlTable(std::string("<!DOCTYPE html>") + c.html, Settings());
        ASSERT_TRUE(imported.table) << c.what;
        EXPECT_EQ(CheckModelInvariant(*imported.table), "") << c.what;
        const testing::DrawnGrid opened = testing::DrawnCells(*imported.table);
        // The grids are compared as text, so a failure prints both layouts in the notation of the
        // cases above.
        EXPECT_EQ(testing::Format(opened), testing::Format(expected)) << c.what;
        // Each width given is one the cut gives: the slot after it is drawn under a cell from
        // above.
        EXPECT_TRUE(testing::DiffersOnlyByCut(browser, opened)) << c.what;
    }
    // Chromium draws this one 201 columns wide: C's whole span counts.
    EXPECT_EQ(Refused("<table><tr><td>A<td rowspan=2>B<tr><td colspan=200>C<td>D</table>"),
              ImportRefusal::tooLarge);
}

// The inner table is part of the outer cell's text. Its rowspan of 2 therefore holds no slots
// outside: the outer table stays at one row and two columns.
TEST(TableImport, NestedTableStaysMarkupInsideItsCell) {
    EXPECT_EQ(ImportedFile("nested.html"),
              Lines({"<table>", "<col><col>", "<tbody>",
                     "<tr><td>outer</td><td><table border=\"1\"><tr><td rowspan=\"2\">inner</td>"
                     "</tr></table></td></tr>",
                     "</tbody>", "</table>"}));
}

TEST(TableImport, FileTextIsUtf8OrInItsDeclaredCharsetOrCp932) {
    EXPECT_EQ(ImportedFile("cp932-meta.html"),
              Lines({"<table>", "<caption>表示</caption>", "<col><col>", "<tbody>",
                     "<tr><td>日本語</td><td>①</td></tr>", "</tbody>", "</table>"}));
    // The three bytes in front are the UTF-8 byte-order mark, which must not reach the parser as
    // text. The strings below all hold bytes that are not valid UTF-8, so for them the result
    // depends on the declared charset or on CP932.
    EXPECT_EQ(DecodeHtmlFile("\xEF\xBB\xBF<p>表</p>"), "<p>表</p>");
    // Without a declaration, CP932; with one the system cannot read, CP932 too.
    EXPECT_EQ(DecodeHtmlFile("<td>\x95\\\x8e\xa6</td>"), "<td>表示</td>");
    // The bytes 93 FA are 日 in CP932. The declaration itself stays in the text as it was, even
    // though it was not followed.
    EXPECT_EQ(DecodeHtmlFile("<meta charset=\"x-unknown\"><td>\x93\xfa</td>"),
              "<meta charset=\"x-unknown\"><td>日</td>");
    // C6 FC is 日 in EUC-JP, while CP932 reads C6 as a half-width katakana, so the expected text
    // shows that the declared charset was used.
    EXPECT_EQ(DecodeHtmlFile("<meta charset=\"EUC-JP\"><td>\xC6\xFC</td>"),
              "<meta charset=\"EUC-JP\"><td>日</td>");
    // A page that declares UTF-8 but holds other bytes: each of them is U+FFFD.
    EXPECT_EQ(DecodeHtmlFile("<meta charset=\"utf-8\">\xF8\x88\x80\x80\x80|\x93"),
              "<meta charset=\"utf-8\">\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD|\uFFFD");
    // A charset that does not read ASCII as ASCII cannot be the one the markup was parsed in.
    EXPECT_EQ(DecodeHtmlFile("<meta charset=\"UTF-16LE\"><td>\x93\xfa</td>"),
              "<meta charset=\"UTF-16LE\"><td>日</td>");
}

// A page's charset is found in its first 1,024 bytes as browsers prescan them.
TEST(TableImport, CharsetPrescannedFromThePageStart) {
    const std::string far(1024, ' ');
    const struct {
        std::string bytes;
        std::string_view charset;
    } cases[] = {
        {"<meta charset=\"EUC-JP\">", "EUC-JP"},
        {"<META CharSet = ' euc-jp '>", "euc-jp"},
        {"<meta charset=EUC-JP/>", "EUC-JP/"},
        {"<meta/charset=EUC-JP>", "EUC-JP"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">",
         "Shift_JIS"},
        {"<meta content=\"text/html; charset=Shift_JIS\" http-equiv=content-type>", "Shift_JIS"},
        // The content names a charset only beside http-equiv; the first of the two counts.
        {"<meta content=\"text/html; charset=Shift_JIS\">", ""},
        {"<meta content=\"text/html; charset=Shift_JIS\"><meta charset=EUC-JP>", "EUC-JP"},
        {"<meta http-equiv=content-type content=\"charset=EUC-JP\" charset=UTF-8>", "EUC-JP"},
        {"<meta charset=EUC-JP charset=UTF-8>", "EUC-JP"},
        {"<meta charset=\"\"><meta charset=EUC-JP>", "EUC-JP"},
        // What is not a meta element's attribute declares nothing.
        {"<!-- <meta charset=EUC-JP> --><meta charset=Shift_JIS>", "Shift_JIS"},
        {"<!--><meta charset=EUC-JP>", "EUC-JP"},
        {"<p title='<meta charset=EUC-JP>'><meta charset=Shift_JIS>", "Shift_JIS"},
        {"<metal charset=EUC-JP><meta charset=Shift_JIS>", "Shift_JIS"},
        {"<!doctype html charset=EUC-JP><meta charset=Shift_JIS>", "Shift_JIS"},
        {"<!-- <meta charset=EUC-JP>", ""},
        // Past the first 1,024 bytes, or cut by their end.
        {far + "<meta charset=EUC-JP>", ""},
        {std::string(1010, ' ') + "<meta charset=\"EUC-JP\">", ""},
        {std::string(1000, ' ') + "<meta charset=EUC-JP>", "EUC-JP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrescannedCharset(c.bytes), c.charset) << c.bytes;
    }
    // A page that is not UTF-8 declaring its charset late is read as CP932.
    EXPECT_EQ(DecodeHtmlFile(far + "<meta charset=\"EUC-JP\"><td>\x93\xfa</td>"),
              far + "<meta charset=\"EUC-JP\"><td>日</td>");
}

TEST(TableImport, CharsetOfAContentType) {
    // The parameter's name matches in either case and may have blanks around its equals sign. A
    // quoted value ends at its closing quote, an unquoted one at the semicolon. A quote that is
    // never closed gives no charset rather than the rest of the text, and "charsets" is another
    // name.
    const struct {
        std::string_view content;
        std::string_view charset;
    } cases[] = {
        {"text/html; charset=Shift_JIS", "Shift_JIS"},
        {"text/html;CHARSET = \"euc-jp\" ", "euc-jp"},
        {"text/html; charset='utf-8'; x", "utf-8"},
        {"text/html; charset=utf-8;x", "utf-8"},
        {"text/html; charsets", ""},
        {"text/html; charset=\"open", ""},
        {"text/html", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharsetInContentType(c.content), c.charset) << c.content;
    }
}

TEST(TableImport, RefusesTextWithoutATableOrBeyondTheLargestTable) {
    EXPECT_EQ(Refused(DecodeHtmlFile(ReadFixture("no-table.html"))), ImportRefusal::noTable);
    // A table that has a caption and a row but no cell is found and then refused, which is a
    // different answer from finding no table.
    EXPECT_EQ(Refused("<table><caption>x</caption><tr></tr></table>"), ImportRefusal::noCells);
    // A parser keeps the content of a template element apart from the document, so a table written
    // there does not count.
    EXPECT_EQ(Refused("<template><table><td>x</table></template>"), ImportRefusal::noTable);
    // The spans add up to 200 + 1 = 201 columns, one over the limit.
    std::string wide = "<table><tr><td colspan=\"200\">x</td><td>y</td></tr></table>";
    EXPECT_EQ(Refused(wide), ImportRefusal::tooLarge);
    std::string tall = "<table>";
    // The numbers run from 0 to 1000, which makes 1001 rows. The end tags are left out because the
    // next tr closes the open cell and row.
    for (int r = 0; r < 1001; ++r) {
        tall += "<tr><td>" + std::to_string(r);
    }
    EXPECT_EQ(Refused(tall), ImportRefusal::tooLarge);
    // Cutting the text at the last row's start tag takes away row 1000 and leaves rows 0 to 999.
    // The table is then closed by the end of the text.
    tall.resize(tall.rfind("<tr>"));
    EXPECT_NE(Refused(tall), ImportRefusal::tooLarge) << "1000 rows fit";
}

TEST(TableImport, AttributeValuesAsBrowsersReadThem) {
    // A border without a number counts as 1. " +3px" gives 3, because leading blanks and the plus
    // sign are passed over and reading stops at the first character that is no digit. A border of
    // 0 is not written at all. Frame and rules match in either case and come back in lower case,
    // and a value outside their lists is dropped.
    const struct {
        const char* table;
        const char* startLine;
    } cases[] = {
        {"<table border>", "<table border=\"1\">"},
        {"<table border=\"x\">", "<table border=\"1\">"},
        {"<table border=\" +3px\">", "<table border=\"3\">"},
        {"<table border=\"0\" frame=\"BOX\" rules=\"Cols\">",
         "<table frame=\"box\" rules=\"cols\">"},
        {"<table frame=\"wide\" rules=\"\">", "<table>"},
        {"<table summary='a &amp; \"b\"' width=50%>",
         "<table summary=\"a &amp; &quot;b&quot;\" width=\"50%\">"},
    };
    for (const auto& c : cases) {
        const std::string markup = Imported(std::string(c.table) + "<tr><td>x</table>");
        // The lines of the markup end in CR LF, so the text up to the first pair is the table's
        // start tag.
        EXPECT_EQ(markup.substr(0, markup.find("\r\n")), c.startLine) << c.table;
    }
    // The number 2.5 is read as 2, and a rowspan of -1 gives no span. On the row, middle becomes
    // center. The cell's "middle " with a blank at its end matches no keyword, so the cell gets no
    // valign.
    EXPECT_EQ(Imported("<table><tr align=middle valign=BASELINE><td align=\"Justify\" "
                       "valign=\"middle \" colspan=\"2.5\" rowspan=\"-1\">x</table>"),
              Lines({"<table>", "<col><col>", "<tbody>",
                     "<tr align=\"center\" valign=\"baseline\"><td colspan=\"2\" "
                     "align=\"justify\">x</td></tr>",
                     "</tbody>", "</table>"}));
}

// The first line of the markup that begins with `start`.
std::string LineStarting(const std::string& markup, std::string_view start) {
    for (std::size_t begin = 0; begin < markup.size();) {
        // The last line may have no CR LF after it; find then gives npos and the minimum makes the
        // line end with the text.
        const std::size_t end = std::min(markup.find("\r\n", begin), markup.size());
        if (std::string_view(markup).substr(begin, end - begin).starts_with(start)) {
            return markup.substr(begin, end - begin);
        }
        // The step is 2 for CR LF. After a last line without one, begin lies past the end and the
        // loop stops.
        begin = end + 2;
    }
    // No line matched. The empty result differs from every expected line, so the caller's check
    // fails.
    return {};
}

TEST(TableImport, StyleAlignmentsOfCellsRowsAndColumnsWinOverTheirAttributes) {
    // Of several declarations the last valid one wins, so bogus leaves the earlier right in place,
    // and one marked important wins over a later one. Start and end are written as left and right.
    // A value with no matching attribute value, such as inherit or 10%, leaves the attribute as it
    // was. A misspelt property or one without its colon sets nothing.
    const struct {
        const char* table;
        const char* line; // the line of the markup that begins as it does
    } cases[] = {
        {"<tr><td style=\"text-align: right;\">x", "<tr><td align=\"right\">x</td></tr>"},
        {"<tr><th style='TEXT-ALIGN:Center' align=left valign=top>x",
         "<tr><th align=\"center\" valign=\"top\">x</th></tr>"},
        {"<tr><td align=right style='text-align: inherit; vertical-align: 10%'>x",
         "<tr><td align=\"right\">x</td></tr>"},
        {"<tr><td style='text-align:right; text-align:left'>x",
         "<tr><td align=\"left\">x</td></tr>"},
        {"<tr><td style='text-align:right; text-align:bogus'>x",
         "<tr><td align=\"right\">x</td></tr>"},
        {"<tr><td style='text-align:right!important; text-align:left'>x",
         "<tr><td align=\"right\">x</td></tr>"},
        {"<tr><td style='text-align:start; vertical-align: /* c */ baseline'>x",
         "<tr><td align=\"left\" valign=\"baseline\">x</td></tr>"},
        {"<tr><td style='color:red;text-align:end'>x", "<tr><td align=\"right\">x</td></tr>"},
        {"<tr><td style='textalign:right; text-align right; text_align:center'>x",
         "<tr><td>x</td></tr>"},
        {"<tr style='vertical-align:bottom; text-align:justify' valign=top><td>x",
         "<tr align=\"justify\" valign=\"bottom\"><td>x</td></tr>"},
        // A column takes its group's alignment where it has none of its own.
        {"<colgroup style='text-align: center'><col style='vertical-align: middle'><col "
         "align=left></colgroup><tr><td>x<td>y",
         "<col align=\"center\" valign=\"middle\"><col align=\"left\">"},
    };
    for (const auto& c : cases) {
        const std::string_view line = c.line;
        const std::string markup = Imported(std::string("<table>") + c.table + "</table>");
        // The first three characters of the expected line pick the line to compare: "<tr" finds
        // the first row and "<co" the line of columns.
        EXPECT_EQ(LineStarting(markup, line.substr(0, 3)), line) << c.table;
    }
}

// A table's or row group's alignment that its cells inherit is theirs where it changes what a
// browser draws: a data cell's left and a header cell's centre are their own already, `start`
// leaves a header cell centred, a table's vertical-align stops at its groups, and a row's own
// alignment wins.
TEST(TableImport, AlignmentsHandedDownByTheTableAndItsGroupsAreTheCells) {
    const struct {
        const char* table;
        const char* line;
    } cases[] = {
        {"<table style='text-align: center'><tr><th>h<td>d",
         "<tr><th>h</th><td align=\"center\">d</td></tr>"},
        {"<table style='text-align: left'><tr><th>h<td>d",
         "<tr><th align=\"left\">h</th><td>d</td></tr>"},
        {"<table style='text-align: start'><tr><th>h<td>d", "<tr><th>h</th><td>d</td></tr>"},
        {"<table style='text-align: right; vertical-align: top'><tr><th>h<td>d",
         "<tr><th align=\"right\">h</th><td align=\"right\">d</td></tr>"},
        {"<table><tbody style='text-align: justify; vertical-align: bottom'><tr><th>h<td>d",
         "<tr><th align=\"justify\" valign=\"bottom\">h</th><td align=\"justify\" "
         "valign=\"bottom\">d</td></tr>"},
        {"<table><tbody align=right valign=middle><tr><td>d",
         "<tr><td align=\"right\">d</td></tr>"},
        {"<table style='text-align: center'><tr align=left><td>d<td align=right>e",
         "<tr align=\"left\"><td>d</td><td align=\"right\">e</td></tr>"},
    };
    for (const auto& c : cases) {
        const std::string_view line = c.line;
        const std::string markup = Imported(std::string(c.table) + "</table>");
        EXPECT_EQ(LineStarting(markup, line.substr(0, 3)), line) << c.table;
    }
}

TEST(TableImport, TheHtml5FormsCssComesBackAsTheTablesAttributes) {
    // This is the thin border that a table's border attribute gives its cells. Beside a frame it
    // is the one trace of that attribute, so the border comes back as 1 whatever its thickness
    // was.
    const std::string inset = "border-width:1px; border-style:inset; border-color:inherit";
    // The same fields may come as inline styles or as class names. "SOLID hidden" draws top and
    // bottom but not the sides, which is the frame hsides; "solid none" on the tbody gives rules
    // between groups. Property names and keywords match in either case, class names only as
    // written. A width in pixels becomes a bare number, any other width is kept as text, and a
    // style's width wins over the attribute.
    const struct {
        std::string table; // the start tag and what follows it up to the first cell's attributes
        std::string_view startLine;
    } cases[] = {
        {"<table style='border-width:3px; border-style:outset'><tr><td style='" + inset + "'",
         "<table border=\"3\">"},
        {"<table class='quilt-border' style='border-width:100px; width:80%'><tr><td "
         "class='quilt-cell-inset'",
         "<table border=\"100\" width=\"80%\">"},
        {"<table style='Border-Width: 1PX;border-style:SOLID hidden;border-collapse:collapse'>"
         "<tbody style='border-width:1px 0; border-style:solid none'><tr><td",
         "<table frame=\"hsides\" rules=\"groups\">"},
        {"<table class='quilt-frame-box'><tr><td style='" + inset + "'",
         "<table border=\"1\" frame=\"box\">"},
        {"<table class='quilt-frame-void quilt-collapse'><tr><td class='quilt-cell-all'",
         "<table frame=\"void\" rules=\"all\">"},
        {"<table style='border-style:hidden; border-collapse:collapse'><tr><td style='border-"
         "width:1px; border-style:none solid; border-color:inherit; text-align:right'",
         "<table rules=\"cols\">"},
        {"<table class='quilt-hidden quilt-collapse'><tr><td class='quilt-cell-rows'",
         "<table rules=\"rows\">"},
        {"<table class='quilt-hidden quilt-collapse'><tr><td", "<table rules=\"none\">"},
        {"<table style='width: 300px'><tr><td", "<table width=\"300\">"},
        {"<table style='width:calc(100% - 2em)' width=50><tr><td",
         "<table width=\"calc(100% - 2em)\">"},
        {"<table style='width:\"&amp;<\"'><tr><td", "<table width=\"&quot;&amp;&lt;&quot;\">"},
        // A page's own table CSS without the form's table borders leaves the attributes alone.
        {"<table border=2 frame=box style='border-collapse: collapse; width: 100%'><tr><td "
         "class='quilt-cell-all'",
         "<table border=\"2\" width=\"100%\" frame=\"box\">"},
        {"<table style='border: 1px solid black' class='quilt-collapse'><tr><td", "<table>"},
        {"<table class='Quilt-Frame-Box QUILT-BORDER'><tr><td", "<table>"},
    };
    for (const auto& c : cases) {
        // Each case stops inside the start tag of its first cell, so the closing bracket is added
        // here together with the cell's text.
        const std::string markup = Imported(c.table + ">x</table>");
        EXPECT_EQ(markup.substr(0, markup.find("\r\n")), c.startLine) << c.table;
    }
}

TEST(TableImport, SummaryComesBackFromTheDetailsAtTheCaptionsEnd) {
    // The two lines are joined by "|" to compare them at once. The inner summary element is a
    // heading and does not become part of the text. Where the details element was all that the
    // caption held, no caption is left and the second line is the columns.
    const struct {
        std::string_view caption;
        std::string_view lines; // the start line and the caption line
    } cases[] = {
        {"<caption>表 <b>1</b><details class=\"quilt-summary\"><summary>概要</summary>要約 "
         "&amp; 説明</details></caption>",
         "<table summary=\"要約 &amp; 説明\">|<caption>表 <b>1</b></caption>"},
        {"<caption><details class='x quilt-summary'><summary>他</summary>s</details>",
         "<table summary=\"s\">|<col>"},
        {"<caption>c<details class=quilt-summary>s</details></caption>",
         "<table summary=\"s\">|<caption>c</caption>"},
        // Any other details element is part of the caption.
        {"<caption>c<details><summary>x</summary>y</details></caption>",
         "<table summary=\"old\">|<caption>c<details><summary>x</summary>y</details></caption>"},
    };
    for (const auto& c : cases) {
        // The table also has a summary attribute, so each case shows which one wins: "old" is
        // replaced by the text of a marked details element and survives beside any other.
        const std::string markup = Imported(std::string("<table summary=old>") +
                                            std::string(c.caption) + "<tr><td>x</table>");
        const std::size_t second = markup.find("\r\n") + 2;
        EXPECT_EQ(markup.substr(0, second - 2) + "|" +
                      markup.substr(second, markup.find("\r\n", second) - second),
                  c.lines)
            << c.caption;
    }
}

// The column elements come back bare, without the widths. The Note column has no alignment in the
// source, and its cells get none.
TEST(TableImport, PandocsTableKeepsItsColumnAlignmentsOnItsCells) {
    // Made from pandoc-pipe-table.md as fixtures/README.md says: the alignments of the
    // Markdown columns are written on each cell as styles, the widths on col elements.
    EXPECT_EQ(ImportedFile("pandoc-pipe-table.html"),
              Lines({"<table>", "<caption>Fruit &amp; prices</caption>", "<col><col><col><col>",
                     "<thead>",
                     "<tr><th align=\"left\">Item</th><th align=\"right\">Count</th>"
                     "<th align=\"center\">Price</th><th>Note</th></tr>",
                     "</thead>", "<tbody>",
                     "<tr><td align=\"left\">apple</td><td align=\"right\">3</td>"
                     "<td align=\"center\">120</td>"
                     "<td>red, picked in the morning and kept cool until it was sold</td></tr>",
                     "<tr><td align=\"left\">pear</td><td align=\"right\">12</td>"
                     "<td align=\"center\">90</td><td><em>ripe</em></td></tr>",
                     "</tbody>", "</table>"}));
}

// Random documents of every kind the editor can make, in both tag cases and both layouts.
class RandomTables {
public:
    explicit RandomTables(unsigned seed) : rng_(seed) {}

    // All fields draw from one generator in the order written here, so one more Pick anywhere
    // changes every table after it for the same seed.
    testing::SampleTable Next() {
        testing::SampleTable doc = MakeTable(Pick(1, 7), Pick(1, 7), {});
        doc.lowerCaseTags = Pick(0, 1) == 1;
        doc.oneLineRows = Pick(0, 1) == 1;
        const int rows = doc.DataRowCount();
        doc.headerRows = Pick(0, rows);
        // The foot is drawn from the rows that the head leaves, so the two never overlap. Together
        // they may take all rows, which leaves a table without a body.
        doc.footerRows = Pick(0, rows - doc.headerRows);
        // Rows and columns of data count from 1, and so do the alignments of rows and columns
        // below; index 0 is left alone.
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= doc.DataColCount(); ++c) {
                doc.grid.SetText(c, r, Text());
                CellRecord& a = doc.grid.Record(c, r);
                a.header = Pick(0, 3) == 0;
                a.align = static_cast<std::uint8_t>(Pick(0, 3) == 0 ? Pick(0, 6) : 0);
                a.valign = static_cast<std::uint8_t>(Pick(0, 3) == 0 ? Pick(0, 6) : 0);
            }
            doc.rowAlignments[static_cast<std::size_t>(r)] = Pair();
        }
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            doc.columnAlignments[static_cast<std::size_t>(c)] = Pair();
        }
        // The blocks are drawn after the head and foot rows are set, because they must stay inside
        // one of those groups. The count is picked once, as the loop's start value. A later block
        // may touch an earlier one, or be a single cell.
        for (int i = Pick(0, 4); i > 0; --i) {
            JoinCells(doc, BlockInsideOneGroup(doc));
        }
        // The condition on the number of columns keeps at least one in the table.
        if (Pick(0, 4) == 0 && doc.DataColCount() > 1) {
            DeleteLastColumn(doc, GridRect{}); // can leave origins of one cell
        }
        doc.caption = Pick(0, 1) ? Text() : "";
        // The summary holds an entity written out and angle brackets, so what the writer escapes
        // must be undone exactly once when it is read back.
        doc.summary = Pick(0, 1) ? std::string(Pick(0, 1) ? "要約 &amp; <概要>" : "s") : "";
        doc.width = Pick(0, 1) ? "100%" : "";
        // The range begins at -1, which the comparison of the HTML5 form counts as 0.
        doc.border = Pick(-1, 101);
        doc.frame = static_cast<std::uint8_t>(Pick(0, 9));
        doc.rules = static_cast<std::uint8_t>(Pick(0, 6));
        return doc;
    }

private:
    // Both ends are included: Pick(0, 3) == 0 holds one time in four, and the highest index of an
    // array is its size less one. The distribution's algorithm is left to the standard library, so
    // the same seed can give other tables on another library.
    int Pick(int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng_); }

    std::string Text() {
        // The texts are cell markup and must come back character for character: blanks at both
        // ends, line breaks, entities, both kinds of quotes, an ampersand left bare in an address,
        // and a tab.
        static const char* const kTexts[] = {"",
                                             "a",
                                             " 前後に空白 ",
                                             "表の見出し",
                                             "<b>太字</b>と<i>斜体</i>",
                                             "一行目<br>二行目",
                                             "&amp; &lt;td&gt; &#x1F600;",
                                             "<span class=\"c\" title='t'>s</span>",
                                             "\"引用\" 'x'",
                                             "<img src=\"a.png\" alt=\"\">",
                                             "<a href=\"?a=1&b=2\">link</a>",
                                             "1,234\t5"};
        return kTexts[Pick(0, std::size(kTexts) - 1)];
    }

    // Two times in three there is no alignment. Otherwise both halves are drawn separately, and
    // either may still be 0.
    std::int32_t Pair() {
        return Pick(0, 2) == 0 ? PackAlignPair(static_cast<std::uint8_t>(Pick(0, 6)),
                                               static_cast<std::uint8_t>(Pick(0, 6)))
                               : 0;
    }

    // Head rows, body rows and foot rows are the groups; a block stays inside one of them.
    GridRect BlockInsideOneGroup(const TableDocument& doc) {
        const RowGroups groups = SplitRowGroups(doc);
        const int rows = doc.DataRowCount();
        const int r1 = Pick(1, rows);
        // With 7 rows, 2 of them head and 2 foot, a start in row 4 is past the head and not after
        // row 5, so the block may reach row 5; a start in row 6 may reach row 7. Without head rows
        // the first test never holds, as rows begin at 1.
        const int groupEnd = r1 <= groups.head          ? groups.head
                             : r1 <= rows - groups.foot ? rows - groups.foot
                                                        : rows;
        const int c1 = Pick(1, doc.DataColCount());
        // The far corner is drawn from the near one onwards, so the rectangle is never reversed.
        // Values in braces are evaluated from left to right, which fixes the order of these two
        // draws.
        return {c1, r1, Pick(c1, doc.DataColCount()), Pick(r1, groupEnd)};
    }

    std::mt19937 rng_;
};

// The table without what the HTML5 form cannot hold or holds in another way: no alignment at
// all (the form writes column alignments on the cells), frame and rules codes that name no
// value as none, and with a frame only whether the cells draw the border's inset.
TableDocument WithoutWhatTheHtml5FormDrops(TableDocument doc) {
    // Frame and rules are brought into their lists first, because the border below depends on
    // whether they are 0. A code that names no value must count as none there too.
    doc.frame = CodeInList(doc.frame, kFrameItems.size());
    doc.rules = CodeInList(doc.rules, kRulesItems.size());
    doc.border = std::max(doc.border, 0);
    if (doc.frame != 0) {
        // With a frame and a border of 5, the border becomes 1 if there are no rules and 0 if
        // there are, since the cells then draw the rules instead of the inset.
        doc.border = doc.rules == 0 && doc.border > 0 ? 1 : 0;
    }
    for (std::int32_t& pair : doc.rowAlignments) {
        pair = 0;
    }
    for (std::int32_t& pair : doc.columnAlignments) {
        pair = 0;
    }
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            // Only the two alignments are cleared; the header mark and the text of the cell stay
            // and are compared.
            doc.grid.Record(c, r).align = 0;
            doc.grid.Record(c, r).valign = 0;
        }
    }
    return doc;
}

TEST(TableImport, ImportingATablesMarkupGivesTheSameMarkupInEveryForm) {
    // The HTML 4 form holds every field; the HTML 3.2 form and the HTML5 form what they write,
    // which the markup of the table read back shows; the HTML5 form gives back its table-wide
    // fields, header cells, blocks and texts, laid out as it lays them out, which the HTML 4 form
    // of both tables shows.
    const struct {
        HtmlForm form;
        Html5StyleMode style;
    } forms[] = {{HtmlForm::html4, Html5StyleMode::inlineStyle},
                 {HtmlForm::html32, Html5StyleMode::inlineStyle},
                 {HtmlForm::html5, Html5StyleMode::inlineStyle},
                 {HtmlForm::html5, Html5StyleMode::classNames}};
    RandomTables tables(14);
    for (int i = 0; i < 1600; ++i) {
        testing::SampleTable doc = tables.Next();
        doc.form = forms[i % std::size(forms)].form;
        doc.html5Style = forms[i % std::size(forms)].style;
        ASSERT_FALSE(BlockCrossesRowGroups(doc));
        const std::string markup = BuildTableMarkup(doc, doc);
        const ImportedTable imported = ImportHtmlTable(markup, doc);
        ASSERT_TRUE(imported.table) << markup;
        EXPECT_EQ(CheckModelInvariant(*imported.table), "") << markup;
        ASSERT_EQ(BuildTableMarkup(*imported.table, doc), markup);
        if (doc.form == HtmlForm::html5) {
            OutputSettings html4 = doc;
            html4.form = HtmlForm::html4;
            ASSERT_EQ(BuildTableMarkup(WithoutWhatTheHtml5FormDrops(*imported.table), html4),
                      BuildTableMarkup(WithoutWhatTheHtml5FormDrops(Html5LaidOutTable(doc)), html4))
                << markup;
        }
    }
}

TEST(TableImport, BlockAcrossRowGroupsComesBackCutAtTheGroupsEnd) {
    // Rows 1-2 joined in column 1 with one header row: the head group ends after row 1.
    testing::SampleTable doc = MakeTable(2, 3, {"A", "B", "", "C", "D", "E"});
    doc.headerRows = 1;
    // The rectangle is first column, first row, last column, last row: column 1 of rows 1 and 2.
    JoinCells(doc, GridRect{1, 1, 1, 2});
    EXPECT_TRUE(BlockCrossesRowGroups(doc));
    // Row 2 is written with C alone, because the block from above covers column 1. When it is
    // read, A's span ends with the head group, so nothing holds that slot: C moves to column 1 and
    // an empty cell fills column 2.
    EXPECT_EQ(Imported(BuildTableMarkup(doc, doc)),
              Lines({"<table>", "<col><col>", "<thead>", "<tr><td>A</td><td>B</td></tr>",
                     "</thead>", "<tbody>", "<tr><td>C</td><td></td></tr>",
                     "<tr><td>D</td><td>E</td></tr>", "</tbody>", "</table>"}));
    // With two header rows the whole block lies in the head group, so it no longer crosses.
    doc.headerRows = 2;
    EXPECT_FALSE(BlockCrossesRowGroups(doc));
}

TEST(TableImport, TextTableTakesItsFieldsAsPlainText) {
    // The border of the base table is taken over into the result, while its caption is not.
    testing::SampleTable base = Settings();
    base.border = 2;
    base.caption = "old";
    // The fields are text and not markup, so the ampersand and the brackets come back escaped. A
    // line break inside quotes belongs to its field and becomes a br, and the short second row
    // gets an empty cell.
    const ImportedTable imported =
        ImportTextTable("a & b,\"<x>\"\r\n\"one\r\ntwo\"\r\n", ',', true, base);
    ASSERT_TRUE(imported.table);
    EXPECT_EQ(BuildTableMarkup(*imported.table, base),
              Lines({"<table border=\"2\">", "<col><col>", "<tbody>",
                     "<tr><td>a &amp; b</td><td>&lt;x&gt;</td></tr>",
                     "<tr><td>one<br>two</td><td></td></tr>", "</tbody>", "</table>"}));
    EXPECT_EQ(ImportTextTable("", '\t', true, base).refusal, ImportRefusal::noCells);
    // 200 tabs separate 201 empty fields, one more than the largest width.
    EXPECT_EQ(ImportTextTable(std::string(200, '\t'), '\t', true, base).refusal,
              ImportRefusal::tooLarge);
    // 1000 line ends put the x in row 1001, one more than the largest height.
    EXPECT_EQ(ImportTextTable(std::string(1000, '\n') + "x", '\t', true, base).refusal,
              ImportRefusal::tooLarge);
}

// A table file in UTF-16 or UTF-32 with a byte-order mark is read as any other, whatever its
// kind (a spreadsheet's "Unicode text" is a tab-separated file in UTF-16LE with a mark); one
// without a mark is refused, naming its form.
TEST(TableImport, UnicodeFilesAreReadAfterTheirMarkAndRefusedWithoutOne) {
    const testing::SampleTable base = Settings();
    // The four files hold the same four values, so the checks below fit them all. The HTML file in
    // UTF-16BE declares Shift_JIS, and its texts still come out right because the mark decides.
    // The emoji lies beyond U+FFFF and so takes two units in UTF-16.
    const struct {
        const char* name;
        std::u32string text;
        UnicodeForm form;
        ImportRefusal unmarked;
    } cases[] = {
        {"unicode.txt.tsv", U"名前\t値\r\nｾﾙ\t😀\r\n", UnicodeForm::utf16le,
         ImportRefusal::utf16leWithoutMark},
        {"table.HTML",
         U"<meta charset=\"Shift_JIS\"><table><tr><td>名前<td>値<tr><td>ｾﾙ<td>😀</table>",
         UnicodeForm::utf16be, ImportRefusal::utf16beWithoutMark},
        {"table.csv", U"名前,値\nｾﾙ,😀\n", UnicodeForm::utf32le, ImportRefusal::utf32leWithoutMark},
        {"table.htm", U"<table><tr><td>名前<td>値<tr><td>ｾﾙ<td>😀</table>", UnicodeForm::utf32be,
         ImportRefusal::utf32beWithoutMark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // U+FEFF is put before the text and encoded with it, which gives the byte-order mark of
        // each form. Apart from the bytes, the file name is what tells the kind of table file.
        const ImportedTable read =
            ImportTableFile(testing::Encoded(U"\uFEFF" + c.text, c.form), c.name,
                            CellReading{.lowerCaseTags = true}, base);
        ASSERT_TRUE(read.table);
        const TableGrid& grid = read.table->grid;
        // The grid counts one row and one column more than the data, which begin at index 1, so a
        // table of 2 by 2 gives 3 and 3.
        ASSERT_EQ(grid.ColCount(), 3);
        ASSERT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Text(1, 1), "名前");
        EXPECT_EQ(grid.Text(2, 1), "値");
        EXPECT_EQ(grid.Text(1, 2), "ｾﾙ");
        EXPECT_EQ(grid.Text(2, 2), "😀");
        // These are the same characters without the mark. The form can still be told from the
        // bytes, and the refusal names it instead of returning a table.
        const ImportedTable unmarked = ImportTableFile(testing::Encoded(c.text, c.form), c.name,
                                                       CellReading{.lowerCaseTags = true}, base);
        EXPECT_FALSE(unmarked.table);
        EXPECT_EQ(unmarked.refusal, c.unmarked);
    }
}

// UTF-8 text with a NUL byte or a few in it is text, not UTF-16 or UTF-32: opened it gives the
// table that the same bytes give pasted.
TEST(TableImport, TextWithANulByteOpensAsItPastes) {
    const testing::SampleTable base = Settings();
    const std::string page = std::string("<table><tr><td>a\0b<td>\0x</table>", 32);
    const std::string tsv = std::string("a\0\tb\r\nc\0\td\r\n", 12);
    const struct {
        const char* name;
        std::string bytes;
        std::string html, text; // the clipboard's
    } cases[] = {
        {"page.html", page, page, ""},
        {"table.tsv", tsv, "", tsv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedTable opened =
            ImportTableFile(c.bytes, c.name, CellReading{.lowerCaseTags = true}, base);
        ASSERT_TRUE(opened.table) << static_cast<int>(opened.refusal);
        EXPECT_EQ(opened.table->DataColCount(), 2);
        const ImportedTable pasted =
            ImportClipboardTable(c.html, c.text, CellReading{.lowerCaseTags = true}, base);
        ASSERT_TRUE(pasted.table);
        EXPECT_EQ(BuildTableMarkup(*opened.table, base), BuildTableMarkup(*pasted.table, base));
    }
}

} // namespace
} // namespace cq
