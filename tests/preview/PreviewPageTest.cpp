/*
 * Builds whole preview pages around table markup and compares them line by line or by substring:
 * the fixed frame, the information rows with the markup's byte count, the page encoding and the
 * line ends. The sample table is passed to the markup builder and the page builder in both of
 * their first two arguments, so one object carries both content and settings. Pages in CP932 are
 * split and turned back into UTF-8 before comparison, while UTF-8 pages are compared as they come.
 * One test repeats its pages under each vector set the machine offers and holds them against a
 * plain byte-at-a-time model.
 */
#include "preview/PreviewPage.h"
#include "html/HtmlTestSupport.h"
#include "html/TableHtml.h"
#include "support/ConvertersWithoutCp932.h"
#include "text/TextCodec.h"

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

// Works on its own copy of the worked example, so a test can change form or summary without
// touching another's table.
SampleTable Example(bool lowerCaseTags) {
    SampleTable doc = WorkedExample();
    doc.lowerCaseTags = lowerCaseTags;
    return doc;
}

// The checks use at most the set given while it lives.
class VectorLimit {
public:
    // The limit outlives this call and stays until the destructor replaces it, so the object has
    // to be a named local that spans the page building.
    explicit VectorLimit(VectorSet most) { LimitVectorSet(most); }
    // Goes back to the best set, not to the limit found at construction. Two of these must
    // therefore not overlap: the inner one's end would lift the outer one's limit too.
    ~VectorLimit() { LimitVectorSet(BestVectorSet()); }
    // A copy's destructor would lift the limit while the first object still lives.
    VectorLimit(const VectorLimit&) = delete;
    VectorLimit& operator=(const VectorLimit&) = delete;
};

std::string PageAround(const SampleTable& doc, std::string_view table) {
    // `value()` throws when there is no page, so a test that expects none calls BuildPreviewPage
    // itself.
    return BuildPreviewPage(doc, doc, table).value();
}

std::string PageOf(const SampleTable& doc) {
    return PageAround(doc, BuildTableMarkup(doc, doc));
}

// The page's lines in UTF-8; every line of the page must end with CR LF.
std::vector<std::string> Lines(std::string_view page) {
    std::vector<std::string> lines;
    while (!page.empty()) {
        // Only the pair ends a line. A lone CR or LF stays inside the line's text and shows up as
        // a difference in the comparison.
        const std::size_t end = page.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "the last line ends with CR LF";
        // The expectation above doesn't stop the function. Without this break, `end + 2` would
        // wrap round to 1 and the loop would creep on byte by byte. The unfinished last line is
        // left out of the result.
        if (end == std::string_view::npos) {
            break;
        }
        // Splitting before converting is sound because no second byte of a CP932 character is CR
        // or LF. A UTF-8 page with Japanese text can't go through here.
        lines.push_back(Cp932ToUtf8(page.substr(0, end)));
        page.remove_prefix(end + 2);
    }
    return lines;
}

std::vector<std::string> InformationRows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        // `rfind` from position 0 can match only at the start of the line. The table's own rows
        // start with `<tr><td>`, and the HTML 4 heading line of the information table has no
        // `<tr>`, so neither is picked up.
        if (line.rfind("<tr><th>", 0) == 0 || line.rfind("<TR><TH>", 0) == 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(PreviewPage, WorkedExampleInLowerCase) {
    const std::string page = PageOf(Example(true));
    // The page must not open with a UTF-8 byte order mark.
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF");
    // The whole page in order, with the footer group ahead of the body. The byte row can be
    // checked by hand: the 13 lines from `<table border="1">` to the first `</table>` hold 203
    // bytes, and 13 line ends of two bytes make 229.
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
        SampleTable doc = Example(true);
        doc.form = html4 ? HtmlForm::html4 : HtmlForm::html32;
        doc.summary = "要約";
        const std::vector<std::string> lines = Lines(PageOf(doc));
        // `front()` on an empty vector is undefined, so the test stops here if there are no lines.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(),
                  html4 ? R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)"
                        : R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)");
        // For HTML 4 the count is the worked example's 229 plus 15 for ` summary="要約"`, whose two
        // kanji take two bytes each in CP932, which gives 244.
        std::vector<std::string> rows = {
            std::string("<tr><th>バージョン</th><td>") + (html4 ? "HTML4.0/4.01用" : "HTML3.2用") +
                "</td></tr>",
            "<tr><th>桁行サイズ</th><td>2桁 3行</td></tr>",
            // The HTML 4 start tag carries the summary too.
            std::string("<tr><th>バイト数</th><td>") + (html4 ? "244" : "123") + "バイト</td></tr>",
            "<tr><th>サマリー（要約）</th><td>要約</td></tr>"};
        if (html4) {
            rows.push_back("<tr><th>ヘッダ行数</th><td>1行</td></tr>");
            rows.push_back("<tr><th>フッタ行数</th><td>1行</td></tr>");
        }
        // Compares the full list, so an extra, missing or reordered row fails as well as a wrong
        // value.
        EXPECT_EQ(InformationRows(lines), rows) << (html4 ? "HTML 4" : "HTML 3.2");
    }
}

// Tag names of the page's frame change case, while the summary and the table markup go in as they
// were given.
TEST(PreviewPage, UpperCaseConvertsOnlyTheFixedMarkup) {
    SampleTable doc = Example(false);
    doc.summary = "<b>sum</b>";
    const std::vector<std::string> lower = Lines(PageAround(Example(true), ""));
    const std::vector<std::string> lines = Lines(PageAround(doc, "<TABLE>\r\n</TABLE>\r\n"));
    // Guards the fixed indexes up to 7 used below.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], lower[0]) << "the document type line is never converted";
    EXPECT_EQ(lines[1], "<HTML>");
    EXPECT_EQ(lines[3],
              R"(<META http-equiv="content-type" content="text/html; charset=Shift_JIS">)");
    // Only the element name is raised here; the attribute names keep their lower case.
    EXPECT_EQ(lines[5], R"(<LINK rel="StyleSheet" type="text/css" href="quiltstyle.css">)");
    EXPECT_EQ(
        lines[6],
        R"(<LINK rev="made" title="Cellquilt developers" href="mailto:cellquilt@example.org">)");
    EXPECT_EQ(lines[7], "<TITLE>Cellquilt</TITLE>");
    EXPECT_THAT(lines, Contains("<TH>項目</TH><TH>データ</TH>"));
    // The summary's own tags stay lower case and unescaped between the raised TD tags.
    EXPECT_THAT(lines, Contains("<TR><TH>サマリー（要約）</TH><TD><b>sum</b></TD></TR>"));
    // The markup passed in is 7 + 2 + 8 + 2 = 19 bytes.
    EXPECT_THAT(lines, Contains("<TR><TH>バイト数</TH><TD>19バイト</TD></TR>"));
    // Unlike the LINK lines, this anchor has its attribute name raised too, as HREF.
    EXPECT_THAT(
        lines,
        Contains(
            R"(Programed by <A HREF="mailto:cellquilt@example.org">Cellquilt developers</A> (Qt 6 build for Linux))"));
}

TEST(PreviewPage, JapaneseIsWrittenInCp932AndCountedInIt) {
    const SampleTable doc = MakeTable(1, 1, {"日本語"});
    const std::string table = BuildTableMarkup(doc, doc);
    ASSERT_EQ(table.size(), 74u) << "bytes in UTF-8";
    const std::string page = PageAround(doc, table);
    // Three characters of two bytes each. The second byte of 本 is 0x7B, which is also the ASCII
    // code of a brace, so the bytes are compared raw here.
    EXPECT_THAT(page, HasSubstr("<tr><td>\x93\xfa\x96\x7b\x8c\xea</td></tr>\r\n"));
    EXPECT_THAT(page, HasSubstr("<h1>\x83\x65\x81\x5b\x83\x75\x83\x8b</h1>")); // テーブル
    EXPECT_THAT(page, Not(HasSubstr("日本語")));
    // Each of the three characters shrinks from three bytes to two, so 74 bytes of UTF-8 become
    // 71.
    EXPECT_THAT(Lines(page), Contains("<tr><th>バイト数</th><td>71バイト</td></tr>"));
}

TEST(PreviewPage, CharactersShiftJisCannotHoldBecomeReferences) {
    SampleTable doc = MakeTable(1, 1, {"😀"});
    doc.summary = "晴れ😀";
    const std::vector<std::string> lines = Lines(PageOf(doc));
    EXPECT_THAT(lines, Contains("<tr><td>&#x1F600;</td></tr>"));
    EXPECT_THAT(lines, Contains("<tr><th>サマリー（要約）</th><td>晴れ&#x1F600;</td></tr>"));
    // The references are what the page holds, so they are what the byte row counts: the
    // markup (with the summary in its start tag) is 90 bytes in UTF-8, and in the page each
    // emoji takes 9 bytes instead of 4 and 晴れ 4 instead of 6.
    ASSERT_EQ(BuildTableMarkup(doc, doc).size(), 90u);
    // 90 + 2 × 5 for the two emoji − 2 for 晴れ = 98.
    EXPECT_THAT(lines, Contains("<tr><th>バイト数</th><td>98バイト</td></tr>"));
}

TEST(PreviewPage, TableLinesEndWithCrLfWhateverBreakTheyHad) {
    const std::vector<std::string> lines =
        Lines(PageAround(Example(true), "<a>\n<b>\r<c>\r\n\r\n<d>"));
    // The two headings frame the table part, so nothing extra can slip in before or after it. The
    // empty line comes from the second of two CR LF pairs in a row, and `<d>`, which had no break,
    // still gets one.
    const std::vector<std::string> table = {"<h2>表示</h2>", "<a>",          "<b>", "<c>", "",
                                            "<d>",           "<h2>情報</h2>"};
    // `std::search` needs the lines to be adjacent and in this order.
    EXPECT_NE(std::search(lines.begin(), lines.end(), table.begin(), table.end()), lines.end());
    // The byte row counts the text as it was built.
    EXPECT_THAT(lines, Contains("<tr><th>バイト数</th><td>18バイト</td></tr>"));
}

// The table part of a UTF-8 page, made a byte at a time: each line, ended by CR LF, CR or LF
// (or by the end), with CR LF. And the length the page gives, with the markup's own line
// breaks.
struct Utf8TablePart {
    std::string lines;
    // Leaves out a line end added after an unfinished last line. For "a\n\rb" it is 4, while
    // `lines` holds 8 bytes.
    std::size_t length = 0;
};
Utf8TablePart Utf8TablePartOf(std::string_view markup) {
    Utf8TablePart part;
    // True while bytes have been read since the last break. It decides whether the end of the
    // markup needs a line end, so markup that already ends with a break gets no empty line after
    // it.
    bool lineOpen = false;
    for (std::size_t at = 0; at < markup.size();) {
        if (markup[at] == '\r' || markup[at] == '\n') {
            // CR LF counts as one break, but LF CR as two. At the last byte `substr` returns a
            // single character, so a final CR is a break of length 1.
            const std::size_t lineBreak = markup.substr(at, 2) == "\r\n" ? 2 : 1;
            part.lines += "\r\n";
            part.length += lineBreak;
            at += lineBreak;
            lineOpen = false;
            continue;
        }
        lineOpen = true;
        part.lines += markup[at];
        ++part.length;
        ++at;
    }
    if (lineOpen) {
        part.lines += "\r\n";
    }
    return part;
}

// Random markup of ASCII, references, characters of every length and line breaks of every kind,
// short and long (past the blocks the page copies at a time), some of it with CR LF throughout,
// gives the UTF-8 page the byte-at-a-time page part and length, with every set of vectors.
TEST(PreviewPage, Utf8TablePartIsTheMarkupReadAByteAtATime) {
    SampleTable doc = Example(true);
    // HTML5 makes the page UTF-8, so the table part can be compared with the markup's own bytes.
    doc.form = HtmlForm::html5;
    const std::string_view crLf[] = {"<td>",         "cell",         "&amp;",    "&lt;&gt;",
                                     "&quot;'",      "\xE8\xA1\xA8", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                     "\xEF\xBD\xBE", "\r\n"};
    const std::string_view other[] = {"\r", "\n", "\n\r", "\r\r", "\n\n"};
    // The headings just before and after the table part. No piece above contains `<h2>`, so random
    // markup can't imitate them.
    const std::string_view head = "<h2>\xE8\xA1\xA8\xE7\xA4\xBA</h2>\r\n";
    const std::string_view tail = "<h2>\xE6\x83\x85\xE5\xA0\xB1</h2>\r\n";
    // A fixed seed, so that a failing round fails again.
    std::uint32_t seed = 2024;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, and the `%` uses below would
        // lean on them, so they are dropped.
        return seed >> 8;
    };
    for (int round = 0; round < 400; ++round) {
        // Every twentieth round aims at 20000 to 24999 bytes, the others at 0 to 299, where 0
        // leaves the markup empty.
        const std::size_t size = round % 20 == 0 ? 20000 + next() % 5000 : next() % 300;
        // One piece in about `flawsIn` is a break from `other`. Every third round has 0, meaning
        // CR LF throughout, and a value of 1 makes the markup nothing but odd breaks.
        const std::uint32_t flawsIn = round % 3 == 0 ? 0 : 1 + next() % 200;
        std::string markup;
        while (markup.size() < size) {
            // The test for 0 must come first, since it keeps the remainder from dividing by zero.
            if (flawsIn != 0 && next() % flawsIn == 0) {
                markup += other[next() % std::size(other)];
            } else {
                markup += crLf[next() % std::size(crLf)];
            }
        }
        const Utf8TablePart expected = Utf8TablePartOf(markup);
        for (const VectorSet vectors :
             {VectorSet::none, VectorSet::sse2, VectorSet::avx2, VectorSet::avx512}) {
            // Relies on the sets being declared in rising order. Sets beyond the machine's best
            // are skipped.
            if (vectors > BestVectorSet()) {
                continue;
            }
            // Ends with each pass, so the next pass compares against the best set with no limit in
            // force.
            const VectorLimit limit(vectors);
            const std::string page = PageAround(doc, markup);
            const std::size_t start = page.find(head);
            const std::size_t end = page.rfind(tail);
            const std::string what =
                "round " + std::to_string(round) + ", vectors " + std::to_string(int(vectors));
            // Must hold before the `substr` below, whose offsets would be meaningless with `npos`.
            ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << what;
            ASSERT_EQ(page.substr(start + head.size(), end - start - head.size()), expected.lines)
                << what;
            // The tag before the number and the first character of バイト after it make the whole
            // number count: 18 can't match inside 118.
            ASSERT_THAT(page, HasSubstr("<td>" + std::to_string(expected.length) + "\xE3\x83\x90"))
                << what;
        }
    }
}

TEST(PreviewPage, DeclaredCharsetIsTheEncoding) {
    SampleTable doc = MakeTable(1, 1, {"日本語"});
    doc.previewCharset = "UTF-8";
    const std::string page = PageOf(doc);
    EXPECT_THAT(page, HasSubstr("charset=UTF-8\">\r\n"));
    EXPECT_THAT(page, HasSubstr("<tr><td>日本語</td></tr>\r\n"));
    // The same table counts 71 bytes on a CP932 page.
    EXPECT_THAT(page, HasSubstr("<tr><th>バイト数</th><td>74バイト</td></tr>"));
}

TEST(PreviewPage, NoneWithoutAConverterForItsEncoding) {
    const ConvertersWithoutCp932 converters;
    SampleTable doc = MakeTable(1, 1, {"日本語"});
    // With no converter for the encoding the result is empty, not a page in some other encoding.
    EXPECT_FALSE(BuildPreviewPage(doc, doc, BuildTableMarkup(doc, doc), converters).has_value());
    doc.previewCharset = "UTF-8";
    // An optional equals a string only if it holds a value, so this also proves that a page was
    // built.
    EXPECT_EQ(BuildPreviewPage(doc, doc, BuildTableMarkup(doc, doc), converters), PageOf(doc));
}

// The HTML5 page is UTF-8 whatever the ShiftJIS setting names, even with no CP932 converter, and
// counts the table's UTF-8 bytes.
TEST(PreviewPage, Html5PageInUtf8) {
    const ConvertersWithoutCp932 converters;
    SampleTable doc = MakeTable(1, 1, {"日本語😀"});
    doc.form = HtmlForm::html5;
    doc.summary = "要約";
    // Puts the single row in `<tbody>` and makes the header row count read 0.
    doc.headerRows = 0;
    const std::string table = BuildTableMarkup(doc, doc);
    const std::optional<std::string> page = BuildPreviewPage(doc, doc, table, converters);
    ASSERT_TRUE(page.has_value());
    std::vector<std::string> lines;
    // Splits the page here because Lines() would read its UTF-8 as CP932.
    for (std::string_view rest = *page; !rest.empty();) {
        const std::size_t end = rest.find("\r\n");
        ASSERT_NE(end, std::string_view::npos);
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 2);
    }
    // Unlike the HTML 4 page, the heading cells of the information table sit in a `<tr>`, and the
    // summary appears in the caption as well as in its row.
    std::vector<std::string> expected = {
        "<!DOCTYPE html>",
        R"(<html lang="ja">)",
        "<head>",
        R"(<meta charset="utf-8">)",
        "<title>Cellquilt</title>",
        R"(<link rel="stylesheet" href="quiltstyle.css">)",
        R"(<link rel="author" title="Cellquilt developers" href="mailto:cellquilt@example.org">)",
        "</head>",
        "<body>",
        "<h1>テーブル</h1>",
        "<h2>表示</h2>",
        "<table>",
        R"(<caption><details class="quilt-summary"><summary>概要</summary>要約</details></caption>)",
        "<tbody>",
        "<tr><td>日本語😀</td></tr>",
        "</tbody>",
        "</table>",
        "<h2>情報</h2>",
        "<table>",
        "<tr><th>項目</th><th>データ</th></tr>",
        "<tr><th>バージョン</th><td>HTML5用</td></tr>",
        "<tr><th>桁行サイズ</th><td>1桁 1行</td></tr>",
        "<tr><th>バイト数</th><td>" + std::to_string(table.size()) + "バイト</td></tr>",
        "<tr><th>サマリー（要約）</th><td>要約</td></tr>",
        "<tr><th>ヘッダ行数</th><td>0行</td></tr>",
        "<tr><th>フッタ行数</th><td>0行</td></tr>",
        "</table>",
        "<hr>",
        "<address>",
        "Cellquilt",
        "<br>",
        R"(Programed by <a href="mailto:cellquilt@example.org">Cellquilt developers</a> (Qt 6 build for Linux))",
        "</address>",
        "</body>",
        "</html>"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(table.size(), 164u) << "bytes of UTF-8, the emoji as four";

    doc.lowerCaseTags = false;
    // Empty markup still gives a page. The document type line keeps its lower-case `html` while
    // the element below it is raised, and `lang` and `charset` stay as they are.
    const std::string upper = BuildPreviewPage(doc, doc, "", converters).value();
    EXPECT_THAT(upper, HasSubstr("<!DOCTYPE html>\r\n<HTML lang=\"ja\">\r\n<HEAD>\r\n"
                                 "<META charset=\"utf-8\">\r\n"));
}

} // namespace
} // namespace cq::testing
