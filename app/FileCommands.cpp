#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/TableReaderWait.h"
#include "dialogs/StartDialog.h"
#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "page/TablePage.h"
#include "qt/QtText.h"
#include "session/RecentFiles.h"
#include "session/RecoveryStore.h"
#include "session/StateFolder.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <malloc.h>
#include <unistd.h>

namespace cq {

namespace {

// A table read from a separated text file has no file to be saved to: a save writes HTML.
bool IsHtmlFile(const std::filesystem::path& file) {
    return !SeparatorOfFile(file);
}

// The first local file that a drag carries.
std::optional<std::filesystem::path> DraggedFile(const QMimeData* data) {
    if (data != nullptr) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                return ToPath(url.toLocalFile());
            }
        }
    }
    return std::nullopt;
}

} // namespace

bool MainWindow::ConfirmDiscard() {
    grid_->CommitEditor();
    if (!editor_.Modified() || endingBySignal_) {
        return true;
    }
    switch (services_.Ask(this, SaveQuestion())) {
    case saveAnswer:
        return SaveTable();
    case discardAnswer:
        return true;
    default:
        return false;
    }
}

// A signal that arrives while the question is open closes it; the window then closes without
// asking again. A close while a table is being read cancels the reading and comes again after it.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (CancelTableReading()) {
        closeAfterReading_ = true;
        event->ignore();
        return;
    }
    if (!ConfirmDiscard() && !endingBySignal_) {
        event->ignore();
        return;
    }
    if (endingBySignal_) {
        recovery_->WriteNow();
        recovery_->Keep();
    }
    event->accept();
}

void MainWindow::EndBySignal() {
    endingBySignal_ = true;
}

// The start dialog again, from the values the settings give; on OK its table replaces this one
// as one step, as an opened file does.
void MainWindow::NewTable() {
    if (!ConfirmDiscard()) {
        return;
    }
    StartDialog startDialog(this);
    const std::optional<TableStart> start =
        Ask(startDialog, startValues_, HoldsHtml4Attributes(output_.form));
    if (!start) {
        return;
    }
    {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "新規作成"));
        editor_.ReplaceTable(MakeStartTable(*start));
        SetSelection(GridRect{});
    }
    file_.reset();
    page_.reset();
    editor_.MarkSaved();
    ShowCaptionAndSummary();
    panel1_->clear();
}

void MainWindow::OpenFile() {
    if (!ConfirmDiscard()) {
        return;
    }
    const QString name = services_.AskOpenFile(
        this, tr("開く"), tr("ﾃｰﾌﾞﾙ (*.html *.htm *.csv *.tsv);;すべてのﾌｧｲﾙ (*)"), DialogFolder());
    if (!name.isEmpty()) {
        OpenPath(ToPath(name));
    }
}

// A file that cannot be read or gives no table says why. A page with more than one table asks
// which one; cancelled, nothing is read.
std::optional<MainWindow::OpenedTable>
MainWindow::ReadTableFile(const std::filesystem::path& path) {
    const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
    QString why = ReadFailedText(file.refusal, kMaxTableFileBytes);
    if (file.descriptor < 0) {
        services_.ShowMessage(this, OpenFailedText(ShownName(path), why));
        return std::nullopt;
    }
    // A table that can go back into its page keeps the page's bytes to go between, read from
    // the same open file the reader read.
    FileContents page;
    const auto readPage = [&](const ReaderOutcome& outcome) {
        if (outcome.imported.table && outcome.imported.place) {
            ::lseek(file.descriptor, 0, SEEK_SET);
            page = ReadToEnd(file.descriptor, file.size, kMaxTableFileBytes);
        }
    };
    const auto read = [&](std::size_t index) {
        ::lseek(file.descriptor, 0, SEEK_SET);
        return ReadTableApart([request = FileRequest(path, ReadingOfCells(false), Document(),
                                                     index)] { return request; },
                              file.descriptor, readPage);
    };
    ReaderOutcome outcome = read(0);
    if (outcome.failure == ReaderFailure::none && outcome.imported.pageTables.size() > 1) {
        const int chosen = services_.AskChoice(this, TableChoiceText(ShownName(path)),
                                               TableChoiceItems(outcome.imported.pageTables));
        if (chosen < 0) {
            ::close(file.descriptor);
            return std::nullopt;
        }
        if (chosen > 0) {
            outcome = read(static_cast<std::size_t>(chosen));
        }
    }
    std::optional<OpenedTable> opened;
    if (outcome.imported.table) {
        opened = OpenedTable{std::move(*outcome.imported.table), std::nullopt};
        if (const std::optional<TablePlace>& place = outcome.imported.place) {
            if (page.failure == ReadFailure::none && place->end <= page.bytes.size()) {
                opened->page = PageWithTable{std::move(page.bytes), *place};
            }
        }
    }
    ::close(file.descriptor);
    if (opened || outcome.failure == ReaderFailure::cancelled) {
        return opened;
    }
    why = outcome.failure != ReaderFailure::none ? ReaderFailedText(outcome, readerLimits_)
                                                 : ImportRefusedText(outcome.imported.refusal);
    services_.ShowMessage(this, OpenFailedText(ShownName(path), why));
    return std::nullopt;
}

// The table replaces the table whole, as one step.
bool MainWindow::OpenPath(const std::filesystem::path& path) {
    std::optional<OpenedTable> opened = ReadTableFile(path);
    if (!opened) {
        return false;
    }
    {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "開く"));
        editor_.ReplaceTable(std::move(opened->table));
        SetSelection(GridRect{});
    }
    TakeOpenedFile(path, std::move(opened->page));
    return true;
}

// At start the opened table is the first: no step to undo.
bool MainWindow::OpenAtStart(const std::filesystem::path& path) {
    std::optional<OpenedTable> opened = ReadTableFile(path);
    if (!opened) {
        return false;
    }
    editor_.RecoverTable(std::move(opened->table));
    TakeOpenedFile(path, std::move(opened->page));
    return true;
}

void MainWindow::TakeOpenedFile(const std::filesystem::path& path,
                                std::optional<PageWithTable> page) {
    Remember(path);
    page_ = std::move(page);
    pageForm_ = output_.form;
    if (!IsHtmlFile(path)) {
        file_.reset();
    }
    editor_.MarkSaved();
    ShowCaptionAndSummary();
    panel1_->clear();
}

// The folder of the table's file, else the folder of the file last opened or saved, else the
// home folder.
QString MainWindow::DialogFolder() const {
    if (file_) {
        return ShownName(file_->parent_path());
    }
    const RecentFiles files =
        stateFolder_ ? ReadRecentFiles(*stateFolder_ / "recent-files") : RecentFiles{};
    if (!files.empty()) {
        return ShownName(files.front().parent_path());
    }
    return QDir::homePath();
}

void MainWindow::Remember(const std::filesystem::path& file) {
    file_ = std::filesystem::absolute(file);
    if (!stateFolder_ || !MakePrivateFolder(*stateFolder_).empty()) {
        return;
    }
    const std::filesystem::path list = *stateFolder_ / "recent-files";
    RecentFiles files = ReadRecentFiles(list);
    PutFirst(files, *file_);
    WriteRecentFiles(list, files);
}

void MainWindow::UpdateRecentMenu() {
    auto* menu = findChild<QMenu*>(QStringLiteral("recentFiles"));
    menu->clear();
    const RecentFiles files =
        stateFolder_ ? ReadRecentFiles(*stateFolder_ / "recent-files") : RecentFiles{};
    if (files.empty()) {
        menu->addAction(NoRecentFilesText())->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        QAction* item = menu->addAction(RecentFileItemText(static_cast<int>(i) + 1, files[i]));
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, file = files[i]] { OpenRecent(file); });
    }
}

// A file that is no longer there says so and leaves the list, and the table stays as it is.
void MainWindow::OpenRecent(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        services_.ShowMessage(this, RecentFileGoneText(file));
        const std::filesystem::path list = *stateFolder_ / "recent-files";
        RecentFiles files = ReadRecentFiles(list);
        Remove(files, file);
        WriteRecentFiles(list, files);
        return;
    }
    if (ConfirmDiscard()) {
        OpenPath(file);
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::filesystem::path> file = DraggedFile(event->mimeData());
    if (!file) {
        return;
    }
    event->acceptProposedAction();
    if (ConfirmDiscard()) {
        OpenPath(*file);
    }
}

void MainWindow::Save() {
    SaveTable();
}

void MainWindow::SaveAs() {
    SaveTableAs();
}

// Without a page of its own to go back into, the table is saved as 名前を付けて保存 saves it.
bool MainWindow::SaveTable() {
    grid_->CommitEditor();
    return file_ && page_ ? SaveTo(ShownName(*file_)) : SaveTableAs();
}

bool MainWindow::SaveTableAs() {
    grid_->CommitEditor();
    const QString name =
        services_.AskSaveFile(this, tr("名前を付けて保存"), QStringLiteral("HTML (*.html *.htm)"),
                              file_ ? ShownName(*file_) : DialogFolder());
    return !name.isEmpty() && SaveTo(name);
}

ReaderOutcome MainWindow::ReadTableApart(std::function<std::string()> request, int file,
                                         const std::function<void(const ReaderOutcome&)>& then) {
    ReaderOutcome outcome;
    TableReaderWait wait(*this);
    wait.Run([&, program = readerProgram_, limits = readerLimits_](int cancel) {
        {
            std::string bytes = std::exchange(request, nullptr)();
            TableReading reading(program, limits, bytes, file);
            std::string().swap(bytes);
            outcome = reading.WaitAndFinish(cancel);
        }
        // The request and the reader's answer came in pieces that the allocator may keep for
        // later ones; their pages go back to the system.
        ::malloc_trim(0);
        if (then) {
            then(outcome);
        }
    });
    if (std::exchange(closeAfterReading_, false)) {
        QTimer::singleShot(0, this, [this] { close(); });
    }
    return outcome;
}

namespace {

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    return std::filesystem::absolute(a, error).lexically_normal() ==
           std::filesystem::absolute(b, error).lexically_normal();
}

} // namespace

// The page the table goes into: the one it came from or was last saved to, the table's bytes
// replaced and every other byte kept, when the save goes to that file; otherwise a whole new
// page. Unmodified and in the form it was read or written in, the table keeps its own bytes
// too. A page that changed on disk since it was read asks first.
std::optional<PageWithTable> MainWindow::PageToSave(const std::filesystem::path& path,
                                                    const QString& name, std::string_view markup) {
    if (!page_ || !file_ || !SameFile(*file_, path)) {
        return BuildTablePage(
            markup, output_.form == HtmlForm::html5,
            PageTitle(Document().caption, ShownName(path.filename()).toStdString()));
    }
    const FileContents onDisk = ReadWholeFile(path, kMaxTableFileBytes);
    if ((onDisk.failure != ReadFailure::none || onDisk.bytes != page_->bytes) &&
        services_.Ask(this, PageChangedQuestion(name)) != overwriteChangedAnswer) {
        return std::nullopt;
    }
    if (!editor_.Modified() && output_.form == pageForm_) {
        return *page_;
    }
    std::optional<PageWithTable> put =
        PutTableBack(page_->bytes, page_->place, markup, services_.Converters());
    if (!put) {
        services_.ShowMessage(this,
                              SaveFailedText(name, PageNotWritableText(page_->place.charset)));
    }
    return put;
}

// The table's markup in the HTML 4 form, which carries every attribute, or in the HTML5 form when
// that is the output's, written by replacement. A block that crosses from one row group into
// another comes back cut when the file is opened, which status panel 1 says. A save that fails
// says why and leaves the table as modified as it was.
bool MainWindow::SaveTo(const QString& name) {
    const std::filesystem::path path = ToPath(name);
    // The markup of the other commands when the output has one of those forms.
    const std::string_view markup =
        output_.form != HtmlForm::html32
            ? CurrentMarkup()
            : BuildTableFileMarkup(Document(), output_.lowerCaseTags, markupBuffer_);
    std::optional<PageWithTable> page = PageToSave(path, name, markup);
    if (!page) {
        return false;
    }
    if (const ReplaceResult saved = ReplaceFile(path, page->bytes); !saved.Replaced()) {
        services_.ShowMessage(this, SaveFailedText(name, ReplaceFailedText(saved)));
        return false;
    }
    Remember(path);
    page_ = std::move(page);
    pageForm_ = output_.form;
    editor_.MarkSaved();
    ShowCaptionAndSummary();
    panel1_->setText(BlockCrossesRowGroups(Document())
                         ? tr("行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙは、開き直すとその境界で切れます")
                         : QString());
    return true;
}

bool MainWindow::OfferRecoveryCopies() {
    if (!stateFolder_) {
        return false;
    }
    for (AbandonedCopy& copy : FindAbandonedCopies(*stateFolder_)) {
        const int answer = services_.Ask(nullptr, RestoreQuestion());
        if (answer == discardCopyAnswer) {
            copy.Discard();
            continue;
        }
        if (answer != restoreAnswer) {
            continue; // left for a later start
        }
        const FileContents bytes = ReadWholeFile(copy.Path(), kMaxTableFileBytes);
        const std::optional<ParsedRecoveryCopy> parsed = ParseRecoveryCopy(bytes.bytes);
        ImportedTable imported;
        if (parsed) {
            imported = ImportHtmlTable(parsed->markup, MakeStartTable(startValues_));
        }
        if (!imported.table) {
            services_.ShowMessage(nullptr, RecoveryUnreadableText(copy.Path()));
            continue;
        }
        file_ = parsed->header.file;
        page_.reset();
        editor_.RecoverTable(std::move(*imported.table));
        // This run's copy is written before the one it came from goes.
        if (recovery_->WriteNow()) {
            copy.Discard();
        }
        return true;
    }
    return false;
}

} // namespace cq
