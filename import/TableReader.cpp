/*
 * Reads tables in a separate process and holds both ends of that exchange. The calling side packs
 * the settings and a file name or the clipboard's texts into a request, and TableReading starts
 * the reader with it, collects its output and turns the way it ended into a ReaderOutcome. The
 * reader side, RunTableReader, limits itself first, then takes in the request, parses on a thread
 * with a deep stack and writes the answer. The two sides share the request's byte layout, the
 * argument order and the exit codes, so a change to one of these must be made on both.
 */
#include "import/TableReader.h"

#include "files/FileRead.h"
#include "import/TableTransfer.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace cq {

namespace {

constexpr std::string_view kRequestMagic = "CQRQ";
// Travels as an argument, not in the request, so a reader of another version refuses before it
// reads any input.
constexpr std::string_view kProtocolVersion = "2";
constexpr int kFileDescriptor = 3;
// Exit codes of the reader beside 0 (the table written): out of memory, a request it does not
// understand.
constexpr int kExitOutOfMemory = 3;
// Also the exit code when the file cannot be read or the answer cannot be written; Finish reports
// it as crashed with this number as the detail.
constexpr int kExitBadRequest = 4;
// The parser library frees a tree with one call per level of nesting; the reading runs on a
// stack deep enough for the deepest tree the memory limit allows.
constexpr std::size_t kReadingStack = std::size_t{256} << 20;
// Larger than the transfer form of the largest table with texts of any sensible length.
constexpr std::size_t kMaxAnswerBytes = std::size_t{512} << 20;

enum class RequestKind : std::uint8_t { file, clipboard };

// Read takes these fields back in exactly this order, so a field added or moved here must be added
// or moved there.
void WriteBase(TransferWriter& out, const CellReading& reading, const TableDocument& base) {
    out.Byte(reading.lowerCaseTags ? 1 : 0);
    out.Byte(reading.withoutProducerNoise ? 1 : 0);
    out.Byte(reading.asPlainText ? 1 : 0);
    out.Text(base.coveredCellText);
    out.Byte(base.oneLineRows ? 1 : 0);
    out.Number(static_cast<std::uint32_t>(base.border));
    out.Text(base.width);
    out.Byte(base.frame);
    out.Byte(base.rules);
}

std::string RequestStart(RequestKind kind) {
    std::string request(kRequestMagic);
    request.push_back(static_cast<char>(kind));
    return request;
}

// The whole text must be a positive decimal number: "20" gives 20, while "", "0", "-1", "20s" and
// a value too large for the type give nothing.
std::optional<unsigned long> Count(const char* text) {
    unsigned long n = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, error] = std::from_chars(text, end, n);
    if (error != std::errc() || ptr != end || n == 0) {
        return std::nullopt;
    }
    return n;
}

void SetLimits(std::size_t memoryBytes, rlim_t cpuSeconds) {
    // The reader ends with the window's process.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // At the soft limit the kernel sends SIGXCPU, which Finish reports as timeLimit; the hard
    // limit two seconds later kills a process that is still running. With 20 seconds the pair is
    // 20 and 22.
    const rlimit cpu{cpuSeconds, cpuSeconds + 2};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if constexpr (kReaderMemoryLimited) {
        const rlimit memory{memoryBytes, memoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    // A failed operator new ends the process here with the code that Finish reports as
    // memoryLimit, without unwinding through the parser's frames.
    std::set_new_handler([] { ::_exit(kExitOutOfMemory); });
}

// One write may take only part of the bytes, so the loop goes on with the rest. A write of 0 bytes
// counts as failure, as repeating it could go on without end; errno may then be unset.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// What one reading needs and gives, for the thread that reads.
struct Reading {
    // A view into the bytes RunTableReader holds, which stay alive because it waits for the
    // reading thread.
    std::string_view request;
    std::string file;
    std::string answer;
    bool understood = false;
};

// Takes the request apart after the magic and the kind byte, reads the table and packs the answer.
// Every early return leaves `understood` false, which RunTableReader turns into kExitBadRequest.
void Read(Reading& reading) {
    TransferReader in(reading.request.substr(kRequestMagic.size() + 1));
    const auto kind = static_cast<RequestKind>(reading.request[kRequestMagic.size()]);
    const std::optional<std::uint8_t> lowerCaseTags = in.Byte(1);
    const std::optional<std::uint8_t> withoutNoise = in.Byte(1);
    const std::optional<std::uint8_t> asPlainText = in.Byte(1);
    TableDocument base;
    const std::optional<std::string_view> covered = in.Text();
    const std::optional<std::uint8_t> oneLine = in.Byte(1);
    const std::optional<std::uint64_t> border = in.Number(0x7FFFFFFF);
    const std::optional<std::string_view> width = in.Text();
    const std::optional<std::uint8_t> frame = in.Byte(0xFF);
    const std::optional<std::uint8_t> rules = in.Byte(0xFF);
    const std::optional<std::string_view> first = in.Text();
    // The field a kind does not carry gets a present default, so that the one check below serves
    // both kinds.
    const std::optional<std::string_view> second =
        kind == RequestKind::clipboard ? in.Text() : std::optional<std::string_view>("");
    const std::optional<std::uint64_t> tableIndex =
        kind == RequestKind::file ? in.Number(~std::uint64_t{0}) : std::optional<std::uint64_t>(0);
    // The values read before these two are dereferenced below without a check of their own, so
    // this relies on AtEnd being false once a read has failed.
    if (!in.AtEnd() || !second || !tableIndex) {
        return;
    }
    base.coveredCellText = *covered;
    base.oneLineRows = *oneLine != 0;
    base.border = static_cast<std::int32_t>(*border);
    base.width = *width;
    base.frame = *frame;
    base.rules = *rules;
    const CellReading cells{.withoutProducerNoise = *withoutNoise != 0,
                            .asPlainText = *asPlainText != 0,
                            .lowerCaseTags = *lowerCaseTags != 0};
    ImportedTable imported;
    if (kind == RequestKind::file) {
        imported = ImportTableFile(reading.file, std::filesystem::path(std::string(*first)), cells,
                                   base, static_cast<std::size_t>(*tableIndex));
    } else if (kind == RequestKind::clipboard) {
        imported = ImportClipboardTable(*first, *second, cells, base);
    } else {
        return;
    }
    reading.answer = TableTransferBytes(imported);
    reading.understood = true;
}

void* RunWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

} // namespace

bool RunOnReadingStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kReadingStack);
    pthread_t thread;
    // The thread is joined before the return, so `work` may refer to the caller's locals. Its
    // stack counts towards RLIMIT_AS: a memory limit too small for 256 MiB of stack makes the
    // start fail.
    const bool started = pthread_create(&thread, &attributes, RunWork,
                                        const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
        return false;
    }
    pthread_join(thread, nullptr);
    return true;
}

bool IsTableReaderCall(int argc, const char* const* argv) {
    return argc == 5 && argv[1] == kTableReaderMode;
}

int RunTableReader(int argc, const char* const* argv) {
    if (!IsTableReaderCall(argc, argv) || argv[2] != kProtocolVersion) {
        return kExitBadRequest;
    }
    const std::optional<unsigned long> memoryMiB = Count(argv[3]);
    const std::optional<unsigned long> cpuSeconds = Count(argv[4]);
    if (!memoryMiB || !cpuSeconds) {
        return kExitBadRequest;
    }
    // Set before any input is read, so that the limits cover taking in the request and the file
    // too.
    SetLimits(std::size_t{*memoryMiB} << 20, *cpuSeconds);

    Reading reading;
    // Room for two clipboard texts of 256 MiB each and 1 MiB for the other fields, 513 MiB in all.
    const FileContents request = ReadToEnd(STDIN_FILENO, 0, 2 * kMaxTableFileBytes + (1 << 20));
    if (request.failure != ReadFailure::none || !request.bytes.starts_with(kRequestMagic) ||
        request.bytes.size() <= kRequestMagic.size()) {
        return kExitBadRequest;
    }
    reading.request = request.bytes;
    if (static_cast<RequestKind>(request.bytes[kRequestMagic.size()]) == RequestKind::file) {
        FileContents file = ReadToEnd(kFileDescriptor, 0, kMaxTableFileBytes);
        if (file.failure != ReadFailure::none) {
            return kExitBadRequest;
        }
        reading.file = std::move(file.bytes);
    }
    if (!RunOnReadingStack([&] { Read(reading); })) {
        return kExitOutOfMemory;
    }
    if (!reading.understood) {
        return kExitBadRequest;
    }
    // Ends at once: what the reading took goes back to the system with the process.
    ::_exit(WriteAll(STDOUT_FILENO, reading.answer) ? 0 : kExitBadRequest);
}

// Carries the file's name and table index but not its bytes, which the reader takes from
// descriptor 3.
std::string FileRequest(const std::filesystem::path& name, const CellReading& reading,
                        const TableDocument& base, std::size_t tableIndex) {
    std::string request = RequestStart(RequestKind::file);
    TransferWriter out(request);
    WriteBase(out, reading, base);
    out.Text(name.string());
    out.Number(tableIndex);
    return request;
}

std::string ClipboardRequest(std::string_view html, std::string_view text,
                             const CellReading& reading, const TableDocument& base) {
    std::string request = ClipboardRequestStart(reading, base);
    AddClipboardTexts(request, html, text);
    return request;
}

std::string ClipboardRequestStart(const CellReading& reading, const TableDocument& base) {
    std::string request = RequestStart(RequestKind::clipboard);
    TransferWriter out(request);
    WriteBase(out, reading, base);
    return request;
}

// To be called once on what ClipboardRequestStart gave, the HTML first: Read tells the two texts
// apart by their order alone.
void AddClipboardTexts(std::string& request, std::string_view html, std::string_view text) {
    TransferWriter out(request);
    out.Text(html);
    out.Text(text);
}

TableReading::TableReading(const ReaderProgram& program, const ReaderLimits& limits,
                           std::string_view request, int file)
    : limits_(limits) {
    // The request lies in memory of its own, read by the reader as its standard input.
    const int input = ::memfd_create("cellquilt-request", MFD_CLOEXEC);
    if (input < 0) {
        startError_ = errno;
        return;
    }
    // The reader shares this descriptor's offset, so without the seek back it would start at the
    // end and find an empty request.
    if (!WriteAll(input, request) || ::lseek(input, 0, SEEK_SET) != 0) {
        // startError_ must not stay 0 here, because Finish takes 0 to mean that process_ exists.
        startError_ = errno != 0 ? errno : EIO;
        ::close(input);
        return;
    }
    std::vector<std::string> arguments = program.arguments;
    // The memory limit is rounded down to whole MiB, 2 GiB giving "2048". Both numbers are at
    // least 1, since Count refuses 0.
    arguments.insert(arguments.end(),
                     {std::string(kTableReaderMode), std::string(kProtocolVersion),
                      std::to_string(std::max<std::size_t>(limits.memoryBytes >> 20, 1)),
                      std::to_string(std::max(limits.cpuSeconds, 1))});
    process_ =
        std::make_unique<WatchedProcess>(program.program, arguments, input, file, kMaxAnswerBytes);
    ::close(input);
    startError_ = process_->StartError();
}

TableReading::~TableReading() = default;

// Only marks and kills; Finish must still follow to reap the process.
void TableReading::Cancel() {
    cancelled_ = true;
    if (process_) {
        process_->Kill();
    }
}

void TableReading::TimeUp() {
    timeUp_ = true;
    if (process_) {
        process_->Kill();
    }
}

ReaderOutcome TableReading::Finish() {
    if (startError_ != 0) {
        return {{}, ReaderFailure::notStarted, startError_};
    }
    if (!cancelled_ && !timeUp_ && process_->OutputTooLong()) {
        process_->Kill();
    }
    const ProcessEnd end = process_->Wait();
    // The two flags are judged before the exit state, because a reader ended by Kill would
    // otherwise look like a crash.
    if (cancelled_) {
        return {{}, ReaderFailure::cancelled, 0};
    }
    if (timeUp_) {
        return {{}, ReaderFailure::waitLimit, 0};
    }
    if (end.signalled && end.code == SIGXCPU) {
        return {{}, ReaderFailure::timeLimit, 0};
    }
    if (!end.signalled && end.code == kExitOutOfMemory) {
        return {{}, ReaderFailure::memoryLimit, 0};
    }
    if (end.signalled || end.code != 0) {
        return {{}, ReaderFailure::crashed, end.code, end.signalled};
    }
    std::optional<ImportedTable> imported;
    if (!process_->OutputTooLong()) {
        imported = TableFromTransfer(process_->Output());
    }
    if (!imported) {
        return {{}, ReaderFailure::badAnswer, 0};
    }
    return {std::move(*imported), ReaderFailure::none, 0};
}

ReaderOutcome TableReading::WaitAndFinish(int cancel) {
    // One fixed deadline for the whole reading, so output that trickles in does not extend the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + limits_.wait;
    while (OutputDescriptor() >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            TimeUp();
            break;
        }
        pollfd watched[2] = {{OutputDescriptor(), POLLIN, 0}, {cancel, POLLIN, 0}};
        ::poll(watched, cancel >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // Any event counts, a hang-up or error on the descriptor included. Without a cancel
        // descriptor poll is given one entry and this one stays 0.
        if (watched[1].revents != 0) {
            Cancel();
            break;
        }
        ReadAvailable();
    }
    return Finish();
}

} // namespace cq
