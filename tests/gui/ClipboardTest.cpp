#include "app/PlatformServices.h"
#include "import/TableImport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>

namespace cq {
namespace {

// UTF-8 text goes on the clipboard as the bytes of its plain text, which a reader gets back as
// text; bytes that are not UTF-8 go as text, each replaced by a replacement character.
TEST(QtClipboard, TakesUtf8TextAsTheBytesOfItsPlainText) {
    QtPlatformServices services;
    const std::string markup = "<TD>見出し</TD>\r\n";
    services.SetClipboardText(markup);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(data->data(QStringLiteral("text/plain")).toStdString(), markup);
    EXPECT_EQ(services.ClipboardText(), QString::fromUtf8(markup.c_str()));
    EXPECT_EQ(services.ClipboardHtml(), QString());

    services.SetClipboardText("a\xff"
                              "b");
    EXPECT_EQ(services.ClipboardText(), QStringLiteral("a\uFFFDb"));
}

// A table goes on as the same plain text and as HTML that declares UTF-8, which a paste reads
// back as the table.
TEST(QtClipboard, TakesATableAsItsPlainTextAndAsHtml) {
    QtPlatformServices services;
    const std::string markup = "<TABLE>\r\n<TR><TD>見出し</TD><TD>b</TD></TR>\r\n</TABLE>\r\n";
    services.SetClipboardTable(markup);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(),
              (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html")}));
    EXPECT_EQ(data->data(QStringLiteral("text/plain")).toStdString(), markup);
    EXPECT_EQ(data->data(QStringLiteral("text/html")).toStdString(),
              "<meta charset=\"utf-8\">" + markup);
    // Each format is made once: a request after the first is answered with the same bytes.
    for (const QString& format : data->formats()) {
        EXPECT_EQ(data->data(format).constData(), data->data(format).constData())
            << format.toStdString();
    }
    const TableDocument base;
    const ImportedTable pasted =
        ImportClipboardTable(services.ClipboardHtml().toStdString(),
                             services.ClipboardText().toStdString(), CellReading{}, base);
    ASSERT_TRUE(pasted.table);
    EXPECT_FALSE(pasted.textsOnly);
    EXPECT_EQ(pasted.table->grid.Text(1, 1), "見出し");
    EXPECT_EQ(pasted.table->DataColCount(), 2);
}

} // namespace
} // namespace cq
