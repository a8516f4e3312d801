#include "page/TablePage.h"
#include "html/TableHtml.h"
#include "import/HtmlFileText.h"
#include "import/HtmlTree.h"
#include "import/PageTables.h"
#include "preview/PageEncoder.h"
#include "preview/PreviewPage.h"
#include "session/RecoveryCopy.h"
#include "support/FileBytes.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace cq {

void PrintTo(const PageTable& table, std::ostream* out) {
    *out << '"' << table.label << "\" " << table.columns << "x" << table.rows << " line "
         << table.line;
}

namespace {

using testing::FileBytes;

// Every comparison of markup goes through here, so both sides are built with the same flag.
std::string FileMarkup(const TableDocument& doc) {
    return BuildTableFileMarkup(doc, false);
}

// A page as a site's pages stand: headings, paragraphs, comments and scripts that spell out
// table tags, and several tables, some nested in another's cell, in UTF-8 texts of Japanese and
// ASCII.
class PageMaker {
public:
    // The seed fixes the whole sequence of draws, so a failing page can be made again from the
    // number in its message.
    explicit PageMaker(unsigned seed) : random_(seed) {}

    // Returns UTF-8 whatever charsetMeta declares; the caller encodes the result to match. The
    // switch sends 3, 4 and 5 to the default case, so about half the pieces are tables, and one in
    // four of those asks for a nested one.
    std::string Page(std::string_view charsetMeta) {
        std::string page = "<!DOCTYPE html>\r\n<html><head>";
        page += charsetMeta;
        page += "<title>" + Text() + "</title></head>\r\n<body>\r\n";
        const int pieces = Pick(3, 9);
        for (int i = 0; i < pieces; ++i) {
            switch (Pick(0, 5)) {
            case 0:
                page += "<h1>" + Text() + "</h1>\r\n";
                break;
            case 1:
                // The table tags here and in the script below are text, not elements, so the
                // importer meets tags that open no table.
                page += "<!-- <table><tr><td>" + Text() + "</td></tr></table> -->\r\n";
                break;
            case 2:
                page += "<script>var t = \"<table>\" + '</table>';</script>\n";
                break;
            case 3:
                page += "<p>" + Text() + " &amp; " + Text() + "</p>\n";
                break;
            default:
                page += Table(Pick(0, 3) == 0);
            }
        }
        // A table at the end of every page guarantees at least one, which CheckEveryTable demands.
        page += Table(false) + "</body></html>\r\n";
        return page;
    }

private:
    // Both ends are inclusive. Each call advances random_, so adding or dropping a draw anywhere
    // changes everything generated after it for the same seed.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Joins one to three words without a separator. All the words have CP932 codes, and they
    // include awkward ones: 表 has a backslash as its second byte there, and ① is an extension to
    // plain Shift_JIS. The less-than sign is spelled as a reference, so no text opens a tag.
    std::string Text() {
        static const char* const kWords[] = {"売上", "東京", "ｶﾀｶﾅ", "a&lt;b", "Tokyo", "①",
                                             "表",   "x",    "～",   "データ", "100"};
        std::string text;
        for (int i = Pick(1, 3); i > 0; --i) {
            text += kWords[Pick(0, std::size(kWords) - 1)];
        }
        return text;
    }

    std::string Table(bool nested) {
        // The second spelling puts a line break inside the tag and leaves the attribute value
        // unquoted, so the tag's extent can't be found by matching a fixed string.
        std::string table = Pick(0, 1) ? "<table border=\"1\">" : "<TABLE\r\n class=t>";
        if (Pick(0, 1)) {
            table += "<caption>" + Text() + "</caption>";
        }
        const int rows = Pick(1, 3);
        const int cols = Pick(1, 3);
        for (int r = 0; r < rows; ++r) {
            table += "<tr>";
            for (int c = 0; c < cols; ++c) {
                table += (r == 0 ? "<th>" : "<td>") + Text();
                // The nested table goes into the first cell of the last row. With a single row
                // that is the first cell of the table, a th. The inner call passes false, which
                // stops the recursion at one level.
                if (nested && r == rows - 1 && c == 0) {
                    table += Table(false);
                }
                table += r == 0 ? "</th>" : "</td>";
            }
            table += "</tr>\r\n";
        }
        // Drawn separately from the start tag, so upper and lower case can be mixed in one table,
        // and a space may precede the closing bracket.
        return table + (Pick(0, 1) ? "</table>\r\n" : "</TABLE >\n");
    }

    std::mt19937 random_;
};

// The encoder treats Shift_JIS as CP932 and leaves ASCII as it is. A character without a code
// would come out as a numeric reference.
std::string InShiftJis(std::string_view utf8) {
    PageEncoder encoder("Shift_JIS");
    std::string bytes;
    encoder.Append(utf8, bytes);
    return bytes;
}

// Each table of the page, read and put back: unchanged it gives the file byte for byte; changed,
// only its bytes differ, and the page reads back with the changed table in its place.
void CheckEveryTable(const std::string& bytes, const std::string& what) {
    // One unchanged base goes into every import, so no result depends on the table read before it.
    const TableDocument base;
    const ImportedTable first = ImportPageTable(bytes, 0, base, {});
    // A fatal assertion leaves just this helper, so the caller goes on to its next page.
    ASSERT_FALSE(first.pageTables.empty()) << what;
    for (std::size_t index = 0; index < first.pageTables.size(); ++index) {
        SCOPED_TRACE(what + ", table " + std::to_string(index));
        ImportedTable imported = ImportPageTable(bytes, index, base, {});
        EXPECT_EQ(imported.pageTables, first.pageTables);
        EXPECT_EQ(imported.tableIndex, index);
        if (!imported.table) {
            continue; // a table without cells is listed but not opened
        }
        ASSERT_TRUE(imported.place);
        const TablePlace place = *imported.place;
        // The place is half-open, from begin up to but not including end, and counts bytes of the
        // file in its own encoding, not characters.
        const std::string own = bytes.substr(place.begin, place.end - place.begin);
        // A table that is never closed may run to the end of the file, and then its last byte need
        // not be a bracket.
        EXPECT_TRUE(own.starts_with("<") && (own.ends_with(">") || place.end == bytes.size()))
            << own;
        // PutTableBack takes UTF-8 and encodes it into the place's charset, so the slice is
        // decoded first. The slice carries no meta element of the page and is decoded from its own
        // bytes.
        const std::optional<PageWithTable> same = PutTableBack(bytes, place, DecodeHtmlFile(own));
        ASSERT_TRUE(same);
        EXPECT_EQ(same->bytes, bytes) << "its own text put back";

        TableDocument changed = *imported.table;
        // Added to, so that a table nested in the cell stays there.
        changed.grid.SetText(1, 1, std::string(changed.grid.Text(1, 1)) + " 変更 😀 &amp; ①");
        const std::string markup = FileMarkup(changed);
        const std::optional<PageWithTable> put = PutTableBack(bytes, place, markup);
        ASSERT_TRUE(put);
        // The two ends differ, because the new markup has another length: what follows
        // put->place.end must equal what followed place.end before.
        EXPECT_EQ(put->bytes.substr(0, place.begin), bytes.substr(0, place.begin));
        EXPECT_EQ(put->bytes.substr(put->place.end), bytes.substr(place.end));
        // The same index has to find the changed table again, since the tables before it were not
        // touched.
        const ImportedTable again = ImportPageTable(put->bytes, index, base, {});
        ASSERT_TRUE(again.table);
        // What the page's charset cannot hold went in as references, which the cells then hold.
        std::string encoded;
        // Gives the expected text the same trip as the page. On a CP932 page the emoji becomes
        // &#x1F600; on the way, so comparing with markup itself would fail there.
        PageEncoder(place.charset).Append(markup, encoded);
        EXPECT_EQ(FileMarkup(*again.table), DecodeDeclared(encoded, place.charset));
        ASSERT_TRUE(again.place);
        EXPECT_EQ(again.place->begin, put->place.begin);
        EXPECT_EQ(again.place->end, put->place.end) << "the next save replaces the same bytes";
        EXPECT_TRUE(EqualsIgnoringAsciiCase(again.place->charset, put->place.charset));
        EXPECT_EQ(again.pageTables.size(), first.pageTables.size());
    }
}

TEST(TablePage, EveryTableOfGeneratedPagesGoesBackBetweenTheSameBytes) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // One maker supplies three different pages per seed, as each call to Page continues the
        // same random sequence.
        PageMaker maker(seed);
        const std::string utf8 = maker.Page("<meta charset=\"utf-8\">");
        CheckEveryTable(utf8, "UTF-8 page " + std::to_string(seed));
        // The three bytes of the mark count in the offsets, so a place measured from after the
        // mark would fail the comparisons.
        CheckEveryTable("\xEF\xBB\xBF" + utf8, "UTF-8 page with its mark " + std::to_string(seed));
        const std::string declared = InShiftJis(maker.Page("<meta charset=\"Shift_JIS\">"));
        CheckEveryTable(declared, "Shift_JIS page " + std::to_string(seed));
        // With no declaration, the encoding has to be told from the bytes alone.
        const std::string undeclared = InShiftJis(maker.Page(""));
        CheckEveryTable(undeclared, "undeclared CP932 page " + std::to_string(seed));
    }
}

TEST(TablePage, EveryTableOfTheFixturesGoesBackBetweenTheSameBytes) {
    for (const auto& entry : std::filesystem::directory_iterator(CELLQUILT_IMPORT_FIXTURES)) {
        const std::string bytes = FileBytes(entry.path());
        // Pages whose first table can't be opened are passed over, and files with another
        // extension are not imported at all.
        if (entry.path().extension() == ".html" && ImportPageTable(bytes, 0, {}, {}).table) {
            CheckEveryTable(bytes, entry.path().filename().string());
        }
    }
}

// A CP932 page keeps its encoding: what CP932 holds as CP932, the rest as references.
TEST(TablePage, ACp932PageTakesItsTableBackInCp932) {
    const std::string page = InShiftJis("<p>前</p><table><tr><td>古い</td></tr></table><p>後</p>");
    const ImportedTable imported = ImportPageTable(page, 0, {}, {});
    ASSERT_TRUE(imported.place);
    EXPECT_EQ(imported.place->charset, "Shift_JIS");
    const std::optional<PageWithTable> put =
        PutTableBack(page, *imported.place, "<table><tr><td>新しい 😀</td></tr></table>");
    ASSERT_TRUE(put);
    // Comparing the whole page covers the surrounding paragraphs too. The three Japanese
    // characters go in as CP932, and the emoji, which has no code there, as a reference.
    EXPECT_EQ(put->bytes,
              InShiftJis("<p>前</p><table><tr><td>新しい &#x1F600;</td></tr></table><p>後</p>"));
}

// The charset a table goes back in follows what the page was read as.
TEST(TablePage, PageCharsetFollowsHowThePageIsRead) {
    using namespace std::string_literals;
    const struct {
        std::string bytes;
        std::string charset;
    } cases[] = {
        {"<p>表</p>", "UTF-8"},
        {"<meta charset=\"Shift_JIS\"><p>ascii</p>", "Shift_JIS"},
        {"<p>ascii</p>", "US-ASCII"},
        {InShiftJis("<p>表</p>"), "Shift_JIS"},
        {"<meta charset=\"EUC-JP\"><p>\xA4\xA2</p>", "EUC-JP"},
        {"\xFF\xFE<\0p\0>\0"s, "UTF-16LE"},
        {"\0\0\xFE\xFF\0\0\0<"s, "UTF-32BE"},
        // An ASCII page's declaration anywhere in it; any other page's only at its start.
        {std::string(2000, ' ') + "<meta charset=\"EUC-JP\"><p>ascii</p>", "EUC-JP"},
        {std::string(2000, ' ') + "<meta charset=\"EUC-JP\">" + InShiftJis("<p>表</p>"),
         "Shift_JIS"},
    };
    for (const auto& c : cases) {
        const std::string html = DecodeHtmlFile(c.bytes);
        const HtmlTree tree(html);
        EXPECT_EQ(PageCharset(c.bytes, tree), c.charset) << c.bytes;
    }
}

// A page in UTF-16 or UTF-32 after its mark, in either byte order, takes the table back in its
// own form, every other byte kept; one whose bytes are not all characters (a lone surrogate)
// gives no place, since what was read is not what its bytes say.
TEST(TablePage, UnicodeFormsTakeATableBackInTheirOwnForm) {
    const std::string before = "<p>前 😀</p>\r\n";
    const std::string table = "<table><tr><td>一</td></tr></table>";
    const std::string after = "\r\n<p>後</p>\r\n";
    const std::string markup = "<TABLE><TR><TD>新 😀</TD></TR></TABLE>\r\n";
    for (const UnicodeForm form :
         {UnicodeForm::utf16le, UnicodeForm::utf16be, UnicodeForm::utf32le, UnicodeForm::utf32be}) {
        SCOPED_TRACE(std::string(UnicodeFormName(form)));
        const auto encoded = [&](std::string_view utf8) {
            std::string bytes;
            AppendInUnicodeForm(utf8, form, bytes);
            return bytes;
        };
        const std::string mark = encoded("\uFEFF");
        const std::string page = mark + encoded(before + table + after);
        const ImportedTable imported = ImportPageTable(page, 0, {}, {});
        ASSERT_TRUE(imported.table);
        ASSERT_TRUE(imported.place);
        EXPECT_EQ(imported.place->charset, UnicodeFormName(form));
        EXPECT_EQ(imported.place->begin, mark.size() + encoded(before).size());
        EXPECT_EQ(imported.place->end, mark.size() + encoded(before + table).size());
        const std::optional<PageWithTable> put = PutTableBack(page, *imported.place, markup);
        ASSERT_TRUE(put);
        EXPECT_EQ(put->bytes,
                  mark + encoded(before + "<TABLE><TR><TD>新 😀</TD></TR></TABLE>" + after));
        EXPECT_EQ(ImportPageTable(put->bytes, 0, {}, {}).table->grid.Text(1, 1), "新 😀");
    }
    using namespace std::string_literals;
    const std::string lone = "\xFF\xFE\x00\xD8<\0t\0a\0b\0l\0e\0>\0<\0t\0d\0>\0x\0"s;
    const ImportedTable read = ImportPageTable(lone, 0, {}, {});
    EXPECT_TRUE(read.table) << "read";
    EXPECT_FALSE(read.place);
}

// The list names each table by its caption, else its first texts, with its size and line.
TEST(TablePage, TheListNamesEveryTable) {
    const std::string page = "<h1>x</h1>\n<table><caption>売上 <b>表</b></caption><tr><td "
                             "colspan=3>a</td></tr><tr><td>b</td></tr></table>\n\n"
                             "<table><tr><td>一</td><td></td><td>二\nです</td><td>三</td>"
                             "<td><table><tr><td>内</td></tr></table></td></tr></table>";
    const ImportedTable imported = ImportPageTable(page, 1, {}, {});
    // The table inside the second table's last cell is that cell's markup, not a table of the
    // page to choose.
    const std::vector<PageTable> expected = {{"売上 表", 3, 2, 2}, {"一 / 二 です / 三", 5, 1, 4}};
    EXPECT_EQ(imported.pageTables, expected);
    EXPECT_EQ(imported.tableIndex, 1u);
    // Indexes count from zero, so 2 is one past the last table of this page.
    EXPECT_EQ(ImportPageTable(page, 2, {}, {}).refusal, ImportRefusal::noTable);
}

// A new page is a whole page around the table, which reads back as the same table.
TEST(TablePage, ANewPageHoldsTheTableAndItsTitle) {
    TableDocument doc;
    doc.grid.Reset(3, 2);
    InitTableModel(doc);
    // A caption is markup: the title drops its b tags but keeps &amp; as written, without escaping
    // it a second time.
    doc.caption = "売上 <b>&amp;</b> 表";
    doc.grid.SetText(1, 1, "東京");
    const std::string markup = FileMarkup(doc);
    for (const bool html5 : {true, false}) {
        const PageWithTable page =
            BuildTablePage(markup, html5, PageTitle(doc.caption, "売上.html"));
        EXPECT_TRUE(page.bytes.starts_with(html5 ? "<!DOCTYPE html>\r\n"
                                                 : "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML "
                                                   "4.01 Transitional//EN\""));
        EXPECT_NE(page.bytes.find(html5 ? "<meta charset=\"utf-8\">"
                                        : "<meta http-equiv=\"Content-Type\" "
                                          "content=\"text/html; charset=utf-8\">"),
                  std::string::npos);
        EXPECT_NE(page.bytes.find("<title>売上 &amp; 表</title>"), std::string::npos);
        // The place stops before the line break that ends the markup, so that break is added for
        // the comparison.
        EXPECT_EQ(page.bytes.substr(page.place.begin, page.place.end - page.place.begin) + "\r\n",
                  markup);
        const ImportedTable back = ImportPageTable(page.bytes, 0, {}, {});
        ASSERT_TRUE(back.table);
        EXPECT_EQ(FileMarkup(*back.table), markup);
        // The importer finds the same range that the builder reported, so a later save can use
        // either.
        EXPECT_EQ(back.place, page.place);
    }
    // With an empty caption the file name becomes the title. It is plain text, unlike a caption,
    // so its less-than sign is escaped.
    EXPECT_EQ(PageTitle("", "a<b.html"), "a&lt;b.html");
}

// The names of the attributes of the first table element of `html`.
std::vector<std::string> TableAttributeNames(std::string_view html) {
    const HtmlTree tree(html);
    const GumboNode* table = tree.FirstElement(GUMBO_TAG_TABLE);
    std::vector<std::string> names;
    if (table) {
        const GumboVector& attributes = table->v.element.attributes;
        for (unsigned i = 0; i < attributes.length; ++i) {
            names.emplace_back(static_cast<const GumboAttribute*>(attributes.data[i])->name);
        }
    }
    return names;
}

// A summary and a width with double quotes, and references as typed, go out in every form and
// by every route as the values of their own attributes (or, in the HTML5 form, as the summary's
// text and a width read as browsers read it) and come back as typed; a table whose texts hold no
// double quote is written as before.
TEST(TablePage, AttributeTextsStayInTheirAttributes) {
    TableDocument doc;
    doc.grid.Reset(2, 2);
    InitTableModel(doc);
    doc.grid.SetText(1, 1, "x");
    doc.summary = "the \"best\" prices & more\" onclick=\"alert(1)";
    doc.width = "80%\" onclick=\"alert(1)";
    doc.border = 1;
    const struct {
        HtmlForm form;
        Html5StyleMode style;
        std::vector<std::string> attributes; // of the table element
    } forms[] = {
        {HtmlForm::html4, Html5StyleMode::inlineStyle, {"summary", "border", "width"}},
        {HtmlForm::html32, Html5StyleMode::inlineStyle, {"border", "width"}},
        {HtmlForm::html5, Html5StyleMode::inlineStyle, {"style"}},
        {HtmlForm::html5, Html5StyleMode::classNames, {"class", "style"}},
    };
    for (const auto& f : forms) {
        PreviewOptions output;
        output.form = f.form;
        output.html5Style = f.style;
        output.lowerCaseTags = true;
        output.previewCharset = "UTF-8";
        const std::string markup = BuildTableMarkup(doc, output);
        const std::optional<std::string> preview = BuildPreviewPage(doc, output, markup);
        ASSERT_TRUE(preview);
        for (const std::string& html : {markup, *preview}) {
            EXPECT_EQ(TableAttributeNames(html), f.attributes) << html;
            const ImportedTable back = ImportHtmlTable(html, {});
            ASSERT_TRUE(back.table) << html;
            EXPECT_EQ(back.table->summary, f.form == HtmlForm::html32 ? "" : doc.summary);
            if (f.form != HtmlForm::html5) {
                EXPECT_EQ(back.table->width, doc.width);
            }
        }
    }

    // The table file markup, which a save, a put-back and a recovery copy write.
    const std::string file = FileMarkup(doc);
    EXPECT_EQ(file.substr(0, file.find("\r\n")),
              "<TABLE SUMMARY=\"the &quot;best&quot; prices & more&quot; onclick=&quot;alert(1)\" "
              "BORDER=\"1\" WIDTH=\"80%&quot; onclick=&quot;alert(1)\">");
    const std::string page = "<p>before</p><table summary='old'><tr><td>y</table><p>after</p>";
    const ImportedTable onPage = ImportPageTable(page, 0, {}, {});
    ASSERT_TRUE(onPage.place);
    const std::optional<PageWithTable> putBack =
        PutTableBack(page, *onPage.place, file.substr(0, file.size() - 2));
    ASSERT_TRUE(putBack);
    EXPECT_TRUE(putBack->bytes.starts_with("<p>before</p><TABLE SUMMARY=\"the &quot;"));
    EXPECT_TRUE(putBack->bytes.ends_with("</TABLE><p>after</p>"));
    MarkupBuffer buffer;
    std::string copy;
    ComposeRecoveryCopy(doc, RecoveryHeader{}, buffer, copy);
    const std::optional<ParsedRecoveryCopy> parsed = ParseRecoveryCopy(copy);
    ASSERT_TRUE(parsed);
    for (const std::string_view html :
         {std::string_view(file), std::string_view(putBack->bytes), parsed->markup}) {
        EXPECT_EQ(TableAttributeNames(html),
                  (std::vector<std::string>{"summary", "border", "width"}));
        const ImportedTable back = ImportHtmlTable(html, {});
        ASSERT_TRUE(back.table);
        EXPECT_EQ(back.table->summary, doc.summary);
        EXPECT_EQ(back.table->width, doc.width);
        EXPECT_EQ(FileMarkup(*back.table), file);
    }

    // References stay as typed, and a quote written as a reference by another program comes in
    // as the quote; without a quote the start line is the same bytes as ever.
    const ImportedTable typed = ImportHtmlTable(
        "<table summary=\"a &amp; &quot;b&quot; &#34;\" width='50%'><tr><td>x</table>", {});
    ASSERT_TRUE(typed.table);
    EXPECT_EQ(typed.table->summary, "a &amp; \"b\" &#34;");
    const std::string plain = FileMarkup(*typed.table);
    EXPECT_EQ(plain.substr(0, plain.find("\r\n")),
              "<TABLE SUMMARY=\"a &amp; &quot;b&quot; &#34;\" WIDTH=\"50%\">");
}

} // namespace
} // namespace cq
