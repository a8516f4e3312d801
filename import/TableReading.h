#pragma once

#include "import/ReaderRequest.h"
#include "import/TableImport.h"
#include "process/WatchedProcess.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window's side of a table read in the table reader's process: starting it with a request,
// waiting for it and judging what it gave.

namespace cq {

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

// The program that reads, with the arguments before the mode's own.
struct ReaderProgram {
    std::string program;
    std::vector<std::string> arguments; // the mode's arguments are added after these
};

// One table being read by a reader process: WaitAndFinish reads what it writes until it ends,
// on a thread that may wait; Cancel ends it from wherever the caller decides. A request for a
// separated file within the limits' separatedInProcessBytes is read at once, in this process.
class TableReading {
public:
    // `file` is the open table file for a file request, -1 for the clipboard.
    TableReading(const ReaderProgram& program, const ReaderLimits& limits, std::string_view request,
                 int file);
    ~TableReading();
    TableReading(const TableReading&) = delete;
    TableReading& operator=(const TableReading&) = delete;

    // The reader's output, -1 when it did not start, its output has ended or the table was
    // read in this process.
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
    int answer_ = -1; // the memory the reader's answer is written into
    std::unique_ptr<WatchedProcess> process_;
    bool cancelled_ = false;
    bool timeUp_ = false;
    std::optional<ImportedTable> readHere_; // a table read in this process
};

} // namespace cq
