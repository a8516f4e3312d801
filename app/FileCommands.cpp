#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/TableReaderWait.h"
#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "qt/QtText.h"

#include <QLabel>

#include <unistd.h>

namespace cq {

// The first table of the file chosen replaces the table whole. A file that cannot be read or
// gives no table leaves the table as it was and says why.
void MainWindow::OpenFile() {
    const QString name =
        services_.AskOpenFile(this, QStringLiteral("開く"),
                              QStringLiteral("ﾃｰﾌﾞﾙ (*.html *.htm *.csv *.tsv);;すべてのﾌｧｲﾙ (*)"));
    if (name.isEmpty()) {
        return;
    }
    const std::filesystem::path path = ToPath(name);
    const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
    QString why = ReadFailedText(file.refusal, kMaxTableFileBytes);
    if (file.descriptor >= 0) {
        ReaderOutcome outcome =
            ReadTableApart(FileRequest(path, ReadingOfCells(false), Document()), file.descriptor);
        ::close(file.descriptor);
        if (outcome.failure == ReaderFailure::cancelled) {
            return;
        }
        if (outcome.imported.table) {
            {
                const EditUnit unit(editor_, "開く");
                editor_.ReplaceTable(std::move(*outcome.imported.table));
                SetSelection(GridRect{});
            }
            ShowCaptionAndSummary();
            panel1_->clear();
            return;
        }
        why = outcome.failure != ReaderFailure::none ? ReaderFailedText(outcome, readerLimits_)
                                                     : ImportRefusedText(outcome.imported.refusal);
    }
    services_.ShowMessage(this, QStringLiteral("ﾌｧｲﾙ \"%1\" を開けません。\n%2").arg(name, why));
}

ReaderOutcome MainWindow::ReadTableApart(std::string_view request, int file) {
    TableReading reading(readerProgram_, readerLimits_, request, file);
    return WaitForTableReader(*this, reading, readerLimits_);
}

// The table's markup in the HTML 4 form, which carries every attribute, written whole by
// replacement. A block that crosses from one row group into another comes back cut when the file
// is opened, which status panel 1 says.
void MainWindow::SaveAs() {
    const QString name = services_.AskSaveFile(this, QStringLiteral("名前を付けて保存"),
                                               QStringLiteral("HTML (*.html *.htm)"));
    if (name.isEmpty()) {
        return;
    }
    // The HTML 4 form is the markup of the other commands when the output has that form.
    const std::string_view markup =
        output_.html4 ? CurrentMarkup()
                      : BuildTableFileMarkup(Document(), output_.lowerCaseTags, markupBuffer_);
    if (const ReplaceResult saved = ReplaceFile(ToPath(name), markup); !saved.Replaced()) {
        services_.ShowMessage(this, QStringLiteral("ﾌｧｲﾙ \"%1\" を保存できません。\n%2")
                                        .arg(name, ReplaceFailedText(saved)));
        return;
    }
    panel1_->setText(
        BlockCrossesRowGroups(Document())
            ? QStringLiteral("行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙは、開き直すとその境界で切れます")
            : QString());
}

} // namespace cq
