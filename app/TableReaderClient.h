#pragma once

#include "import/TableImport.h"
#include "import/TableReader.h"
#include "page/TablePage.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMainWindow;

namespace cq {

class PlatformServices;
struct FileContents;
struct OpenedFile;
class TableEditor;
struct OutputSettings;

// A table read from a file, with the page it stands in when it can go back there.
struct OpenedTable {
    TableDocument table;
    std::optional<PageWithTable> page;
    std::size_t tableIndex = 0;
    long long modified = 0;
    std::vector<PageTable> pageTables;
};

// The window's side of every table it reads in (a file opened or saved into, the clipboard, a
// recovery copy): each is read by the table reader, a process of its own, while the window goes
// on (TableReaderWait). The request is built and the answer decoded on the reading's own thread,
// which touches nothing of the document. The request is let go once the reader has it, and the
// memory freed by the reading goes back to the system before the table is used.
class TableReaderClient final {
public:
    // `window` shows the reading's progress; the table and the output give a reading its base
    // and its tag case.
    TableReaderClient(QMainWindow& window, PlatformServices& services, const TableEditor& editor,
                      const OutputSettings& output, ReaderProgram program);

    // Opens and pastes start this reader instead (a test's own).
    void SetProgram(ReaderProgram program) { program_ = std::move(program); }
    // Whether a paste keeps the formatting its producer added (the settings' choice).
    void SetPasteKeepsFormatting(bool keeps) { pasteKeepsFormatting_ = keeps; }
    const ReaderLimits& Limits() const { return limits_; }
    // How pasted and opened HTML cells are read under the settings.
    CellReading ReadingOfCells(bool asPlainText) const;

    // Reads the table `index` of the file at `path`, with the page's bytes when the table can go
    // back into them. A file that cannot be read or gives no table is said through `failed`,
    // which composes its message (nothing said without it); without `index`, a page with more
    // than one table asks which one with `choiceText`. Nothing when cancelled or refused.
    std::optional<OpenedTable> ReadFile(const std::filesystem::path& path,
                                        std::optional<std::size_t> index, const QString& choiceText,
                                        QString (*failed)(const QString&, const QString&));
    // The clipboard's table, or its text, with its texts taken from Qt here and turned into UTF-8
    // on the reading's thread.
    ReaderOutcome ReadClipboard(bool asPlainText);
    // A recovery copy's table markup, read as a paste of it is onto `base`.
    ReaderOutcome ReadRecoveryCopy(std::string_view markup, const TableDocument& base);

    // A close of the window while a table is read cancels the reading; true then, and the window
    // is closed again once the reading has ended.
    bool CancelForClose();

private:
    // The table `index` of the open `file`, or without it the one the user chooses when the
    // page holds several; nothing when the choice was cancelled. `page` is given the file's
    // bytes when the table read can go back into them.
    std::optional<ReaderOutcome> ReadChosenTable(const std::filesystem::path& path,
                                                 const OpenedFile& file,
                                                 std::optional<std::size_t> index,
                                                 const QString& choiceText, FileContents& page);
    ReaderOutcome ReadTableOfFile(const std::filesystem::path& path, const OpenedFile& file,
                                  std::size_t at, FileContents& page);
    // Reads by the reader (`file` open for a file request, else -1). `request` builds the request
    // and `then`, when given, follows the reading, both on the reading's own thread.
    ReaderOutcome ReadApart(std::function<std::string()> request, int file,
                            const std::function<void(const ReaderOutcome&)>& then = {});

    QMainWindow& window_;
    PlatformServices& services_;
    const TableEditor& editor_;
    const OutputSettings& output_;
    ReaderProgram program_; // the table reader beside the executable as it was at start
    ReaderLimits limits_;
    bool pasteKeepsFormatting_ = false;
    bool closeAfterReading_ = false;
};

} // namespace cq
