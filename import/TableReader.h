#pragma once

#include "import/TableImport.h"
#include "process/WatchedProcess.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// Tables are read from HTML, CSV and TSV in a process of their own, the table reader: the
// executable kTableReaderName beside the program's, which holds the core alone, started as
// `cellquilt-table-reader --cellquilt-table-reader <version> <memory MiB> <CPU seconds>`. Whatever
// the text does to the parser (a crash, a parse that never ends, memory without end) ends that
// process only, and the memory the parse took goes back to the system with it. The reader takes its
// request on standard input and, for a file, the file as descriptor 3, and writes what it read
// (TableTransferBytes) to standard output.

inline constexpr std::string_view kTableReaderMode = "--cellquilt-table-reader";
inline constexpr std::string_view kTableReaderName = "cellquilt-table-reader";

// The reader beside `program`, the program's own executable.
inline std::filesystem::path TableReaderFile(const std::filesystem::path& program) {
    return program.parent_path() / kTableReaderName;
}

// What the reader may take: memory (address space) and processor time in the reader itself,
// and the time the window waits for it.
struct ReaderLimits {
    std::size_t memoryBytes = std::size_t{2} << 30;
    int cpuSeconds = 20;
    std::chrono::milliseconds wait{30'000};
};

// Whether the reader's memory limit is set: the sanitizers reserve address space by the
// terabyte, so that their builds read without one.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kReaderMemoryLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kReaderMemoryLimited = false;
#else
inline constexpr bool kReaderMemoryLimited = true;
#endif
#else
inline constexpr bool kReaderMemoryLimited = true;
#endif

// The most a table file may hold; a larger file is refused before it is read.
inline constexpr std::size_t kMaxTableFileBytes = std::size_t{256} << 20;

// True when the program was started as the table reader: exactly the mode's four arguments,
// the first being the mode's own word, which no HTML version text or file name given as the
// first argument is.
bool IsTableReaderCall(int argc, const char* const* argv);

// The table reader's whole run, for IsTableReaderCall's arguments: sets its limits, reads the
// request, reads the table and writes it. Returns the exit code.
int RunTableReader(int argc, const char* const* argv);

// Why the reader gave no answer: it could not start, ended without one (a crash; `detail` the
// signal or exit code), used up its processor time, outlasted the wait, ran out of its memory,
// gave bytes that are no table, or the user cancelled it.
enum class ReaderFailure {
    none,
    notStarted,
    crashed,
    timeLimit,
    waitLimit,
    memoryLimit,
    badAnswer,
    cancelled
};

struct ReaderOutcome {
    ImportedTable imported; // when failure is none
    ReaderFailure failure = ReaderFailure::none;
    int detail = 0; // the system's error number (notStarted), the signal or exit code (crashed)
    bool bySignal = false; // crashed: `detail` is a signal's number
};

// Runs `work` on a thread whose stack is deep enough for the deepest tree the parser library
// frees within the memory limit, as the reader reads; false when no such thread could start.
bool RunOnReadingStack(const std::function<void()>& work);

// A request for the reader: a file's table, the page's table `tableIndex` for HTML
// (ImportTableFile), or the clipboard's (ImportClipboardTable).
std::string FileRequest(const std::filesystem::path& name, const CellReading& reading,
                        const TableDocument& base, std::size_t tableIndex = 0);
std::string ClipboardRequest(std::string_view html, std::string_view text,
                             const CellReading& reading, const TableDocument& base);
// The same request in two steps, so that the clipboard's texts, which may be large, can be added
// where the document is not at hand: what the document and the settings give, then the texts.
std::string ClipboardRequestStart(const CellReading& reading, const TableDocument& base);
void AddClipboardTexts(std::string& request, std::string_view html, std::string_view text);

// The program that reads, with the arguments before the mode's own.
struct ReaderProgram {
    std::string program;
    std::vector<std::string> arguments; // the mode's arguments are added after these
};

// One table being read by a reader process: WaitAndFinish reads what it writes until it ends,
// on a thread that may wait; Cancel ends it from wherever the caller decides.
class TableReading {
public:
    // `file` is the open table file for a file request, -1 for the clipboard.
    TableReading(const ReaderProgram& program, const ReaderLimits& limits, std::string_view request,
                 int file);
    ~TableReading();
    TableReading(const TableReading&) = delete;
    TableReading& operator=(const TableReading&) = delete;

    // The reader's output, -1 when it did not start or its output has ended.
    int OutputDescriptor() const { return process_ ? process_->OutputDescriptor() : -1; }
    // Ends the reader: the user cancelled.
    void Cancel();
    // Reaps the reader and judges what it gave.
    ReaderOutcome Finish();

    // Reads until the reader ends or the wait of `limits` is over, then Finish. A readable
    // `cancel` descriptor (when not -1) cancels the reading.
    ReaderOutcome WaitAndFinish(int cancel = -1);

private:
    bool ReadAvailable() { return process_ && process_->ReadAvailable(); }
    // Ends the reader: the wait is over.
    void TimeUp();

    ReaderLimits limits_;
    int startError_ = 0;
    std::unique_ptr<WatchedProcess> process_;
    bool cancelled_ = false;
    bool timeUp_ = false;
};

} // namespace cq
