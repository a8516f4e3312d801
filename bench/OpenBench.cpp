#include "LargestTable.h"
#include "files/FileRead.h"
#include "html/TableHtml.h"
#include "import/TableReader.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

extern char** environ;

namespace cq {
namespace {

// The files an open reads, written once into a folder of their own.
class OpenFiles {
public:
    OpenFiles() {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("cellquilt-bench-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
        const TableDocument largest = LargestFilledTable(true);
        Write("largest.html", BuildTableMarkup(largest, LowerCaseOutput()));
        Write("100x100.html", BuildTableMarkup(FilledTable(100, 100, true), LowerCaseOutput()));
        Write("one-cell.html", BuildTableMarkup(FilledTable(1, 1, true), LowerCaseOutput()));
        std::string csv;
        for (int r = 1; r < largest.grid.RowCount(); ++r) {
            for (int c = 1; c < largest.grid.ColCount(); ++c) {
                csv += largest.grid.Text(c, r);
                csv += c + 1 < largest.grid.ColCount() ? "," : "\r\n";
            }
        }
        Write("largest.csv", csv);
    }
    ~OpenFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    std::filesystem::path Path(const char* name) const { return folder_ / name; }

private:
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;
};

const OpenFiles& Files() {
    static const OpenFiles files;
    return files;
}

// What the window asks of the reader for 開く: the file's table, read apart, and the page's
// bytes read again from the same descriptor when the table can go back into them.
ImportedTable OpenThroughReader(const std::filesystem::path& path,
                                const ReaderLimits& limits = {}) {
    const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
    ReaderOutcome outcome;
    {
        TableReading reading({CELLQUILT_TABLE_READER, {}}, limits,
                             FileRequest(path,
                                         {.withoutProducerNoise = true, .lowerCaseTags = true},
                                         TableDocument()),
                             file.descriptor);
        outcome = reading.WaitAndFinish();
    }
    if (outcome.imported.place) {
        ::lseek(file.descriptor, 0, SEEK_SET);
        benchmark::DoNotOptimize(ReadToEnd(file.descriptor, file.size, kMaxTableFileBytes));
    }
    ::close(file.descriptor);
    return std::move(outcome.imported);
}

// The wall seconds of the parser alone on `path` as a whole process, from its start until it
// is reaped.
double ParserAloneSeconds(const std::filesystem::path& path) {
    const std::string program = PARSER_ALONE;
    const std::string file = path.string();
    char* const arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(file.c_str()),
                               nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        return 0;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An open of a page through the table reader, from the request until the window holds the
// decoded table and the page's bytes; after each, outside its time, the parser alone on the
// same file ("x_parser_alone": the open's time over the parser's, and the milliseconds the open
// adds to it).
void BM_OpenPageThroughReader(benchmark::State& state, const char* name) {
    const std::filesystem::path path = Files().Path(name);
    double parserSeconds = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ImportedTable imported = OpenThroughReader(path);
        openSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!imported.table) {
            state.SkipWithError("the reader read no table");
            return;
        }
        state.PauseTiming();
        parserSeconds += ParserAloneSeconds(path);
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["parser_alone_seconds"] = parserSeconds / iterations;
    state.counters["over_parser_ms"] = 1000 * (openSeconds - parserSeconds) / iterations;
}
BENCHMARK_CAPTURE(BM_OpenPageThroughReader, largest, "largest.html")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenPageThroughReader, 100x100, "100x100.html")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenPageThroughReader, one_cell, "one-cell.html")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// An open of the largest table's CSV as the window opens it (in its own process, the file
// being small), and the same through the table reader; after each, outside its time, the same
// import in this process ("x_in_process"). The open's table is freed before that import, so
// that both start from the same heap: with it still held, the same code in both came out at up
// to 1.3 x.
void BM_OpenCsv(benchmark::State& state, bool throughReader) {
    const std::filesystem::path path = Files().Path("largest.csv");
    ReaderLimits limits;
    if (throughReader) {
        limits.separatedInProcessBytes = 0;
    }
    double inProcessSeconds = 0;
    for (auto _ : state) {
        if (!OpenThroughReader(path, limits).table) {
            state.SkipWithError("the reader read no table");
            return;
        }
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
            const FileContents bytes = ReadToEnd(file.descriptor, file.size, kMaxTableFileBytes);
            ::close(file.descriptor);
            benchmark::DoNotOptimize(
                ImportTableFile(bytes.bytes, path, {.lowerCaseTags = true}, TableDocument()));
        }
        inProcessSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["in_process_seconds"] =
        inProcessSeconds / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_OpenCsv, as_the_window, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OpenCsv, through_reader, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace cq
