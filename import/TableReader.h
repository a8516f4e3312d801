#pragma once

#include "import/ReaderRequest.h"
#include "import/TableReading.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace cq {

// Tables are read from HTML, CSV and TSV in a process of their own, the table reader: the
// executable kTableReaderName beside the program's, which holds the core alone, started as
// `cellquilt-table-reader --cellquilt-table-reader <version> <memory MiB> <CPU seconds>`. Whatever
// the text does to the parser (a crash, a parse that never ends, memory without end) ends that
// process only, and the memory the parse took goes back to the system with it. The reader takes its
// request on standard input and, for a file, the file as descriptor 3, and writes what it read
// (TableTransferBytes) into the memory given as descriptor 4 (kReaderAnswerDescriptor); its
// standard output, on which it writes nothing, tells the window when it has ended.

inline constexpr std::string_view kTableReaderName = "cellquilt-table-reader";

// The reader beside `program`, the program's own executable.
inline std::filesystem::path TableReaderFile(const std::filesystem::path& program) {
    return program.parent_path() / kTableReaderName;
}

// The most a table file may hold; a larger file is refused before it is read.
inline constexpr std::size_t kMaxTableFileBytes = std::size_t{256} << 20;

// True when the program was started as the table reader: exactly the mode's four arguments,
// the first being the mode's own word, which no HTML version text or file name given as the
// first argument is.
bool IsTableReaderCall(int argc, const char* const* argv);

// The table reader's whole run, for IsTableReaderCall's arguments: sets its limits, reads the
// request, reads the table and writes it. Returns the exit code.
int RunTableReader(int argc, const char* const* argv);

// Runs `work` on a thread whose stack is deep enough for the deepest tree the parser library
// frees within the memory limit, as the reader reads; false when no such thread could start.
bool RunOnReadingStack(const std::function<void()>& work);

} // namespace cq
