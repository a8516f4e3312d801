#include "preview/PreviewPage.h"
#include "app/TextCodec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cq::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The table of two data columns and three data rows with one header and one footer row, as
// the lower-case HTML 4 one-line markup writes it: 229 bytes.
constexpr std::string_view kExampleTable =
    "<table border=\"1\">\r\n<caption>T</caption>\r\n<col><col align=\"center\">\r\n"
    "<thead>\r\n<tr><td>A</td><td>B</td></tr>\r\n</thead>\r\n<tfoot>\r\n"
    "<tr><td>E</td><td>F</td></tr>\r\n</tfoot>\r\n<tbody>\r\n"
    "<tr><td>C</td><td>D</td></tr>\r\n</tbody>\r\n</table>\r\n";

TableDocument ExampleDocument(bool tagLower) {
    TableDocument doc;
    doc.SGTable.Reset(3, 4);
    InitTableModel(doc);
    doc.FHeaderLines = 1;
    doc.FFooterLines = 1;
    doc.FTagLower = tagLower;
    return doc;
}

// The page's lines in UTF-8; every line of the page must end with CR LF.
std::vector<std::string> Lines(std::string_view page) {
    std::vector<std::string> lines;
    while (!page.empty()) {
        const std::size_t end = page.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "the last line ends with CR LF";
        if (end == std::string_view::npos) {
            break;
        }
        lines.push_back(Cp932ToUtf8(page.substr(0, end)));
        page.remove_prefix(end + 2);
    }
    return lines;
}

std::vector<std::string> InformationRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        if (line.rfind("<tr><th>", 0) == 0 || line.rfind("<TR><TH>", 0) == 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(PreviewPage, WorkedExampleInLowerCase) {
    ASSERT_EQ(kExampleTable.size(), 229u);
    const std::string page = BuildPreviewPage(ExampleDocument(true), kExampleTable);
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_THAT(
        Lines(page),
        ElementsAre(
            R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)", "<html>", "<head>",
            R"(<meta http-equiv="content-type" content="text/html; charset=Shift_JIS">)",
            R"(<meta http-equiv="content-style-type" content="text/css">)",
            R"(<link rel="StyleSheet" type="text/css" href="quiltstyle.css">)",
            R"(<link rev="made" title="Cellquilt developers" href="mailto:cellquilt@example.org">)",
            "<title>Cellquilt</title>", "</head>", "<body>", "<h1>テーブル</h1>", "<h2>表示</h2>",
            R"(<table border="1">)", "<caption>T</caption>", R"(<col><col align="center">)",
            "<thead>", "<tr><td>A</td><td>B</td></tr>", "</thead>", "<tfoot>",
            "<tr><td>E</td><td>F</td></tr>", "</tfoot>", "<tbody>", "<tr><td>C</td><td>D</td></tr>",
            "</tbody>", "</table>", "<h2>情報</h2>", "<table>", "<th>項目</th><th>データ</th>",
            "<tr><th>バージョン</th><td>HTML4.0/4.01用</td></tr>",
            "<tr><th>桁行サイズ</th><td>2桁 3行</td></tr>",
            "<tr><th>バイト数</th><td>229バイト</td></tr>",
            "<tr><th>サマリー（要約）</th><td></td></tr>",
            "<tr><th>ヘッダ行数</th><td>1行</td></tr>", "<tr><th>フッタ行数</th><td>1行</td></tr>",
            "</table>", "<hr>", "<address>", "Cellquilt", "<br>",
            R"(Programed by <a href="mailto:cellquilt@example.org">Cellquilt developers</a> (Qt 6 build for Linux))",
            "</address>", "</body>", "</html>"));
}

TEST(PreviewPage, Html32PageHasFourInformationRowsAndHtml4Six) {
    for (const bool html4 : {true, false}) {
        TableDocument doc = ExampleDocument(true);
        doc.FHtml4 = html4;
        doc.FTableSummary = "要約";
        const std::vector<std::string> lines = Lines(BuildPreviewPage(doc, kExampleTable));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(),
                  html4 ? R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)"
                        : R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)");
        std::vector<std::string> rows = {std::string("<tr><th>バージョン</th><td>") +
                                             (html4 ? "HTML4.0/4.01用" : "HTML3.2用") +
                                             "</td></tr>",
                                         "<tr><th>桁行サイズ</th><td>2桁 3行</td></tr>",
                                         "<tr><th>バイト数</th><td>229バイト</td></tr>",
                                         "<tr><th>サマリー（要約）</th><td>要約</td></tr>"};
        if (html4) {
            rows.push_back("<tr><th>ヘッダ行数</th><td>1行</td></tr>");
            rows.push_back("<tr><th>フッタ行数</th><td>1行</td></tr>");
        }
        EXPECT_EQ(InformationRows(lines), rows) << (html4 ? "HTML 4" : "HTML 3.2");
    }
}

TEST(PreviewPage, UpperCaseConvertsOnlyTheFixedMarkup) {
    TableDocument doc = ExampleDocument(false);
    doc.FTableSummary = "<b>sum</b>";
    const std::vector<std::string> lower = Lines(BuildPreviewPage(ExampleDocument(true), ""));
    const std::vector<std::string> lines = Lines(BuildPreviewPage(doc, "<TABLE>\r\n</TABLE>\r\n"));
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], lower[0]) << "the document type line is never converted";
    EXPECT_EQ(lines[1], "<HTML>");
    EXPECT_EQ(lines[3],
              R"(<META http-equiv="content-type" content="text/html; charset=Shift_JIS">)");
    EXPECT_EQ(lines[5], R"(<LINK rel="StyleSheet" type="text/css" href="quiltstyle.css">)");
    EXPECT_EQ(
        lines[6],
        R"(<LINK rev="made" title="Cellquilt developers" href="mailto:cellquilt@example.org">)");
    EXPECT_EQ(lines[7], "<TITLE>Cellquilt</TITLE>");
    EXPECT_THAT(lines, Contains("<TH>項目</TH><TH>データ</TH>"));
    EXPECT_THAT(lines, Contains("<TR><TH>サマリー（要約）</TH><TD><b>sum</b></TD></TR>"));
    EXPECT_THAT(lines, Contains("<TR><TH>バイト数</TH><TD>19バイト</TD></TR>"));
    EXPECT_THAT(
        lines,
        Contains(
            R"(Programed by <A HREF="mailto:cellquilt@example.org">Cellquilt developers</A> (Qt 6 build for Linux))"));
}

TEST(PreviewPage, JapaneseIsWrittenInCp932AndCountedInIt) {
    TableDocument doc = ExampleDocument(true);
    const std::string table = "<tr><td>日本語</td></tr>\r\n"; // 29 bytes in UTF-8
    const std::string page = BuildPreviewPage(doc, table);
    EXPECT_THAT(page, HasSubstr("<tr><td>\x93\xfa\x96\x7b\x8c\xea</td></tr>\r\n"));
    EXPECT_THAT(page, HasSubstr("<h1>\x83\x65\x81\x5b\x83\x75\x83\x8b</h1>")); // テーブル
    EXPECT_THAT(page, Not(HasSubstr("日本語")));
    EXPECT_THAT(Lines(page), Contains("<tr><th>バイト数</th><td>26バイト</td></tr>"));
}

TEST(PreviewPage, CharactersShiftJisCannotHoldBecomeReferences) {
    TableDocument doc = ExampleDocument(true);
    doc.FTableSummary = "晴れ😀";
    const std::string table = "<tr><td>😀</td></tr>\r\n";
    const std::vector<std::string> lines = Lines(BuildPreviewPage(doc, table));
    EXPECT_THAT(lines, Contains("<tr><td>&#x1F600;</td></tr>"));
    EXPECT_THAT(lines, Contains("<tr><th>サマリー（要約）</th><td>晴れ&#x1F600;</td></tr>"));
    // The reference is what the page holds, so it is what the byte row counts.
    EXPECT_THAT(lines, Contains("<tr><th>バイト数</th><td>29バイト</td></tr>"));
}

TEST(PreviewPage, TableLinesEndWithCrLfWhateverBreakTheyHad) {
    const std::vector<std::string> lines =
        Lines(BuildPreviewPage(ExampleDocument(true), "<a>\n<b>\r<c>\r\n\r\n<d>"));
    const std::vector<std::string> table = {"<h2>表示</h2>", "<a>",          "<b>", "<c>", "",
                                            "<d>",           "<h2>情報</h2>"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), table.begin(), table.end()), lines.end());
    // The byte row counts the text as it was built.
    EXPECT_THAT(lines, Contains("<tr><th>バイト数</th><td>18バイト</td></tr>"));
}

TEST(PreviewPage, DeclaredCharsetIsTheEncoding) {
    TableDocument doc = ExampleDocument(true);
    doc.FCharset = "UTF-8";
    const std::string page = BuildPreviewPage(doc, "<td>日本語</td>\r\n");
    EXPECT_THAT(page, HasSubstr("charset=UTF-8\">\r\n"));
    EXPECT_THAT(page, HasSubstr("<td>日本語</td>\r\n"));
    EXPECT_THAT(page, HasSubstr("<tr><th>バイト数</th><td>20バイト</td></tr>"));
}

} // namespace
} // namespace cq::testing
