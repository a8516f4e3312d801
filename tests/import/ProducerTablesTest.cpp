// Tables as real producers put them on the clipboard or into files (tests/import/fixtures/
// README.md says how each was made), read as they stand, without the producers' noise and as the
// texts a reader sees.
#include "import/HtmlFileText.h"
#include "import/HtmlTree.h"
#include "import/ImportFixtures.h"
#include "import/ProducerNoise.h"
#include "import/ReadableText.h"
#include "import/TableImport.h"
#include "model/ModelInvariant.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cq {
namespace {

using testing::ReadFixture;

// Each written cell as "column,row", "th" for a header cell, its horizontal alignment (- for
// none, L, C or R), "WxH" for a block, then its text.
std::vector<std::string> Cells(const TableDocument& doc) {
    std::vector<std::string> cells;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            const CellRecord& record = doc.grid.Record(c, r);
            if (record.merge == MergeRole::covered) {
                continue;
            }
            std::string cell = std::to_string(c) + "," + std::to_string(r);
            cell += record.header ? " th " : " ";
            cell += "-LCRJ"[record.align];
            if (record.merge == MergeRole::origin) {
                cell +=
                    " " + std::to_string(record.span.cols) + "x" + std::to_string(record.span.rows);
            }
            cell += " " + std::string(doc.grid.Text(c, r));
            cells.push_back(cell);
        }
    }
    return cells;
}

} // namespace

void PrintTo(const TextRun& run, std::ostream* out) {
    *out << '"' << run.text << '"' << (run.bold ? " bold" : "") << (run.italic ? " italic" : "");
}

namespace {

const CellReading kAsStored{};
const CellReading kWithoutNoise{.withoutProducerNoise = true};
const CellReading kAsText{.withoutProducerNoise = true, .asPlainText = true, .lowerCaseTags = true};

// The spreadsheet's range without its noise, from its clipboard and from its export alike.
const std::vector<std::string> kCalcWithoutNoise = {"1,1 - <b>品名</b>",
                                                    "2,1 - <b>数量</b>",
                                                    "3,1 - <b>単価</b>",
                                                    "4,1 - <b>備考</b>",
                                                    "1,2 - りんご &amp; なし",
                                                    "2,2 R 1200",
                                                    "3,2 R 98",
                                                    "4,2 - &lt;b&gt;太字&lt;/b&gt;",
                                                    "1,3 - 大阪 &amp; 京都",
                                                    "2,3 R 600",
                                                    "3,3 R 12.5",
                                                    "4,3 - A &gt; b",
                                                    "1,4 - 名古屋<br>岐阜",
                                                    "2,4 R 3",
                                                    "3,4 R 7",
                                                    "4,4 - X &lt; y",
                                                    "1,5 - 2x1 合計",
                                                    "3,5 R 1176",
                                                    "4,5 - ",
                                                    "1,6 - 注記",
                                                    "2,6 R 2",
                                                    "3,6 R 0.5",
                                                    "4,6 - 末尾"};

TEST(ProducerTables, EachFixtureCellByCell) {
    const struct {
        const char* fixture;
        const CellReading* reading;
        std::vector<std::string> cells;
    } cases[] = {
        // The spreadsheet's clipboard: a font around every text with a character the sheet's
        // font lacks, left on every text cell, right on the numbers, a lone line break for an
        // empty cell.
        {"calc-clipboard.html",
         &kAsStored,
         {"1,1 L <b><font face=\"DejaVu Sans\">品名</font></b>",
          "2,1 L <b><font face=\"DejaVu Sans\">数量</font></b>",
          "3,1 L <b><font face=\"DejaVu Sans\">単価</font></b>",
          "4,1 L <b><font face=\"DejaVu Sans\">備考</font></b>",
          "1,2 L <font face=\"DejaVu Sans\">りんご &amp; なし</font>",
          "2,2 R 1200",
          "3,2 R 98",
          "4,2 L <font face=\"DejaVu Sans\">&lt;b&gt;太字&lt;/b&gt;</font>",
          "1,3 L <font face=\"DejaVu Sans\">大阪 &amp; 京都</font>",
          "2,3 R 600",
          "3,3 R 12.5",
          "4,3 L A &gt; b",
          "1,4 L <font face=\"DejaVu Sans\">名古屋<br>岐阜</font>",
          "2,4 R 3",
          "3,4 R 7",
          "4,4 L X &lt; y",
          "1,5 L 2x1 <font face=\"DejaVu Sans\">合計</font>",
          "3,5 R 1176",
          "4,5 L <br>",
          "1,6 L <font face=\"DejaVu Sans\">注記</font>",
          "2,6 R 2",
          "3,6 R 0.5",
          "4,6 L <font face=\"DejaVu Sans\">末尾</font>"}},
        {"calc-clipboard.html", &kWithoutNoise, kCalcWithoutNoise},
        {"calc-clipboard.html",
         &kAsText,
         {"1,1 - 品名",
          "2,1 - 数量",
          "3,1 - 単価",
          "4,1 - 備考",
          "1,2 - りんご &amp; なし",
          "2,2 R 1200",
          "3,2 R 98",
          "4,2 - &lt;b&gt;太字&lt;/b&gt;",
          "1,3 - 大阪 &amp; 京都",
          "2,3 R 600",
          "3,3 R 12.5",
          "4,3 - A &gt; b",
          "1,4 - 名古屋<br>岐阜",
          "2,4 R 3",
          "3,4 R 7",
          "4,4 - X &lt; y",
          "1,5 - 2x1 合計",
          "3,5 R 1176",
          "4,5 - ",
          "1,6 - 注記",
          "2,6 R 2",
          "3,6 R 0.5",
          "4,6 - 末尾"}},
        // Its HTML export holds the same table.
        {"calc-export.html", &kWithoutNoise, kCalcWithoutNoise},
        // A browser's copy carries its styles on the table and the cells, outside the texts:
        // every text stays byte for byte, read as it stands or without noise.
        {"browser-clipboard.html",
         &kWithoutNoise,
         {"1,1 th - 支店", "2,1 th - 売上", "3,1 th - 備考", "1,2 - 大阪 &amp; 京都",
          "2,2 R <b>600</b>", "3,2 - <a href=\"https://example.com/kansai\">関西</a>",
          "1,3 - 名古屋<br>岐阜", "2,3 R 1,200", "3,3 - a &lt; b &gt; c", "1,4 - 2x1 合計",
          "3,4 - <i>速報</i>"}},
        {"browser-clipboard.html",
         &kAsText,
         {"1,1 th - 支店", "2,1 th - 売上", "3,1 th - 備考", "1,2 - 大阪 &amp; 京都", "2,2 R 600",
          "3,2 - 関西", "1,3 - 名古屋<br>岐阜", "2,3 R 1,200", "3,3 - a &lt; b &gt; c",
          "1,4 - 2x1 合計", "3,4 - 速報"}},
        // A document converter writes its alignments in style attributes, which are read as the
        // cells' alignments, and none of the noise.
        {"pandoc-table.html",
         &kWithoutNoise,
         {"1,1 th L 支店", "2,1 th R 売上", "3,1 th - 備考", "1,2 L 大阪 &amp; 京都",
          "2,2 R <strong>600</strong>", "3,2 - <a href=\"https://example.com/kansai\">関西</a>",
          "1,3 L a &lt; b &gt; c", "2,3 R 1,200", "3,3 - <em>速報</em>"}},
        {"pandoc-table.html",
         &kAsText,
         {"1,1 th L 支店", "2,1 th R 売上", "3,1 th - 備考", "1,2 L 大阪 &amp; 京都", "2,2 R 600",
          "3,2 - 関西", "1,3 L a &lt; b &gt; c", "2,3 R 1,200", "3,3 - 速報"}},
    };
    for (const auto& c : cases) {
        const std::string html = DecodeHtmlFile(ReadFixture(c.fixture));
        const ImportedTable imported = ImportHtmlTable(html, TableDocument(), *c.reading);
        ASSERT_TRUE(imported.table) << c.fixture;
        EXPECT_EQ(CheckModelInvariant(*imported.table), "");
        EXPECT_EQ(Cells(*imported.table), c.cells)
            << c.fixture << (c.reading->asPlainText ? " as text" : "")
            << (c.reading->withoutProducerNoise ? " without noise" : "");
    }
}

// The clipboard's plain text stands beside its HTML; the HTML wins, and read as text it gives
// the cells the plain text gives, line breaks within cells aside, which the plain text cannot
// hold.
TEST(ProducerTables, ClipboardTableWinsOverItsPlainText) {
    const std::string html = ReadFixture("calc-clipboard.html");
    const std::string text = ReadFixture("calc-clipboard.txt");
    const auto fromHtml = ClipboardCells(html, text, kAsText, TableDocument());
    const auto fromText = ClipboardCells("", text, kAsText, TableDocument());
    ASSERT_TRUE(std::holds_alternative<PastedCells>(fromHtml));
    ASSERT_TRUE(std::holds_alternative<PastedCells>(fromText));
    const TableGrid& a = std::get<PastedCells>(fromHtml).cells;
    const TableGrid& b = std::get<PastedCells>(fromText).cells;
    EXPECT_FALSE(std::get<PastedCells>(fromHtml).textsOnly);
    ASSERT_EQ(a.ColCount(), b.ColCount());
    ASSERT_EQ(a.RowCount(), b.RowCount());
    for (int r = 1; r < a.RowCount(); ++r) {
        for (int c = 1; c < a.ColCount(); ++c) {
            if (a.Record(c, r).merge != MergeRole::covered) {
                EXPECT_EQ(a.Text(c, r), r == 4 && c == 1 ? "名古屋<br>岐阜" : b.Text(c, r))
                    << c << "," << r;
            }
        }
    }
}

// Each case is a cell's content in a table; the noise goes and every other byte stays.
TEST(ProducerTables, NoiseRuleLeavesEveryOtherByte) {
    const struct {
        const char* cell;
        const char* expected;
    } cases[] = {
        {"<font face=\"A\">x &amp; y</font>", "x &amp; y"},
        {" <FONT FACE='A'><b>x</b></FONT>\n", " <b>x</b>\n"},
        {"<b><font face=\"A\"><font face=\"B\">x</font></font></b>", "<b>x</b>"},
        {"<a href=\"u\"><font face=\"A\">x</font></a>", "<a href=\"u\">x</a>"},
        // A font that holds part of the text, or says more than a typeface, is the cell's own.
        {"<font face=\"A\">x</font>y", "<font face=\"A\">x</font>y"},
        {"<font face=\"A\">x</font><font face=\"B\">y</font>",
         "<font face=\"A\">x</font><font face=\"B\">y</font>"},
        {"<font face=\"A\" color=\"red\">x</font>", "<font face=\"A\" color=\"red\">x</font>"},
        {"<font color=\"red\">x</font>", "<font color=\"red\">x</font>"},
        // Spans with nothing but a style go wherever they are; others stay.
        {"a<span style=\"color:#000\">b</span>c", "abc"},
        {"<span>a</span><span class=\"k\">b</span><span style=\"x\" id=\"i\">c</span>",
         "a<span class=\"k\">b</span><span style=\"x\" id=\"i\">c</span>"},
        // A lone line break is an empty cell; any other stays.
        {"<br>", ""},
        {" <br/> ", "  "},
        {"a<br>", "a<br>"},
        {"<br><br>", "<br><br>"},
        {"<b>x</b> <img src=\"i.png\" alt=\"&lt;\"> <!-- c -->",
         "<b>x</b> <img src=\"i.png\" alt=\"&lt;\"> <!-- c -->"},
    };
    for (const auto& c : cases) {
        const std::string html = std::string("<table><tr><td>") + c.cell + "</td></tr></table>";
        const HtmlTree tree(html);
        const GumboNode* cell = tree.FirstElement(GUMBO_TAG_TD);
        ASSERT_TRUE(cell);
        EXPECT_EQ(CellSourceWithoutNoise(*cell, html), c.expected) << c.cell;
    }
}

// The noise goes only from what a spreadsheet wrote: its generator, its clipboard's marks, or
// its shape over the whole table; a hand-written or wiki page keeps its styled spans.
TEST(ProducerTables, NoiseRuleOnlyForWhatASpreadsheetWrote) {
    const std::string styled = "<tr><td><span style=\"color:red\">Tea</span><td>2.80";
    const struct {
        std::string page;
        const char* text; // of cell 1,1
    } cases[] = {
        {"<table>" + styled + "</table>", "<span style=\"color:red\">Tea</span>"},
        {"<div class=\"mw-parser-output\"><table class=\"wikitable\">" + styled + "</table>",
         "<span style=\"color:red\">Tea</span>"},
        {"<head><meta name=\"generator\" content=\"LibreOffice 7.4\"></head><table>" + styled +
             "</table>",
         "Tea"},
        {"<head><meta name=ProgId content=Excel.Sheet></head><table>" + styled + "</table>", "Tea"},
        {"<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><table>" + styled + "</table>",
         "Tea"},
        {"<google-sheets-html-origin><table>" + styled + "</table>", "Tea"},
        {"<table data-sheets-root=\"1\">" + styled + "</table>", "Tea"},
        // Every data cell with a content in a spreadsheet's styling, or stating its alignment.
        {"<table><tr><td><font face=A>Tea</font><td><span style='x'>2.80</span><td></table>",
         "Tea"},
        {"<table><tr><td><font face=A>Tea</font><td>2.80</table>", "<font face=A>Tea</font>"},
        {"<table><tr><td align=left><span style='x'>Tea</span><td align=right>2.80</table>", "Tea"},
    };
    for (const auto& c : cases) {
        const ImportedTable imported = ImportHtmlTable(c.page, TableDocument(), kWithoutNoise);
        ASSERT_TRUE(imported.table) << c.page;
        EXPECT_EQ(imported.table->grid.Text(1, 1), c.text) << c.page;
    }
}

// Left goes only where every data cell states an alignment and the row states none.
TEST(ProducerTables, LeftIsAHabitOnlyWhereEveryDataCellIsAligned) {
    const struct {
        const char* table;
        std::vector<std::string> cells;
    } cases[] = {
        {"<tr><td align=left>a</td><td align=right>1</td></tr>", {"1,1 - a", "2,1 R 1"}},
        {"<tr><td align=LEFT>a</td><td>1</td></tr>", {"1,1 L a", "2,1 - 1"}},
        {"<tr align=right><td align=left>a</td><td align=center>1</td></tr>",
         {"1,1 L a", "2,1 C 1"}},
        {"<tr><th align=left>h</th><td align=left>a</td></tr>", {"1,1 th L h", "2,1 - a"}},
        {"<tr><th>h</th><td align=left>a</td></tr>", {"1,1 th - h", "2,1 - a"}},
    };
    for (const auto& c : cases) {
        const std::string html = std::string("<table>") + c.table + "</table>";
        const ImportedTable imported = ImportHtmlTable(html, TableDocument(), kWithoutNoise);
        ASSERT_TRUE(imported.table) << c.table;
        EXPECT_EQ(Cells(*imported.table), c.cells) << c.table;
    }
}

TEST(ProducerTables, ReadableRunsAsABrowserShowsThem) {
    using Runs = std::vector<TextRun>;
    const struct {
        const char* cell;
        Runs runs;
    } cases[] = {
        {"a &amp; <b>b</b><br>c", {{"a & "}, {"b", true}, {"\nc"}}},
        {"<strong>s <em>t</em></strong><i>u</i>",
         {{"s ", true}, {"t", true, true}, {"u", false, true}}},
        {"  a \t\n b  ", {{"a b"}}},
        {"a<br><br>b<br>", {{"a\n\nb"}}},
        {"<p>a</p><p>b</p>c<div><div>d</div></div>", {{"a\nb\nc\nd"}}},
        {"<ul><li>x</li><li>y</li></ul>", {{"x\ny"}}},
        {"a<br><p>b</p>", {{"a\nb"}}},
        {"&lt;&#x41;&nbsp;&gt;", {{"<A\u00A0>"}}},
        {"x<img src=i alt=pic><script>s()</script><style>p{}</style>y", {{"xy"}}},
        {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", {{"1 2\n3"}}},
        {"<br>", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadableRunsOfCell(c.cell), c.runs) << c.cell;
    }
}

} // namespace
} // namespace cq
