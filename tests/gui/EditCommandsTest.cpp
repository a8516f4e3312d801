#include "GuiFixture.h"
#include "html/TableHtml.h"

namespace cq::testing {
namespace {

using EditCommands = GuiTest;

TEST_F(EditCommands, HtmlCopyPutsTheTableMarkupOnTheClipboard) {
    TFMain& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 2, QStringLiteral("表の題")));
    TableDocument& doc = w.Document();
    doc.SGTable.SetCells(1, 1, std::string_view("セル & <b>"));
    doc.SGTable.SetCells(2, 2, std::string_view("x"));
    doc.FHeaderLines = 1;
    const std::string expected = BuildTableHtml(doc);
    ASSERT_NE(expected.find("<CAPTION>表の題</CAPTION>\r\n"), std::string::npos);

    Action("MEHtmlCopy")->trigger();

    ASSERT_EQ(services.clipboard.size(), 1);
    EXPECT_EQ(services.clipboard.front().toStdString(), expected);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(BuildTableHtml(doc), expected) << "the document is left as it was";
}

} // namespace
} // namespace cq::testing
