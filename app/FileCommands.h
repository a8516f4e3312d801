#pragma once

#include "app/CommandGroup.h"
#include "app/TableReaderClient.h"
#include "page/TableFile.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace cq {

class MarkupBuffer;
class PlatformServices;
struct OutputSettings;
struct Preferences;
struct TableStart;

// Tables made anew, opened from files and saved to them, and the file the table belongs to
// (TableFiles: the current one, with those that undo can bring back). Each command that would
// replace a modified table asks first whether to save it (ConfirmDiscard).
class FileCommands final : private CommandGroup {
public:
    // What the file commands read and write beside the table: the window's services, output
    // settings, table reader and markup buffer, the state folder (for the recent files), the
    // choices remembered (the last folder) and what the settings give a new table.
    struct Parts {
        PlatformServices& services;
        const OutputSettings& output;
        TableReaderClient& reader;
        MarkupBuffer& markupBuffer;
        const std::optional<std::filesystem::path>& stateFolder;
        Preferences& remembered;
        const TableStart& startValues;
    };

    FileCommands(MainWindow& window, TableEditor& editor, StatusTexts& status, const Parts& parts);

    TableFiles& Files() { return files_; }
    const TableFiles& Files() const { return files_; }

    void NewTable();
    void OpenFile();
    // Fills 最近使ったﾌｧｲﾙ from the recent files list as it opens.
    void UpdateRecentMenu();
    void Save();
    void SaveAs();
    // Asks whether to save a modified table; false when the command is to stop: cancelled, or
    // saving failed. An unmodified table is never asked about, nor one of a program ending on
    // a signal.
    bool ConfirmDiscard();
    // Replaces the table by a table of the file (the chosen one of a page), as one step; false
    // when nothing was opened.
    bool OpenPath(const std::filesystem::path& file);
    // The same for the table the program starts with.
    bool OpenAtStart(const std::filesystem::path& file);

private:
    void OpenRecent(const std::filesystem::path& file);
    bool SaveTable();
    bool SaveTableAs();
    bool SaveTo(const QString& name);
    std::string_view MarkupToSave();
    // The file saved is the table's now, as written, and the table is unmodified.
    void TakeSavedFile(const std::filesystem::path& path, PageWithTable page, std::size_t index,
                       long long modified);
    // 名前を付けて保存 in a language other than HTML: the table written in it to a new file,
    // never into an HTML page. The table keeps its own file and stays as modified as it was.
    bool ExportTableAs();
    // The file name 名前を付けて保存 asks for in a language other than HTML; empty when
    // cancelled.
    QString AskExportName();
    // Whether a file the table is exported to is an HTML page or the table's own file, which an
    // export never writes: said when so.
    bool RefusedExportTarget(const QString& name, const std::filesystem::path& path);
    // What a save to `path` writes: the table put back into the page it came from or was saved
    // to, into another page the user chose it for, or a new page; nothing when the save is not to
    // go on. `index` becomes the index of the table in the page written.
    std::optional<PageWithTable> PageToSave(const std::filesystem::path& path, const QString& name,
                                            std::string_view markup, std::size_t& index);
    // The routes of PageToSave: a whole new page, the table's own page as read or written, that
    // page changed on disk since, and another page; nothing when the save is not to go on.
    PageWithTable NewPage(const std::filesystem::path& path, std::string_view markup,
                          std::size_t& index);
    std::optional<PageWithTable> IntoOwnPage(const std::filesystem::path& path, const QString& name,
                                             std::string_view markup, std::string onDisk,
                                             std::size_t& index);
    std::optional<PageWithTable> IntoChangedPage(const std::filesystem::path& path,
                                                 const QString& name, std::string_view markup,
                                                 std::size_t& index);
    std::optional<PageWithTable> IntoOtherPage(const std::filesystem::path& path,
                                               const QString& name, std::string_view markup,
                                               std::size_t& index);
    // The table put back into its own page as known; a page whose charset cannot be written is
    // said.
    std::optional<PageWithTable> PutBackIntoOwnPage(const QString& name, std::string_view markup);
    // The page at `path` as it is now, read by the table reader, with the table put in place of
    // one of its tables. With `recordedIndex` (the table's own page, changed since): the table at
    // that index while it holds the table's bytes as recorded, else the one whose start those
    // bytes, found once in the page, now stand at, else the one the user chooses; without it the
    // user chooses among the page's tables when there are several. `choiceText` asks, and
    // `index` becomes the table's index in the page. Nothing when the user cancelled or the page
    // holds no table that can take it, which is said.
    std::optional<PageWithTable> PutIntoPageOnDisk(const std::filesystem::path& path,
                                                   const QString& name, std::string_view markup,
                                                   const QString& choiceText,
                                                   std::optional<std::size_t> recordedIndex,
                                                   std::size_t& index);
    // The table of the page at `path` that is the table, whose own page changed on disk since;
    // nothing when cancelled or unreadable, which is said.
    std::optional<OpenedTable> ReadSameTable(const std::filesystem::path& path,
                                             const QString& choiceText, std::size_t recordedIndex);
    // The file state of a table opened from `file`.
    TableFile OpenedFileState(const std::filesystem::path& file, OpenedTable& opened) const;
    void TakeOpenedFile(const std::filesystem::path& file);
    // Where the file dialogs start.
    QString DialogFolder() const;
    // The file is the table's now, and the newest of the recent files.
    void Remember(const std::filesystem::path& file);
    const std::optional<std::filesystem::path>& File() const { return files_.Current().Path(); }

    Parts parts_;
    TableFiles files_;
};

} // namespace cq
