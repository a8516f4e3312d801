#include "GuiFixture.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/ColRowAttribute.h"
#include "dialogs/TableAttribute.h"

namespace cq::testing {
namespace {

// What the three attribute dialogs set shows in the markup the copy command puts on the
// clipboard: table attributes and row groups, cell tags and alignments, row and column
// alignments.
TEST_F(GuiTest, AttributesSetInTheDialogsReachTheCopiedMarkup) {
    TFMain& w = Start(QStringLiteral("HTML4.01"),
                      StartWith(2, 3, QStringLiteral("表"), QStringLiteral("要約")));
    const char* texts[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
        SetText(i % 2 + 1, i / 2 + 1, texts[i]);
    }

    OpenThrough<TFTableAttribute>("MTTAttribute", [](TFTableAttribute& d) {
        Type(d, "EHeaderLine", QStringLiteral("1"));
        Type(d, "EFooterLine", QStringLiteral("1"));
        Type(d, "EtaBorder", QStringLiteral("2"));
        Type(d, "EtaWidth", QStringLiteral("80%"));
        Choose(d, "CBtaFrame", 4);
        Choose(d, "CBtaRules", 3);
        Click(d, "BOK");
    });
    w.SetSelection(GridRect{1, 1, 2, 1});
    OpenThrough<TFCellAtt>("MCAttribute", [](TFCellAtt& d) {
        Toggle(d, "CBHeaderCell");
        Choose(d, "CBHorAlign", 2);
        Click(d, "BOK");
    });
    w.SetSelection(GridRect{2, 3, 2, 3});
    OpenThrough<TFColRowAtt>("MTRowAttr", [](TFColRowAtt& d) {
        Choose(d, "CBVertical", 3);
        Click(d, "BOK");
    });
    // The row command left the whole row selected; the column command takes one column.
    w.SetSelection(GridRect{2, 1, 2, 1});
    OpenThrough<TFColRowAtt>("MTColAttr", [](TFColRowAtt& d) {
        Choose(d, "CBHorizontal", 3);
        Click(d, "BOK");
    });

    Action("MEHtmlCopy")->trigger();
    ASSERT_EQ(services.clipboard.size(), 1);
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
