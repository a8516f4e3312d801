#include "app/FileCommands.h"

#include "app/AskDialog.h"
#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/StatusTexts.h"
#include "dialogs/StartDialog.h"
#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "page/TablePage.h"
#include "qt/QtText.h"
#include "session/RecentFiles.h"
#include "session/StateFolder.h"
#include "text/TextCodec.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace cq {

FileCommands::FileCommands(MainWindow& window, TableEditor& editor, StatusTexts& status,
                           const Parts& parts)
    : CommandGroup(window, editor, status), parts_(parts), files_(editor) {}

bool FileCommands::ConfirmDiscard() {
    window_.Grid()->CommitEditor();
    if (!editor_.Modified() || window_.EndingBySignal()) {
        return true;
    }
    switch (static_cast<SaveAnswer>(parts_.services.Ask(&window_, SaveQuestion(File())))) {
    case SaveAnswer::save:
        return SaveTable();
    case SaveAnswer::discard:
        return true;
    default:
        return false;
    }
}

// The start dialog again, from the values the settings give; on OK its table replaces this one
// as one step, as an opened file does.
void FileCommands::NewTable() {
    if (!ConfirmDiscard()) {
        return;
    }
    StartDialog startDialog(&window_);
    const std::optional<TableStart> start = AskDialog(
        parts_.services, startDialog, parts_.startValues, HoldsHtml4Attributes(parts_.output.form));
    if (!start) {
        return;
    }
    {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "新規作成"));
        editor_.ReplaceTable(MakeStartTable(*start));
        files_.Replacing(TableFile());
        SetSelection(GridRect{});
    }
    editor_.MarkSaved();
    window_.ShowCaptionAndSummary();
    status_.ClearNote();
}

void FileCommands::OpenFile() {
    if (!ConfirmDiscard()) {
        return;
    }
    const QString name = parts_.services.AskOpenFile(
        &window_, QCoreApplication::translate("FileCommands", "開く"),
        QCoreApplication::translate("FileCommands",
                                    "ﾃｰﾌﾞﾙ (*.html *.htm *.csv *.tsv);;すべてのﾌｧｲﾙ (*)"),
        DialogFolder());
    if (!name.isEmpty()) {
        OpenPath(ToPath(name));
    }
}

TableFile FileCommands::OpenedFileState(const std::filesystem::path& path,
                                        OpenedTable& opened) const {
    return TableFile::Read(std::filesystem::absolute(path), std::move(opened.page),
                           opened.tableIndex, parts_.output.form, opened.modified);
}

// The table replaces the table whole, as one step, and its file comes with it.
bool FileCommands::OpenPath(const std::filesystem::path& path) {
    std::optional<OpenedTable> opened = parts_.reader.ReadFile(
        path, std::nullopt, TableChoiceText(ShownName(path)), OpenFailedText);
    if (!opened) {
        return false;
    }
    {
        const EditUnit unit(editor_, QT_TRANSLATE_NOOP("EditUnit", "開く"));
        editor_.ReplaceTable(std::move(opened->table));
        files_.Replacing(OpenedFileState(path, *opened));
        SetSelection(GridRect{});
    }
    TakeOpenedFile(path);
    return true;
}

// At start the opened table is the first: no step to undo.
bool FileCommands::OpenAtStart(const std::filesystem::path& path) {
    std::optional<OpenedTable> opened = parts_.reader.ReadFile(
        path, std::nullopt, TableChoiceText(ShownName(path)), OpenFailedText);
    if (!opened) {
        return false;
    }
    editor_.RecoverTable(std::move(opened->table));
    files_.Set(OpenedFileState(path, *opened));
    TakeOpenedFile(path);
    return true;
}

void FileCommands::TakeOpenedFile(const std::filesystem::path& path) {
    Remember(path);
    editor_.MarkSaved();
    window_.ShowCaptionAndSummary();
    status_.ClearNote();
}

// The folder of the table's file, else the folder of the file last opened or saved, else the
// home folder.
QString FileCommands::DialogFolder() const {
    if (File()) {
        return ShownName(File()->parent_path());
    }
    if (std::error_code error;
        parts_.remembered.lastFolder &&
        std::filesystem::is_directory(*parts_.remembered.lastFolder, error)) {
        return ShownName(*parts_.remembered.lastFolder);
    }
    const RecentFiles files =
        parts_.stateFolder ? ReadRecentFiles(*parts_.stateFolder / "recent-files") : RecentFiles{};
    if (!files.empty()) {
        return ShownName(files.front().parent_path());
    }
    return QDir::homePath();
}

void FileCommands::Remember(const std::filesystem::path& file) {
    parts_.remembered.lastFolder = std::filesystem::absolute(file).parent_path();
    if (!parts_.stateFolder || MakePrivateFolder(*parts_.stateFolder) != 0) {
        return;
    }
    const std::filesystem::path list = *parts_.stateFolder / "recent-files";
    RecentFiles files = ReadRecentFiles(list);
    PutFirst(files, std::filesystem::absolute(file));
    WriteRecentFiles(list, files);
}

void FileCommands::UpdateRecentMenu() {
    auto* menu = window_.findChild<QMenu*>(QStringLiteral("recentFiles"));
    menu->clear();
    const RecentFiles files =
        parts_.stateFolder ? ReadRecentFiles(*parts_.stateFolder / "recent-files") : RecentFiles{};
    if (files.empty()) {
        menu->addAction(NoRecentFilesText())->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        QAction* item = menu->addAction(RecentFileItemText(static_cast<int>(i) + 1, files[i]));
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        QObject::connect(item, &QAction::triggered, item,
                         [this, file = files[i]] { OpenRecent(file); });
    }
}

// A file that is no longer there says so and leaves the list, and the table stays as it is.
void FileCommands::OpenRecent(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        parts_.services.ShowMessage(&window_, RecentFileGoneText(file));
        const std::filesystem::path list = *parts_.stateFolder / "recent-files";
        RecentFiles files = ReadRecentFiles(list);
        Remove(files, file);
        WriteRecentFiles(list, files);
        return;
    }
    if (ConfirmDiscard()) {
        OpenPath(file);
    }
}

void FileCommands::Save() {
    SaveTable();
}

void FileCommands::SaveAs() {
    if (parts_.output.language == TableLanguage::html) {
        SaveTableAs();
    } else {
        ExportTableAs();
    }
}

// Without a file of its own, the table is saved as 名前を付けて保存 saves it.
bool FileCommands::SaveTable() {
    window_.Grid()->CommitEditor();
    return File() ? SaveTo(ShownName(*File())) : SaveTableAs();
}

bool FileCommands::SaveTableAs() {
    window_.Grid()->CommitEditor();
    const QString name = parts_.services.AskSaveFile(
        &window_, QCoreApplication::translate("FileCommands", "名前を付けて保存"),
        QStringLiteral("HTML (*.html *.htm)"), File() ? ShownName(*File()) : DialogFolder(), false);
    // What becomes of a page that is there already, SaveTo asks.
    return !name.isEmpty() && SaveTo(name);
}

// The page the table goes into:
// - its own page, as it was read or last written: the table's bytes replaced and every other
//   byte kept; unmodified and in the form it was read or written in, the table keeps its own
//   bytes too; modified, every part of it that holds what was read (a restored table, which was
//   read from no part of it, is written in the manner of the page's table);
// - its own page changed on disk since: asked, the page as it was read (while known) or the page
//   as it is now with the table in place of the same table, kept as in its own page while that
//   table is as it was read or written, else written in that table's manner;
// - any other file that holds anything: asked, the table in place of one of its tables, in that
//   table's manner, or a new page;
// - otherwise a whole new page.
std::optional<PageWithTable> FileCommands::PageToSave(const std::filesystem::path& path,
                                                      const QString& name, std::string_view markup,
                                                      std::size_t& index) {
    FileContents onDisk = ReadWholeFile(path, kMaxTableFileBytes);
    switch (RouteOfSave(files_.Current(), path, onDisk)) {
    case SaveRoute::newPage:
        return NewPage(path, markup, index);
    case SaveRoute::ownPage:
        return IntoOwnPage(path, name, markup, std::move(onDisk.bytes), index);
    case SaveRoute::ownPageChanged:
        return IntoChangedPage(path, name, markup, index);
    case SaveRoute::otherPage:
        return IntoOtherPage(path, name, markup, index);
    }
    return std::nullopt;
}

PageWithTable FileCommands::NewPage(const std::filesystem::path& path, std::string_view markup,
                                    std::size_t& index) {
    index = 0;
    return BuildTablePage(markup, parts_.output.form == HtmlForm::html5,
                          PageTitle(Document().caption, ShownName(path.filename()).toStdString()));
}

std::optional<PageWithTable> FileCommands::IntoOwnPage(const std::filesystem::path& path,
                                                       const QString& name, std::string_view markup,
                                                       std::string onDisk, std::size_t& index) {
    const TableFile& file = files_.Current();
    if (!file.PageBytes()) {
        // A restored table knows its page by the record alone: the page is read as 開く reads
        // it, and its table is kept for its style.
        const std::optional<OpenedTable> read =
            parts_.reader.ReadFile(path, file.Record()->tableIndex, QString(), nullptr);
        const bool same = read && read->page && file.IsPage(read->page->bytes) &&
                          read->page->place == file.Record()->place;
        files_.Current().Adopt(std::move(onDisk), same ? read->page->kept : nullptr);
    }
    index = file.Record()->tableIndex;
    if (!editor_.Modified() && parts_.output.form == file.Form()) {
        return PageWithTable{*file.PageBytes(), *file.Place(), file.Kept()};
    }
    return PutBackIntoOwnPage(name, markup);
}

std::optional<PageWithTable> FileCommands::IntoChangedPage(const std::filesystem::path& path,
                                                           const QString& name,
                                                           std::string_view markup,
                                                           std::size_t& index) {
    const TableFile& file = files_.Current();
    const bool asRead = file.PageBytes() != nullptr;
    const PageChangedAnswer answer = PageChangedAnswerAt(
        parts_.services.Ask(&window_, PageChangedQuestion(name, asRead)), asRead);
    if (answer == PageChangedAnswer::overwrite) {
        index = file.Record()->tableIndex;
        return PutBackIntoOwnPage(name, markup);
    }
    if (answer != PageChangedAnswer::latestPage) {
        return std::nullopt;
    }
    return PutIntoPageOnDisk(path, name, markup, ChangedPageChoiceText(name),
                             file.Record()->tableIndex, index);
}

std::optional<PageWithTable> FileCommands::IntoOtherPage(const std::filesystem::path& path,
                                                         const QString& name,
                                                         std::string_view markup,
                                                         std::size_t& index) {
    switch (static_cast<OtherPageAnswer>(parts_.services.Ask(&window_, OtherPageQuestion(name)))) {
    case OtherPageAnswer::replaceTable:
        return PutIntoPageOnDisk(path, name, markup, ReplacedTableChoiceText(name), std::nullopt,
                                 index);
    case OtherPageAnswer::replacePage:
        return NewPage(path, markup, index);
    default:
        return std::nullopt;
    }
}

std::optional<PageWithTable> FileCommands::PutBackIntoOwnPage(const QString& name,
                                                              std::string_view markup) {
    const TableFile& file = files_.Current();
    std::optional<PageWithTable> put =
        file.PutBack(Document(), markup, parts_.services.Converters());
    if (!put) {
        parts_.services.ShowMessage(
            &window_, SaveFailedText(name, PageNotWritableText(file.Place()->charset)));
    }
    return put;
}

// The table's markup in the HTML 4 form, which carries every attribute, or in the HTML5 form when
// that is the output's, written by replacement. A block that crosses from one row group into
// another comes back cut when the file is opened, which the status note says (in the HTML5 form,
// which writes it cut, naming the block). A save that fails
// says why and leaves the table as modified as it was.
bool FileCommands::SaveTo(const QString& name) {
    const std::filesystem::path path = ToPath(name);
    std::size_t index = 0;
    std::optional<PageWithTable> page = PageToSave(path, name, MarkupToSave(), index);
    if (!page) {
        return false;
    }
    FileIdentity written;
    if (const ReplaceResult saved = ReplaceFile(path, page->bytes, &written); !saved.Replaced()) {
        parts_.services.ShowMessage(&window_, SaveFailedText(name, ReplaceFailedText(saved)));
        return false;
    }
    TakeSavedFile(path, std::move(*page), index, written.modified);
    return true;
}

// The markup of the other commands when the output has one of those forms; the HTML5 form for a
// language other than HTML.
std::string_view FileCommands::MarkupToSave() {
    return parts_.output.form == HtmlForm::html32
               ? BuildTableFileMarkup(Document(), parts_.output.lowerCaseTags, parts_.markupBuffer)
           : parts_.output.language == TableLanguage::html
               ? window_.CurrentMarkup()
               : BuildTableMarkup(Document(), parts_.output, parts_.markupBuffer);
}

void FileCommands::TakeSavedFile(const std::filesystem::path& path, PageWithTable page,
                                 std::size_t index, long long modified) {
    Remember(path);
    files_.Current().Saved(std::filesystem::absolute(path), std::move(page), index,
                           parts_.output.form, modified);
    editor_.MarkSaved();
    window_.ShowCaptionAndSummary();
    status_.ShowNote(
        parts_.output.form == HtmlForm::html5 ? Html5CutText(BlocksAcrossRowGroups(Document()))
        : BlockCrossesRowGroups(Document())
            ? QCoreApplication::translate(
                  "FileCommands", "行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙは、開き直すとその境界で切れます")
            : QString());
}

namespace {

// Whether the page read holds at its place the table as it was read or written.
bool HoldsTheTable(const std::optional<PageWithTable>& page, const PageRecord& record) {
    return page &&
           HashOfBytes(std::string_view(page->bytes)
                           .substr(page->place.begin, page->place.end - page->place.begin)) ==
               record.tableHash;
}

// The line that byte `at` of `bytes` stands on, from 1: the line ends before it, which every
// charset a page declares writes as the ASCII byte and UTF-16 and UTF-32 in their text.
std::uint64_t LineAt(std::string_view bytes, std::size_t at, const TablePlace& place) {
    std::string_view before = bytes.substr(0, at);
    std::string decoded;
    if (const UnicodeForm form = UnicodeFormNamed(place.charset); form != UnicodeForm::none) {
        decoded = UnicodeToUtf8(before.substr(std::min(MarkBytes(form), before.size())), form);
        before = decoded;
    }
    return 1 + static_cast<std::uint64_t>(std::ranges::count(before, '\n'));
}

// The one table of `tables` whose start tag stands on `line`.
std::optional<std::size_t> TableOnLine(const std::vector<PageTable>& tables, std::uint64_t line) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].line == line) {
            if (found) {
                return std::nullopt;
            }
            found = i;
        }
    }
    return found;
}

// The table of `first` (the page as it is now) that begins where the table's bytes as read or
// written (`before`, at the record's place) are found, when they are found once; nothing when
// those bytes are not known.
std::optional<std::size_t> TableMovedTo(const std::string* before, const PageRecord& record,
                                        const OpenedTable& first) {
    if (before == nullptr || !first.page) {
        return std::nullopt;
    }
    const std::string_view table =
        std::string_view(*before).substr(record.place.begin, record.place.end - record.place.begin);
    const std::string_view now = first.page->bytes;
    const std::size_t at = now.find(table);
    if (at == std::string_view::npos || now.find(table, at + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return TableOnLine(first.pageTables, LineAt(now, at, first.page->place));
}

} // namespace

// Read with another table's index or the page's first, the page gives the list of its tables.
std::optional<PageWithTable>
FileCommands::PutIntoPageOnDisk(const std::filesystem::path& path, const QString& name,
                                std::string_view markup, const QString& choiceText,
                                std::optional<std::size_t> recordedIndex, std::size_t& index) {
    const std::optional<OpenedTable> read =
        recordedIndex ? ReadSameTable(path, choiceText, *recordedIndex)
                      : parts_.reader.ReadFile(path, std::nullopt, choiceText, SaveFailedText);
    if (!read) {
        return std::nullopt;
    }
    if (!read->page) {
        parts_.services.ShowMessage(&window_, SaveFailedText(name, TablePlaceUnknownText()));
        return std::nullopt;
    }
    index = read->tableIndex;
    std::optional<PageWithTable> put =
        PutTableBack(read->page->bytes, read->page->place, files_.Current().KeptFor(*read->page),
                     Document(), markup, parts_.services.Converters());
    if (!put) {
        parts_.services.ShowMessage(
            &window_, SaveFailedText(name, PageNotWritableText(read->page->place.charset)));
    }
    return put;
}

// The same table is the one at its place when that still holds its bytes, else the one that its
// bytes, found once in the page, begin; else the user chooses.
std::optional<OpenedTable> FileCommands::ReadSameTable(const std::filesystem::path& path,
                                                       const QString& choiceText,
                                                       std::size_t recordedIndex) {
    const PageRecord& record = *files_.Current().Record();
    std::optional<OpenedTable> read =
        parts_.reader.ReadFile(path, recordedIndex, choiceText, nullptr);
    if (read && HoldsTheTable(read->page, record)) {
        return read;
    }
    std::optional<OpenedTable> first =
        read ? std::move(read) : parts_.reader.ReadFile(path, 0, choiceText, SaveFailedText);
    if (!first) {
        return std::nullopt;
    }
    if (const auto moved = TableMovedTo(files_.Current().PageBytes(), record, *first)) {
        read = parts_.reader.ReadFile(path, *moved, choiceText, nullptr);
        if (read && HoldsTheTable(read->page, record)) {
            return read;
        }
    }
    const int chosen =
        parts_.services.AskChoice(&window_, choiceText, TableChoiceItems(first->pageTables));
    if (chosen < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(chosen) == first->tableIndex
               ? std::move(first)
               : parts_.reader.ReadFile(path, static_cast<std::size_t>(chosen), choiceText,
                                        SaveFailedText);
}

bool FileCommands::ExportTableAs() {
    window_.Grid()->CommitEditor();
    const QString name = AskExportName();
    if (name.isEmpty()) {
        return false;
    }
    const std::filesystem::path path = ToPath(name);
    if (RefusedExportTarget(name, path)) {
        return false;
    }
    FormNotes notes;
    const std::string_view text =
        BuildOutputMarkup(Document(), parts_.output, parts_.markupBuffer, &notes);
    if (const ReplaceResult saved = ReplaceFile(path, text); !saved.Replaced()) {
        parts_.services.ShowMessage(&window_, SaveFailedText(name, ReplaceFailedText(saved)));
        return false;
    }
    status_.ShowNote(FormNotesText(parts_.output.language, notes));
    return true;
}

bool FileCommands::RefusedExportTarget(const QString& name, const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if ((File() && SameFile(*File(), path)) || EqualsIgnoringAsciiCase(extension, ".html") ||
        EqualsIgnoringAsciiCase(extension, ".htm")) {
        parts_.services.ShowMessage(&window_, SaveFailedText(name, ExportOntoPageText()));
        return true;
    }
    return false;
}

// The dialog starts at the table's own file with the language's extension.
QString FileCommands::AskExportName() {
    const QString extension = FromUtf8(FormFileExtension(parts_.output.language));
    QString start = DialogFolder();
    if (File()) {
        std::filesystem::path named = *File();
        start = ShownName(named.replace_extension(extension.toStdString()));
    }
    return parts_.services.AskSaveFile(
        &window_, QCoreApplication::translate("FileCommands", "名前を付けて保存"),
        QStringLiteral("%1 (*.%2)").arg(FormTitle(parts_.output.language), extension), start, true);
}

} // namespace cq
