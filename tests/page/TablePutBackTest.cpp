#include "html/TableHtml.h"
#include "import/PageTables.h"
#include "model/ModelInvariant.h"
#include "model/TableEditor.h"
#include "page/TableFile.h"
#include "page/TablePage.h"
#include "preview/PageEncoder.h"
#include "support/FileBytes.h"
#include "support/PutBackPages.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace cq {
namespace {

using testing::FileBytes;
using testing::kOpenReading;

// A page opened as the program opens it: its table, and the page with what it keeps of it.
struct OpenedPage {
    TableDocument table;
    PageWithTable page;
};

OpenedPage Open(const std::string& bytes) {
    ImportedTable imported = ImportPageTable(bytes, 0, MakeStartTable({}), kOpenReading);
    const std::optional<PageWithTable> page = testing::OpenedPage(bytes, imported);
    EXPECT_TRUE(page) << bytes;
    return page ? OpenedPage{*imported.table, *page} : OpenedPage{};
}

std::string Saved(const PageWithTable& page, const TableDocument& doc) {
    const std::optional<PageWithTable> put =
        PutTableBack(page.bytes, page.place, page.kept, doc, BuildTableFileMarkup(doc, false));
    EXPECT_TRUE(put);
    return put ? put->bytes : std::string();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines of `after` that differ from those of `before`, of two texts with as many lines.
std::vector<std::string> ChangedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before);
    const std::vector<std::string> b = Lines(after);
    std::vector<std::string> changed;
    if (a.size() != b.size()) {
        return {"line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size())};
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            changed.push_back(b[i]);
        }
    }
    return changed;
}

// Pages as their makers wrote them (tests/page/fixtures/README.md): a document converter's
// (classes on the rows, column widths, alignments in style attributes), a spreadsheet's export
// (column groups, font faces, values in attributes of its own, which the spreadsheet reads
// over the text, so that a changed text goes without its old value), a browser-saved page (ids,
// classes, data and aria attributes), a wiki's (a table alignment, a styled span, a row span)
// and a hand-written legacy page (col align, two bodies, omitted end tags, upper case,
// unquoted attributes, CR LF).
struct Fixture {
    std::string path;
    int col;
    int row;
    std::string text; // the new text of cell (col, row)
    std::string line; // the one line that changes
};

std::vector<Fixture> Fixtures() {
    const std::string imports = CELLQUILT_IMPORT_FIXTURES;
    const std::string pages = CELLQUILT_TEST_FIXTURES;
    return {
        {imports + "/pandoc-pipe-table.html", 2, 2, "4", "<td style=\"text-align: right;\">4</td>"},
        {imports + "/calc-export.html", 3, 2, "99",
         "\t\t<td align=\"right\" sdnum=\"1033;\">99</td>"},
        {pages + "/chromium-saved.html", 2, 2, "2.90",
         "<tr data-sku=\"t1\"><td id=\"tea\">Tea</td><td class=\"price\" "
         "headers=\"tea\">2.90</td></tr>"},
        {pages + "/wiki.html", 2, 2, "2.90", "<td>2.90</td>"},
        {pages + "/legacy.html", 2, 2, "2.90", "<TR><TD>Tea<TD>2.90<TD>12\r"},
        {pages + "/calc-columns.html", 2, 3, "5", "\t\t<td align=\"right\" sdnum=\"1033;\">5</td>"},
    };
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

TEST(KeptTableTest, FixturesKeepEveryByteUnchangedAndOneCellChangesOneLine) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.path);
        const std::string page = FileBytes(fixture.path);
        const OpenedPage opened = Open(page);
        EXPECT_EQ(Saved(opened.page, opened.table), page);

        TableEditor editor;
        editor.RecoverTable(opened.table);
        {
            const EditUnit unit(editor, "入力");
            editor.SetCellText(fixture.col, fixture.row, fixture.text);
        }
        const std::string saved = Saved(opened.page, editor.Document());
        EXPECT_EQ(ChangedLines(page, saved), std::vector<std::string>{fixture.line});
        // A cell that ends before a line break reads with a blank there, as it was read.
        EXPECT_EQ(Trimmed(Open(saved).table.grid.Text(fixture.col, fixture.row)), fixture.text);
    }
}

// Pages whose bytes are not their text as it stands: UTF-16 and UTF-32 after their mark and
// ISO-2022-JP (whose kanji take the bytes of '<' and '>' too) kept through their text, UTF-7
// and HZ read as their bytes: an unchanged table is the page byte for byte, and a one-cell
// change changes only that cell's text, in the page's own form (for UTF-7, ASCII with references
// for the other characters).
TEST(KeptTableTest, PagesWhoseBytesAreNotTheirTextKeepTheirTables) {
    struct Case {
        const char* charset;
        std::string before;
        std::string cell; // a cell left as it is
        UnicodeForm form = UnicodeForm::none;
    };
    const Case cases[] = {
        {"UTF-16LE", "\uFEFF<p>日本 😀</p>\n", "自動 😀", UnicodeForm::utf16le},
        {"UTF-32BE", "\uFEFF<p>日本</p>\r\n", "自動", UnicodeForm::utf32be},
        {"ISO-2022-JP", "<meta charset=\"ISO-2022-JP\"><p>自式</p>\n", "自動"},
        {"UTF-7", "<meta charset=\"UTF-7\"><p>+ZeVnLA-</p>\n", "1.00"},
        {"HZ-GB-2312", "<meta charset=\"HZ-GB-2312\"><p>~{<V~}</p>\n", "1.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const auto encoded = [&](const std::string& text) {
            std::string bytes;
            if (c.form != UnicodeForm::none) {
                AppendInUnicodeForm(text, c.form, bytes);
            } else if (std::string_view(c.charset) == "ISO-2022-JP") {
                PageEncoder(c.charset).Append(text, bytes);
            } else {
                bytes = text;
            }
            return bytes;
        };
        const std::string page = c.before + "<table class=\"t\">\n<tr class=\"a\"><td>" + c.cell +
                                 "</td><td class=\"p\">2.80</td></tr>\n</table>\n<p>end</p>\n";
        const OpenedPage opened = Open(encoded(page));
        EXPECT_EQ(opened.page.place.charset, c.charset);
        EXPECT_EQ(opened.table.grid.Text(1, 1), c.cell);
        EXPECT_EQ(Saved(opened.page, opened.table), encoded(page));
        // A new text of the page's own characters.
        const std::string text = c.cell == "1.00" ? "2.90" : "2.90 自";
        TableEditor editor;
        editor.RecoverTable(opened.table);
        {
            const EditUnit unit(editor, "入力");
            editor.SetCellText(2, 1, text);
        }
        EXPECT_EQ(Saved(opened.page, editor.Document()),
                  encoded(std::string(page).replace(page.find("2.80"), 4, text)));
        if (std::string_view(c.charset) == "UTF-7") {
            // Read as its bytes, such a page takes other characters as references.
            {
                const EditUnit unit(editor, "入力");
                editor.SetCellText(2, 1, "2.90 自");
            }
            EXPECT_EQ(Saved(opened.page, editor.Document()),
                      std::string(page).replace(page.find("2.80"), 4, "2.90 &#x81EA;"));
        }
    }
}

// A summary that the caption holds at its end changes alone there: the caption's tag and text
// stay, the summary is written in the caption's case, and what has no text left goes.
TEST(KeptTableTest, ASummaryInTheCaptionChangesAlone) {
    const std::string before = "<p>x</p>\n<TABLE class=t>\n";
    const std::string after = "\n<TR><TD>1</TD></TR>\n</TABLE>\n";
    const std::string page = before +
                             "<CAPTION id=c>Prices<DETAILS class=\"quilt-summary\"><SUMMARY>概要"
                             "</SUMMARY>Old</DETAILS></CAPTION>" +
                             after;
    struct Case {
        const char* what;
        std::string caption;
        std::string summary;
        std::string written; // the caption's element, with its lead
    };
    const Case cases[] = {
        {"summary changed", "Prices", "New & more",
         "<CAPTION id=c>Prices<DETAILS CLASS=\"quilt-summary\"><SUMMARY>概要</SUMMARY>New & more"
         "</DETAILS></CAPTION>"},
        {"caption changed", "Costs", "Old",
         "<CAPTION id=c>Costs<DETAILS class=\"quilt-summary\"><SUMMARY>概要</SUMMARY>Old"
         "</DETAILS></CAPTION>"},
        {"summary taken out", "Prices", "", "<CAPTION id=c>Prices</CAPTION>"},
        {"both taken out", "", "", ""},
        {"caption taken out", "", "Old",
         "<CAPTION id=c><DETAILS class=\"quilt-summary\"><SUMMARY>概要</SUMMARY>Old</DETAILS>"
         "</CAPTION>"},
    };
    const OpenedPage opened = Open(page);
    ASSERT_EQ(opened.table.summary, "Old");
    for (const Case& c : cases) {
        TableEditor editor;
        editor.RecoverTable(opened.table);
        TableAttributes attributes = editor.Document();
        attributes.caption = c.caption;
        attributes.summary = c.summary;
        {
            const EditUnit unit(editor, "表属性");
            editor.SetTableAttributes(attributes);
        }
        const std::string saved = Saved(opened.page, editor.Document());
        EXPECT_EQ(saved,
                  (c.written.empty() ? "<p>x</p>\n<TABLE class=t>" : before + c.written) + after)
            << c.what;
        const OpenedPage reopened = Open(saved);
        EXPECT_EQ(reopened.table.caption, c.caption) << c.what;
        EXPECT_EQ(reopened.table.summary, c.summary) << c.what;
    }
}

// A changed cell keeps its other attributes; a moved row keeps its class; a deleted row takes
// its own away; a header flag and an alignment edit only what they name.
TEST(KeptTableTest, AttributesTravelWithTheirElements) {
    const std::string page =
        "<table class=\"prices\">\n<tr class=\"a\">\n<td class=\"x\" id=\"c1\" "
        "style=\"color: red; text-align: right\" data-k=\"1\">1</td>\n<td>2</td>\n</tr>\n"
        "<tr class=\"b\">\n<td>3</td>\n<td>4</td>\n</tr>\n<tr class=\"c\">\n<td>5</td>\n"
        "<td>6</td>\n</tr>\n</table>\n";
    const OpenedPage opened = Open(page);
    TableEditor editor;
    editor.RecoverTable(opened.table);
    {
        const EditUnit unit(editor, "ｾﾙ属性");
        editor.SetCellAttributes(GridRect{1, 1, 1, 1},
                                 CellAttributes{.align = 2, .valign = 0, .header = true});
        editor.MoveRow(3, 1);
        editor.DeleteRows(GridRect{1, 3, 2, 3});
    }
    EXPECT_EQ(Saved(opened.page, editor.Document()),
              "<table class=\"prices\">\n<tr class=\"c\">\n<td>5</td>\n<td>6</td>\n</tr>\n"
              "<tr class=\"a\">\n<th class=\"x\" id=\"c1\" style=\"color: red; text-align: "
              "center\" data-k=\"1\">1</th>\n<td>2</td>\n</tr>\n</table>\n");
}

// The tables are alike as a reader of the page sees them; a cell's text may gain the blanks that
// the page's line breaks around it read as.
void ExpectSameTable(const TableDocument& reopened, const TableDocument& edited) {
    ASSERT_EQ(reopened.DataColCount(), edited.DataColCount());
    ASSERT_EQ(reopened.DataRowCount(), edited.DataRowCount());
    EXPECT_EQ(reopened.columnAlignments, edited.columnAlignments);
    for (int r = 1; r <= edited.DataRowCount(); ++r) {
        for (int c = 1; c <= edited.DataColCount(); ++c) {
            // A block of one cell is a plain cell in markup.
            const auto normal = [](CellRecord record) {
                if (record.merge == MergeRole::origin && record.span.rows == 1 &&
                    record.span.cols == 1) {
                    record.merge = MergeRole::plain;
                }
                return record;
            };
            const CellRecord a = normal(reopened.grid.Record(c, r));
            const CellRecord b = normal(edited.grid.Record(c, r));
            // A covered cell's own flags are never written.
            EXPECT_TRUE(a.merge == b.merge &&
                        (b.merge == MergeRole::covered ||
                         (a.header == b.header && a.align == b.align && a.valign == b.valign)))
                << "cell " << c << "," << r << ": " << int(a.merge) << a.header << int(a.align)
                << int(a.valign) << " for " << int(b.merge) << b.header << int(b.align)
                << int(b.valign);
            if (b.merge == MergeRole::origin) {
                EXPECT_TRUE(a.span.rows == b.span.rows && a.span.cols == b.span.cols)
                    << "cell " << c << "," << r;
            }
            if (b.merge != MergeRole::covered) {
                EXPECT_EQ(Trimmed(reopened.grid.Text(c, r)), Trimmed(edited.grid.Text(c, r)))
                    << "cell " << c << "," << r;
            }
        }
        EXPECT_EQ(reopened.rowAlignments[static_cast<std::size_t>(r)],
                  edited.rowAlignments[static_cast<std::size_t>(r)])
            << "row " << r;
    }
    EXPECT_EQ(reopened.headerRows, edited.headerRows);
    EXPECT_EQ(reopened.footerRows, edited.footerRows);
    EXPECT_EQ(reopened.caption, edited.caption);
    EXPECT_EQ(reopened.border, edited.border);
    EXPECT_EQ(reopened.width, edited.width);
}

// A column change splits the element that describes several columns where a column inside it
// changes (its id staying on its first piece alone), and column alignments on a page without column
// groups take one of their own, in the page's manner; every other byte stays.
TEST(KeptTableTest, ColumnChangesWriteOnlyTheColumnElementsTheyTouch) {
    const std::string calc = FileBytes(std::string(CELLQUILT_TEST_FIXTURES) + "/calc-columns.html");
    // The page saved after `edit` is the page with `from` replaced by `to`.
    struct Case {
        std::string page;
        void (*edit)(TableEditor&);
        std::string from;
        std::string to;
    };
    const std::vector<Case> cases = {
        {calc,
         [](TableEditor& e) {
             e.StoreColumnAlignments(3, 3, AlignPair{2, 0});
         },
         "\t<colgroup span=\"3\" width=\"77\"></colgroup>",
         "\t<colgroup width=\"77\"></colgroup>\n\t<colgroup width=\"77\" "
         "align=\"center\"></colgroup>\n\t<colgroup width=\"77\"></colgroup>"},
        {"<TABLE>\r\n<TR><TD>a<TD>b\r\n</TABLE>",
         [](TableEditor& e) {
             e.StoreColumnAlignments(2, 2, AlignPair{3, 0});
         },
         "<TABLE>\r\n", "<TABLE>\r\n<COLGROUP><COL><COL ALIGN=\"right\"></COLGROUP>\r\n"},
        {"<table>\n<colgroup><col span=2 width=20><col></colgroup>\n<tr><td>a</td><td>b</td>"
         "<td>c</td></tr>\n</table>",
         [](TableEditor& e) { e.MoveColumn(3, 1); },
         "<col span=2 width=20><col></colgroup>\n<tr><td>a</td><td>b</td><td>c</td>",
         "<col><col span=2 width=20></colgroup>\n<tr><td>c</td><td>a</td><td>b</td>"},
        {"<table>\n<colgroup><col span=3 width=20></colgroup>\n<tr><td>a</td><td>b</td>"
         "<td>c</td></tr>\n</table>",
         [](TableEditor& e) {
             e.StoreColumnAlignments(1, 1, AlignPair{3, 0});
         },
         "<col span=3 width=20>", "<col width=20 align=right><col span=2 width=20>"},
        {"<table>\n<colgroup><col id=prices span=3></colgroup>\n<tr><td>a</td><td>b</td>"
         "<td>c</td></tr>\n</table>",
         [](TableEditor& e) {
             e.StoreColumnAlignments(2, 2, AlignPair{3, 0});
         },
         "<col id=prices span=3>", "<col id=prices><col align=right><col>"},
        {"<table>\n<colgroup span=2 width=20></colgroup>\n<tr><td>a</td><td>b</td></tr>\n"
         "</table>",
         [](TableEditor& e) { e.InsertColumns(2, 1); },
         "<colgroup span=2 width=20></colgroup>\n<tr><td>a</td>",
         "<colgroup width=20></colgroup>\n<colgroup></colgroup>\n<colgroup "
         "width=20></colgroup>\n<tr><td>a</td><td></td>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const OpenedPage opened = Open(c.page);
        TableEditor editor;
        editor.RecoverTable(opened.table);
        {
            const EditUnit unit(editor, "編集");
            c.edit(editor);
        }
        PageEncoder encoder("UTF-8");
        std::string table;
        ASSERT_TRUE(AppendKeptTable(*opened.page.kept, editor.Document(), encoder, table));
        const std::string saved = Saved(opened.page, editor.Document());
        std::string expected = c.page;
        ASSERT_NE(expected.find(c.from), std::string::npos);
        expected.replace(expected.find(c.from), c.from.size(), c.to);
        EXPECT_EQ(saved, expected);
        ExpectSameTable(Open(saved).table, editor.Document());
    }
}

// Rows that a block reaches into from the row above, and rows shorter than the table: a file
// state following the editor puts them back as the comparison with the table as read does.
TEST(KeptTableTest, RowsFollowedSinceTheReadGoBackAsComparedOnesDo) {
    const std::vector<std::string> pages = {
        "<table>\n<tr><td rowspan=2>a<td>b\n<tr><td>c\n<tr><td>d<td>e\n<tr><td>f<td "
        "rowspan=2>g\n<tr><td>h\n</table>",
        "<table>\n<tr><td>a<td>b<td>c\n<tr><td>d\n<tr><td colspan=2>e\n<tr><td>f<td>g<td>h\n"
        "</table>",
    };
    std::mt19937 random(7);
    for (const std::string& page : pages) {
        const OpenedPage opened = Open(page);
        for (int trial = 0; trial < 40; ++trial) {
            TableEditor editor;
            TableFiles files(editor);
            editor.RecoverTable(opened.table);
            files.Set(TableFile::Read("page.html", opened.page, 0, HtmlForm::html4, 0));
            EXPECT_EQ(files.Current().PutBack(editor.Document(), {})->bytes, page);
            for (int edit = 0; edit < 4; ++edit) {
                testing::RandomEdits(editor, random, 1);
                if (edit == 2) {
                    editor.Undo();
                }
                const std::optional<PageWithTable> followed =
                    files.Current().PutBack(editor.Document(), {});
                ASSERT_TRUE(followed);
                EXPECT_EQ(followed->bytes, Saved(opened.page, editor.Document())) << page;
            }
        }
    }
}

TEST(KeptTableTest, RandomPagesAndEditsKeepThePageAroundAndReopenAsEdited) {
    std::mt19937 random(36);
    for (int trial = 0; trial < 300; ++trial) {
        testing::PageStyle style(random);
        const std::string page = style.Page(2 + trial % 3, 2 + trial % 5);
        SCOPED_TRACE(page);
        const OpenedPage opened = Open(page);
        TableEditor editor;
        TableFiles files(editor);
        editor.RecoverTable(opened.table);
        files.Set(TableFile::Read("page.html", opened.page, 0, HtmlForm::html4, 0));
        testing::RandomEdits(editor, random, 1 + trial % 6);
        ASSERT_EQ(CheckModelInvariant(editor.Document()), "");
        const std::optional<PageWithTable> put =
            PutTableBack(opened.page.bytes, opened.page.place, opened.page.kept, editor.Document(),
                         BuildTableFileMarkup(editor.Document(), false));
        ASSERT_TRUE(put);
        const std::string& saved = put->bytes;
        // Every edit goes into the page's own markup, columns of every kind included.
        PageEncoder encoder("UTF-8");
        std::string table;
        EXPECT_TRUE(AppendKeptTable(*opened.page.kept, editor.Document(), encoder, table));
        // The file state's rows unchanged since the read go back without being compared, to
        // the same bytes.
        const std::optional<PageWithTable> followed = files.Current().PutBack(
            editor.Document(), BuildTableFileMarkup(editor.Document(), false));
        ASSERT_TRUE(followed);
        EXPECT_EQ(followed->bytes, saved);
        SCOPED_TRACE(saved);
        EXPECT_EQ(saved.substr(0, opened.page.place.begin),
                  page.substr(0, opened.page.place.begin));
        EXPECT_EQ(saved.substr(put->place.end), page.substr(opened.page.place.end));
        const ImportedTable reopened = ImportPageTable(saved, 0, MakeStartTable({}), kOpenReading);
        ASSERT_TRUE(reopened.table);
        ExpectSameTable(*reopened.table, editor.Document());
        while (editor.Undo()) {
        }
        EXPECT_EQ(Saved(opened.page, editor.Document()), page);
        EXPECT_EQ(files.Current().PutBack(editor.Document(), {})->bytes, page);
    }
}

} // namespace
} // namespace cq
