#include "import/TableReader.h"

#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "import/TableTransfer.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq {

namespace {

// The parser library frees a tree with one call per level of nesting; the reading runs on a
// stack deep enough for the deepest tree the memory limit allows.
constexpr std::size_t kReadingStack = std::size_t{256} << 20;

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
    const rlimit cpu{cpuSeconds, cpuSeconds + 2};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // The answer's memory is not the reader's address space: a write past its most ends the
    // reader (SIGXFSZ).
    const rlimit answer{kMaxAnswerBytes, kMaxAnswerBytes};
    ::setrlimit(RLIMIT_FSIZE, &answer);
    if constexpr (kReaderMemoryLimited) {
        const rlimit memory{memoryBytes, memoryBytes};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    std::set_new_handler([] { ::_exit(kReaderExitOutOfMemory); });
}

// What one reading needs and gives, for the thread that reads.
struct Reading {
    std::string_view request;
    std::string_view file;
    std::string answer;
    bool understood = false;
};

void Read(Reading& reading) {
    const std::optional<ReaderRequest> request = ReadRequest(reading.request);
    if (!request) {
        return;
    }
    ImportedTable imported;
    if (request->kind == RequestKind::file) {
        imported = ImportTableFile(reading.file, std::filesystem::path(std::string(request->first)),
                                   request->reading, request->base, request->tableIndex);
    } else {
        imported =
            ImportClipboardTable(request->first, request->second, request->reading, request->base);
    }
    reading.answer = TableTransferBytes(imported);
    reading.understood = true;
}

// What `descriptor` holds, nothing when it cannot be read or holds more than `maxBytes`. A file
// (the request's memory is one, and so is a table file) is mapped rather than copied, its pages
// read in as the reading reaches them; the mapping lasts as long as the reader. Anything else is
// read into `read`.
std::optional<std::string_view> Contents(int descriptor, std::size_t maxBytes, std::string& read) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto size = static_cast<std::uint64_t>(status.st_size);
        if (size > maxBytes) {
            return std::nullopt;
        }
        void* const mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped != MAP_FAILED) {
            return std::string_view(static_cast<const char*>(mapped), size);
        }
    }
    FileContents contents = ReadToEnd(descriptor, 0, maxBytes);
    if (contents.failure != ReadFailure::none) {
        return std::nullopt;
    }
    read = std::move(contents.bytes);
    return read;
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
    if (!IsTableReaderCall(argc, argv) || argv[2] != kReaderProtocolVersion) {
        return kReaderExitBadRequest;
    }
    const std::optional<unsigned long> memoryMiB = Count(argv[3]);
    const std::optional<unsigned long> cpuSeconds = Count(argv[4]);
    if (!memoryMiB || !cpuSeconds) {
        return kReaderExitBadRequest;
    }
    SetLimits(std::size_t{*memoryMiB} << 20, *cpuSeconds);

    Reading reading;
    std::string requestRead;
    const std::optional<std::string_view> request =
        Contents(STDIN_FILENO, 2 * kMaxTableFileBytes + (1 << 20), requestRead);
    const std::optional<RequestKind> kind = request ? KindOfRequest(*request) : std::nullopt;
    if (!kind) {
        return kReaderExitBadRequest;
    }
    reading.request = *request;
    std::string fileRead;
    if (*kind == RequestKind::file) {
        const std::optional<std::string_view> file =
            Contents(kReaderFileDescriptor, kMaxTableFileBytes, fileRead);
        if (!file) {
            return kReaderExitBadRequest;
        }
        reading.file = *file;
    }
    // The reading thread writes the answer and ends the process at once, without waking this
    // thread first: what the reading took goes back to the system with the process.
    if (!RunOnReadingStack([&] {
            Read(reading);
            if (reading.understood) {
                ::_exit(WriteAll(kReaderAnswerDescriptor, reading.answer) ? 0
                                                                          : kReaderExitBadRequest);
            }
        })) {
        return kReaderExitOutOfMemory;
    }
    return kReaderExitBadRequest;
}

} // namespace cq
