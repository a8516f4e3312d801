/*
 * Checks that copying the markup hands the clipboard exactly what BuildTableMarkup gives for the
 * edited document, once and without a message.
 */
#include "GuiFixture.h"
#include "html/TableHtml.h"

namespace cq::testing {
namespace {

using EditCommands = GuiTest;

TEST_F(EditCommands, HtmlCopyPutsTheTableMarkupOnTheClipboard) {
    MainWindow& w = Start(QStringLiteral("HTML4.01"), StartWith(2, 2, QStringLiteral("表の題")));
    const TableDocument& doc = w.Document();
    SetText(1, 1, "セル & <b>");
    SetText(2, 2, "x");
    SetAttributes([](TableAttributes& a) { a.headerRows = 1; });
    // Built after the edits, so it covers the header row and both texts; the caption check below
    // keeps two equally empty results from passing.
    const std::string expected = BuildTableMarkup(doc, w.Output());
    ASSERT_NE(expected.find("<CAPTION>表の題</CAPTION>\r\n"), std::string::npos);

    Action("copyMarkup")->trigger();

    ASSERT_EQ(services.clipboard.size(), 1);
    EXPECT_EQ(services.clipboard.front().toStdString(), expected);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(BuildTableMarkup(doc, w.Output()), expected) << "the document is left as it was";
}

} // namespace
} // namespace cq::testing
