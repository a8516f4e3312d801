#include "app/MainWindow.h"
#include "app/QtText.h"
#include "files/FileReplace.h"
#include "html/TableHtml.h"
#include "preview/PreviewPage.h"

#include <QProcess>

namespace cq {

namespace {

// The browser setting as the program and its own arguments: a setting that begins with a
// quotation mark is a command line, anything else is the program's path as it stands.
QStringList BrowserCommand(const QString& setting) {
    if (setting.startsWith(QLatin1Char('"'))) {
        return QProcess::splitCommand(setting);
    }
    return setting.isEmpty() ? QStringList() : QStringList{setting};
}

} // namespace

void TFMain::MWBrowserClick() {
    const std::string page =
        BuildPreviewPage(Document(), output_, BuildTableHtml(Document(), output_));
    const QString file = FromUtf8(output_.FPreviewFile);
    if (const std::string error = ReplaceFileContents(ToPath(file), page); !error.empty()) {
        services_.ShowMessage(this, QStringLiteral("プレビューページ \"%1\" を書き込めません。\n%2")
                                        .arg(file, FromUtf8(error)));
        return;
    }
    QStringList command = BrowserCommand(FromUtf8(output_.FBrowserPath));
    if (command.isEmpty()) {
        return;
    }
    const QString program = command.takeFirst();
    command << file;
    services_.StartDetached(program, command);
}

} // namespace cq
