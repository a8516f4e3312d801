#include "app/MainWindow.h"
#include "app/Messages.h"
#include "files/FileReplace.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "preview/PageEncoder.h"
#include "preview/PreviewPage.h"
#include "qt/QtText.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>

#include <cerrno>

namespace cq {

namespace {

// Whether a command line ends outside quotation marks, read as QProcess::splitCommand reads it:
// one quotation mark opens or closes a quoted part, three in a row stand for one literal mark.
bool QuotesClosed(QStringView command) {
    bool quoted = false;
    int run = 0;
    const auto endRun = [&] {
        quoted = run == 1 ? !quoted : quoted;
        run = 0;
    };
    for (const QChar ch : command) {
        if (ch == u'"') {
            run = run == 2 ? 0 : run + 1;
        } else {
            endRun();
        }
    }
    endRun();
    return !quoted;
}

const char kBrowserNotSet[] =
    QT_TRANSLATE_NOOP("Preview", "ﾌﾞﾗｳｻﾞが設定されていません (WEFTPAD.INI の [Prog] Browser)");

// The browser setting as the program and its own arguments: a setting that begins with a
// quotation mark is a command line, anything else is the program's path as it stands. Empty
// when the setting names no program; `problem` then says why.
std::vector<std::string> BrowserCommand(const QString& setting, QString& problem) {
    if (setting.isEmpty()) {
        problem = QCoreApplication::translate("Preview", kBrowserNotSet);
        return {};
    }
    if (!setting.startsWith(QLatin1Char('"'))) {
        return {setting.toStdString()};
    }
    if (!QuotesClosed(setting)) {
        problem = QCoreApplication::translate("Preview", "ﾌﾞﾗｳｻﾞの設定の引用符が閉じていません: %1")
                      .arg(setting);
        return {};
    }
    std::vector<std::string> command;
    for (const QString& part : QProcess::splitCommand(setting)) {
        command.push_back(part.toStdString());
    }
    if (command.empty()) {
        problem = QCoreApplication::translate("Preview", kBrowserNotSet);
    }
    return command;
}

// Why the program could not be started, in one line.
QString StartFailure(const std::string& program, int error) {
    const QString name = FromUtf8(program);
    std::error_code ignored;
    switch (error) {
    case ENOENT:
        return QCoreApplication::translate("Preview", "ﾌﾞﾗｳｻﾞ \"%1\" が見つかりません").arg(name);
    case EACCES:
        if (std::filesystem::is_directory(program, ignored)) {
            return QCoreApplication::translate("Preview", "ﾌﾞﾗｳｻﾞ \"%1\" はﾌｫﾙﾀﾞです").arg(name);
        }
        [[fallthrough]];
    case ENOEXEC:
        return QCoreApplication::translate("Preview", "ﾌﾞﾗｳｻﾞ \"%1\" は実行できません").arg(name);
    default:
        return QCoreApplication::translate("Preview", "ﾌﾞﾗｳｻﾞ \"%1\" を起動できません: %2")
            .arg(name, SystemReasonText(error));
    }
}

} // namespace

namespace {

// Starts the browser on `file`; what to report when it is not set or cannot be started, empty
// when it started.
QString StartBrowser(PlatformServices& services, const std::string& browserPath,
                     const std::filesystem::path& file) {
    QString problem;
    std::vector<std::string> command = BrowserCommand(FromUtf8(browserPath), problem);
    if (command.empty()) {
        return problem;
    }
    const std::string program = command.front();
    command.erase(command.begin());
    command.push_back(file.native());
    if (const int error = services.StartDetached(program, command); error != 0) {
        return StartFailure(program, error);
    }
    return {};
}

} // namespace

// The page is written beside the program; a browser that is not set or cannot be started is
// reported in the status bar, where the next click on the grid clears it.
void MainWindow::OpenPreview() {
    const std::filesystem::path file = output_.previewFile;
    if (!WritePreviewPage(file)) {
        return;
    }
    if (const QString problem = StartBrowser(services_, output_.browserPath, file);
        !problem.isEmpty()) {
        status_.ShowNote(problem);
        return;
    }
    ShowHtml5Cut();
}

bool MainWindow::WritePreviewPage(const std::filesystem::path& file) {
    const std::optional<std::string> page =
        BuildPreviewPage(Document(), output_, CurrentMarkup(), services_.Converters());
    FileIdentity written;
    const ReplaceResult saved = page ? ReplaceFile(file, *page, &written) : ReplaceResult{};
    if (!page || !saved.Replaced()) {
        const QString reason =
            page ? ReplaceFailedText(saved)
                 : tr("このシステムには UTF-8 から %1 への文字コード変換 (iconv) がありません。")
                       .arg(FromUtf8(kFallbackEncoding));
        services_.ShowMessage(this, tr("プレビューページ \"%1\" を書き込めません。\n%2")
                                        .arg(FromUtf8(file.native()), reason));
        return false;
    }
    previewWritten_ = written;
    return true;
}

std::string_view MainWindow::CurrentMarkup() {
    if (const std::string* shown = markup_->CurrentMarkup()) {
        return *shown;
    }
    return BuildOutputMarkup(Document(), output_, markupBuffer_);
}

// A language other than HTML goes to the clipboard as plain text only, and the status bar says
// what it could not hold.
void MainWindow::CopyMarkup() {
    if (output_.language == TableLanguage::html) {
        services_.SetClipboardTable(CurrentMarkup());
        ShowHtml5Cut();
        return;
    }
    FormNotes notes;
    services_.SetClipboardText(BuildOutputMarkup(Document(), output_, markupBuffer_, &notes));
    status_.ShowNote(FormNotesText(output_.language, notes));
}

void MainWindow::ShowHtml5Cut() {
    if (output_.language != TableLanguage::html || output_.form != HtmlForm::html5) {
        return;
    }
    if (const std::vector<GridRect> cut = BlocksAcrossRowGroups(Document()); !cut.empty()) {
        status_.ShowNote(Html5CutText(cut));
    }
}

} // namespace cq
