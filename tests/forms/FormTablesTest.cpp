/*
 * Writes one sample table in each of the text languages and compares the whole result, so a change
 * of a single space or escape shows. SampleTable builds the model by hand, and Written sends it
 * through BuildOutputMarkup. FormNotes is checked beside the text: it tells what the language
 * could not hold, whether HTML was written instead, and which cells kept markup as text. The last
 * test checks form names and file extensions.
 */
#include "forms/RestructuredTextTable.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "model/Alignment.h"
#include "model/TableDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace cq {
namespace {

// Three columns, three rows: a header row whose first cell spans two columns, a block of two
// rows in the body, column and cell alignments, a caption, and texts that each language escapes.
TableDocument SampleTable() {
    TableDocument doc;
    // Cells are numbered from 1, so three columns and three rows need a size of 4 each way.
    doc.grid.Reset(4, 4);
    InitTableModel(doc);
    // Takes the column first, while span and origin are stored row first: join(1, 1, 2, 1) gives
    // cell 1,1 the span {1, 2} and marks column 2 of row 1 as covered. The text of a covered cell
    // is overwritten.
    const auto join = [&](int c, int r, int cols, int rows) {
        doc.grid.Record(c, r).merge = MergeRole::origin;
        doc.grid.Record(c, r).span = {rows, cols};
        for (int rr = r; rr < r + rows; ++rr) {
            for (int cc = c; cc < c + cols; ++cc) {
                if (rr != r || cc != c) {
                    CellRecord& covered = doc.grid.Record(cc, rr);
                    covered.merge = MergeRole::covered;
                    covered.origin = {r, c};
                    doc.grid.SetText(cc, rr, doc.coveredCellText);
                }
            }
        }
    };
    doc.grid.SetText(1, 1, "品名 | 種類");
    doc.grid.SetText(3, 1, "<b>価格</b>");
    doc.grid.SetText(1, 2, "りんご");
    doc.grid.SetText(2, 2, "a &amp; b<br>c");
    doc.grid.SetText(3, 2, "100%");
    doc.grid.SetText(1, 3, "*x* [y]");
    doc.grid.SetText(3, 3, "<i>'q'</i>");
    join(1, 1, 2, 1);
    join(2, 2, 1, 2);
    for (int c = 1; c <= 3; ++c) {
        doc.grid.Record(c, 1).header = true;
    }
    doc.headerRows = 1;
    // Horizontal value 3 comes out as right in the expected texts, for all of column 3. The valign
    // of 1 below comes out as top, for one cell.
    doc.columnAlignments[3] = PackAlignPair(3, 0);
    doc.grid.Record(1, 2).valign = 1;
    doc.caption = "果物の<b>値段</b>";
    doc.border = 1;
    return doc;
}

std::string Written(TableLanguage language, FormNotes* notes = nullptr,
                    const TableDocument& doc = SampleTable()) {
    OutputSettings output;
    output.language = language;
    output.form = HtmlForm::html5;
    return BuildOutputMarkup(doc, output, notes);
}

TEST(FormTables, MediaWikiHoldsCaptionBlocksHeaderCellsAndAlignments) {
    FormNotes notes;
    // Only the star that starts the cell is escaped, as wikitext reads a list there. Covered cells
    // are left out, so the last row has two cells, and column 3's alignment is repeated on each of
    // its cells.
    EXPECT_EQ(Written(TableLanguage::mediaWiki, &notes),
              "{| class=\"wikitable\"\n"
              "|+ 果物の'''値段'''\n"
              "|-\n"
              "! colspan=\"2\" | 品名 &#124; 種類\n"
              "! style=\"text-align:right\" | '''価格'''\n"
              "|-\n"
              "| style=\"vertical-align:top\" | りんご\n"
              "| rowspan=\"2\" | a &amp; b<br />c\n"
              "| style=\"text-align:right\" | 100%\n"
              "|-\n"
              "| &#42;x* &#91;y&#93;\n"
              "| style=\"text-align:right\" | ''&#39;q&#39;''\n"
              "|}\n");
    EXPECT_EQ(notes.losses, 0u);
    EXPECT_TRUE(notes.keptMarkup.empty());
}

TEST(FormTables, AsciiDocHoldsCaptionBlocksHeaderRowAndAlignments) {
    FormNotes notes;
    // The 2+ and .2+ before a bar are the column and row spans.
    EXPECT_EQ(Written(TableLanguage::asciiDoc, &notes),
              ".果物の**値段**\n"
              "[cols=\"1,1,>\",options=\"header\"]\n"
              "|===\n"
              "2+|品名 &#124; 種類 >|**価格**\n"
              ".<|りんご .2+|a &#38; b +\nc >|100%\n"
              "|&#42;x&#42; &#91;y&#93; >|__&#39;q&#39;__\n"
              "|===\n");
    EXPECT_EQ(notes.losses, 0u);
}

TEST(FormTables, MarkdownPipeTableNotesWhatItCannotHoldOrFallsBackToHtml5) {
    FormNotes notes;
    // A pipe table has no spans, so covered cells are written empty to keep three cells in each
    // row. A bar within a text needs its backslash, or it would open another cell.
    EXPECT_EQ(Written(TableLanguage::markdown, &notes), "| 品名 \\| 種類 |  | **価格** |\n"
                                                        "| --- | --- | --: |\n"
                                                        "| りんご | a \\& b<br>c | 100% |\n"
                                                        "| \\*x\\* \\[y\\] |  | *'q'* |\n");
    // The right alignment of column 3 is held by --: and is no loss; the one noted is the top
    // alignment of りんご.
    EXPECT_EQ(notes.losses, lostBlocks | lostCaption | lostCellAlignments);
    EXPECT_FALSE(notes.writtenAsHtml);

    OutputSettings output;
    output.language = TableLanguage::markdown;
    output.markdownHtmlTables = true;
    const std::string html = BuildOutputMarkup(SampleTable(), output, &notes);
    EXPECT_TRUE(notes.writtenAsHtml);
    output.language = TableLanguage::html;
    output.form = HtmlForm::html5;
    std::string expected = BuildTableMarkup(SampleTable(), output);
    std::erase(expected, '\r');
    EXPECT_EQ(html, expected) << "the HTML5 form, its lines ended by LF";

    TableDocument plain = SampleTable();
    plain.caption.clear();
    plain.grid.Record(1, 2).valign = 0;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            // The role must be read before it is set to plain below. Without the clearing, the
            // covered text would be written as an ordinary cell's.
            if (plain.grid.Record(c, r).merge == MergeRole::covered) {
                plain.grid.SetText(c, r, "");
            }
            plain.grid.Record(c, r).merge = MergeRole::plain;
        }
    }
    output.language = TableLanguage::markdown;
    EXPECT_TRUE(BuildOutputMarkup(plain, output, &notes).starts_with("| 品名"))
        << "a table the pipe table holds stays one";
    // The same notes held true after the HTML fallback, so this shows that a call sets them anew.
    EXPECT_FALSE(notes.writtenAsHtml);
    EXPECT_EQ(notes.losses, 0u);
}

TEST(FormTables, LatexHoldsCaptionBlocksAndAlignmentsWithEitherRules) {
    FormNotes notes;
    EXPECT_EQ(Written(TableLanguage::latex, &notes),
              "\\begin{table}[htbp]\n"
              "\\centering\n"
              "\\caption{果物の\\textbf{値段}}\n"
              "\\begin{tabular}{|l|l|r|}\n"
              "\\hline\n"
              "\\multicolumn{2}{|l|}{品名 \\textbar{} 種類} & \\textbf{価格} \\\\\n"
              "\\hline\n"
              "りんご & \\multirow{2}{*}{\\begin{tabular}[c]{@{}l@{}}a \\& b\\\\c\\end{tabular}} & "
              "100\\% \\\\\n"
              "\\cline{1-1}\\cline{3-3}\n"
              "{*}x{*} {[}y{]} &  & \\textit{\\textquotesingle{}q\\textquotesingle{}} \\\\\n"
              "\\hline\n"
              "\\end{tabular}\n"
              "\\end{table}\n");
    EXPECT_EQ(notes.losses, lostCellAlignments) << "the vertical alignment of りんご";

    OutputSettings output;
    output.language = TableLanguage::latex;
    output.latexBooktabs = true;
    TableDocument doc = SampleTable();
    doc.caption.clear();
    // LaTeX would join the two hyphens into a dash, so the expected text parts them with a zero
    // kern.
    doc.grid.SetText(1, 3, "a -- b ~ ^ \\ $ # _ { }");
    EXPECT_EQ(BuildOutputMarkup(doc, output),
              "\\begin{tabular}{llr}\n"
              "\\toprule\n"
              "\\multicolumn{2}{l}{品名 \\textbar{} 種類} & \\textbf{価格} \\\\\n"
              "\\midrule\n"
              "りんご & \\multirow{2}{*}{\\begin{tabular}[c]{@{}l@{}}a \\& b\\\\c\\end{tabular}} & "
              "100\\% \\\\\n"
              "a -\\kern0pt{}- b \\textasciitilde{} \\textasciicircum{} \\textbackslash{} \\$ \\# "
              "\\_ \\{ \\} &  & \\textit{\\textquotesingle{}q\\textquotesingle{}} \\\\\n"
              "\\bottomrule\n"
              "\\end{tabular}\n");
}

TEST(FormTables, RestructuredTextDrawsBlocksInAGridTableWithWideCharactersCountedTwice) {
    FormNotes notes;
    // Column 1 is 11 wide: the 9 characters of \*x\* [y] and a space on each side. Column 2 is 9,
    // so the block over both is 11 + 9 + 1 for the border between them, 21. りんご fills 6 places,
    // not 3.
    EXPECT_EQ(Written(TableLanguage::restructuredText, &notes),
              ".. table:: 果物の\\ **値段**\\ \n"
              "\n"
              "   +---------------------+------------+\n"
              "   | 品名 \\| 種類        | **価格**\\  |\n"
              "   +===========+=========+============+\n"
              "   | りんご    | | a & b | 100%       |\n"
              "   +-----------+ | c     +------------+\n"
              "   | \\*x\\* [y] |         | *'q'*\\     |\n"
              "   +-----------+---------+------------+\n");
    EXPECT_EQ(notes.losses, lostCellAlignments);
    EXPECT_EQ(DisplayWidth("aｱ品\u0301"), 4u) << "half-width katakana 1, a kanji 2, a mark 0";
}

TEST(FormTables, MarkupWithoutACounterpartIsKeptAsTextAndItsCellsNoted) {
    TableDocument doc = SampleTable();
    doc.grid.SetText(1, 2, "<span>x</span>");
    doc.grid.SetText(3, 3, "<u>u</u>");
    FormNotes notes;
    const std::string wiki = Written(TableLanguage::mediaWiki, &notes, doc);
    EXPECT_NE(wiki.find("| style=\"vertical-align:top\" | &lt;span&gt;x&lt;/span&gt;\n"),
              std::string::npos)
        << wiki;
    // One note for each cell, though each text has an opening and a closing tag.
    ASSERT_EQ(notes.keptMarkup.size(), 2u);
    EXPECT_EQ(notes.keptMarkup[0].col, 1);
    EXPECT_EQ(notes.keptMarkup[0].row, 2);
    EXPECT_EQ(notes.keptMarkup[1].col, 3);
    EXPECT_EQ(notes.keptMarkup[1].row, 3);
}

TEST(FormTables, FormNamesStoreEveryFormAndExtensionsNameItsFiles) {
    for (const OutputFormName& entry : kOutputFormNames) {
        EXPECT_EQ(OutputFormNameOf(entry.language, entry.form), entry.name);
        // Asserted because the next check reads through the result.
        ASSERT_TRUE(FindOutputForm(entry.name)) << entry.name;
        EXPECT_EQ(FindOutputForm(entry.name)->language, entry.language);
    }
    EXPECT_FALSE(FindOutputForm("HTML5")) << "names match exactly";
    EXPECT_EQ(OutputFormNameOf(TableLanguage::mediaWiki, HtmlForm::html4), "mediawiki");
    EXPECT_EQ(FormFileExtension(TableLanguage::mediaWiki), "wiki");
    EXPECT_EQ(FormFileExtension(TableLanguage::html), "html");
}

} // namespace
} // namespace cq
