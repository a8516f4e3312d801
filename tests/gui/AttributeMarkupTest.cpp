/*
 * Runs the attribute dialogs one after another on a table of two columns and three rows, then
 * compares the copied markup as a whole. Each dialog acts on the selection made just before it, so
 * the order of the steps matters. The numbers given to Choose are list positions, whose meaning
 * shows in the expected text.
 */
#include "GuiFixture.h"
#include "dialogs/CellAttributeDialog.h"
#include "dialogs/LineAttributeDialog.h"
#include "dialogs/TableAttributeDialog.h"

namespace cq::testing {
namespace {

// What the three attribute dialogs set shows in the markup the copy command puts on the
// clipboard: table attributes and row groups, cell tags and alignments, row and column
// alignments.
TEST_F(GuiTest, AttributesSetInTheDialogsReachTheCopiedMarkup) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"),
                          StartWith(2, 3, QStringLiteral("表"), QStringLiteral("要約")));
    const char* texts[] = {"A", "B", "C", "D", "E", "F"};
    // Fills row by row: i = 3 gives column 2, row 2, which gets "D".
    for (int i = 0; i < 6; ++i) {
        SetText(i % 2 + 1, i / 2 + 1, texts[i]);
    }

    OpenThrough<TableAttributeDialog>("tableAttributes", [](TableAttributeDialog& d) {
        // One header and one footer row of three leave row 2 as the body.
        Type(d, "headerRowsEdit", QStringLiteral("1"));
        Type(d, "footerRowsEdit", QStringLiteral("1"));
        Type(d, "borderEdit", QStringLiteral("2"));
        Type(d, "widthEdit", QStringLiteral("80%"));
        Choose(d, "frameList", 4);
        Choose(d, "rulesList", 3);
        Click(d, "okButton");
    });
    // Left, top, right, bottom: both cells of the first row.
    w.SetSelection(GridRect{1, 1, 2, 1});
    OpenThrough<CellAttributeDialog>("cellAttributes", [](CellAttributeDialog& d) {
        Toggle(d, "headerCheck");
        Choose(d, "horizontalList", 2);
        Click(d, "okButton");
    });
    // One cell is enough, as the alignment goes to its whole row and appears on the TR.
    w.SetSelection(GridRect{2, 3, 2, 3});
    OpenThrough<LineAttributeDialog>("rowAlignment", [](LineAttributeDialog& d) {
        Choose(d, "verticalList", 3);
        Click(d, "okButton");
    });
    // The row command left the whole row selected; the column command takes one column.
    w.SetSelection(GridRect{2, 1, 2, 1});
    OpenThrough<LineAttributeDialog>("columnAlignment", [](LineAttributeDialog& d) {
        Choose(d, "horizontalList", 3);
        Click(d, "okButton");
    });

    Action("copyMarkup")->trigger();
    ASSERT_EQ(services.clipboard.size(), 1);
    // The footer, row 3, comes before the body, as HTML 4 orders the groups. The column's
    // alignment stands on its COL alone, and "B" keeps its own CENTER.
    EXPECT_EQ(services.clipboard.front().toStdString(),
              std::string("<TABLE SUMMARY=\"要約\" BORDER=\"2\" WIDTH=\"80%\" FRAME=\"HSIDES\" "
                          "RULES=\"ROWS\">\r\n"
                          "<CAPTION>表</CAPTION>\r\n"
                          "<COL><COL ALIGN=\"RIGHT\">\r\n"
                          "<THEAD>\r\n"
                          "<TR><TH ALIGN=\"CENTER\">A</TH><TH ALIGN=\"CENTER\">B</TH></TR>\r\n"
                          "</THEAD>\r\n"
                          "<TFOOT>\r\n"
                          "<TR VALIGN=\"BOTTOM\"><TD>E</TD><TD>F</TD></TR>\r\n"
                          "</TFOOT>\r\n"
                          "<TBODY>\r\n"
                          "<TR><TD>C</TD><TD>D</TD></TR>\r\n"
                          "</TBODY>\r\n"
                          "</TABLE>\r\n"));
}

} // namespace
} // namespace cq::testing
