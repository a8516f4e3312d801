#include "app/PlatformServices.h"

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

} // namespace
} // namespace cq
