/*
 * Turns one import request into a table or a reason for failure, either in this process or through
 * a separate reader process. The constructor decides: a small separated file is read at once, and
 * otherwise the request goes to the reader in one memory file while a second receives its answer.
 * The caller then either drives the wait itself or uses WaitAndFinish, which watches the reader's
 * output, a deadline and a cancel descriptor. Both ways end in Finish, which turns the recorded
 * flags and the process's end into an outcome and decodes the answer only after exit code 0.
 */
#include "import/TableReading.h"

#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "import/TableTransfer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq {

namespace {

// The answer the reader wrote into `answer`, decoded where it lies. The memory is sealed first,
// so that nothing changes it while it is read.
std::optional<ImportedTable> DecodeAnswer(int answer) {
    constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
    struct stat status {};
    // Sealing comes before fstat, so the size checked here is still the size when the bytes are
    // mapped and decoded. An empty answer is refused too, as a mapping of length 0 fails.
    if (::fcntl(answer, F_ADD_SEALS, kSeals) != 0 || ::fstat(answer, &status) != 0 ||
        status.st_size <= 0 || static_cast<std::uint64_t>(status.st_size) > kMaxAnswerBytes) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* const bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, answer, 0);
    if (bytes == MAP_FAILED) {
        return std::nullopt;
    }
    std::optional<ImportedTable> imported =
        TableFromTransfer(std::string_view(static_cast<const char*>(bytes), size));
    ::munmap(bytes, size);
    return imported;
}

// The table of a request for a separated file that is read in this process, else nothing.
std::optional<ImportedTable> ReadHere(std::string_view request, int file, std::size_t mostBytes) {
    struct stat status {};
    // Without a regular file no size can be held against the limit, so such a request is left to
    // the reader process.
    if (file < 0 || ::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > mostBytes) {
        return std::nullopt;
    }
    const std::optional<ReaderRequest> asked = ReadRequest(request);
    if (!asked || asked->kind != RequestKind::file) {
        return std::nullopt;
    }
    const std::filesystem::path name(std::string(asked->first));
    // HTML stops here: its parsing must not run in this process, whatever the file's size.
    if (!SeparatorOfFile(name)) {
        return std::nullopt;
    }
    const FileContents bytes = ReadToEnd(file, static_cast<std::size_t>(status.st_size), mostBytes);
    if (bytes.failure != ReadFailure::none) {
        return std::nullopt;
    }
    return ImportTableFile(bytes.bytes, name, asked->reading, asked->base, asked->tableIndex);
}

} // namespace

TableReading::TableReading(const ReaderProgram& program, const ReaderLimits& limits,
                           std::string_view request, int file)
    : limits_(limits) {
    if ((readHere_ = ReadHere(request, file, limits.separatedInProcessBytes))) {
        return;
    }
    // The request lies in memory of its own, read by the reader as its standard input.
    const int input = ::memfd_create("cellquilt-request", MFD_CLOEXEC);
    if (input < 0) {
        startError_ = errno;
        return;
    }
    // The reader's standard input shares this offset; without the rewind, a plain read there would
    // start at the end and find nothing.
    if (!WriteAll(input, request) || ::lseek(input, 0, SEEK_SET) != 0) {
        startError_ = errno != 0 ? errno : EIO;
        ::close(input);
        return;
    }
    // The answer's memory is given above the descriptors the reader's own replace.
    int answer = ::memfd_create("cellquilt-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    // For example, with kReaderAnswerDescriptor at 4, an answer opened as 3 is duplicated to 5 or
    // higher. The errno of the duplication is kept across close for the check below.
    if (answer >= 0 && answer <= kReaderAnswerDescriptor) {
        const int above = ::fcntl(answer, F_DUPFD_CLOEXEC, kReaderAnswerDescriptor + 1);
        const int error = errno;
        ::close(answer);
        answer = above;
        errno = error;
    }
    if (answer < 0) {
        startError_ = errno;
        ::close(input);
        return;
    }
    answer_ = answer;
    std::vector<std::string> arguments = program.arguments;
    // The order is the one RunTableReader parses. It refuses a zero, so each limit is at least 1:
    // 512 KiB shifts down to 0 MiB and is sent as 1.
    arguments.insert(arguments.end(),
                     {std::string(kTableReaderMode), std::string(kReaderProtocolVersion),
                      std::to_string(std::max<std::size_t>(limits.memoryBytes >> 20, 1)),
                      std::to_string(std::max(limits.cpuSeconds, 1))});
    // The reader writes nothing on its output; the pipe ends when the reader does.
    process_ = std::make_unique<WatchedProcess>(
        program.program, arguments,
        ChildDescriptors{.input = input, .extra = file, .second = answer_}, 0);
    ::close(input);
    startError_ = process_->StartError();
}

TableReading::~TableReading() {
    process_.reset();
    if (answer_ >= 0) {
        ::close(answer_);
    }
}

void TableReading::Cancel() {
    // Set before the kill, so that Finish reports a cancellation and not a crash; for a table read
    // in this process the flag is all there is.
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
    // The table is moved out, so Finish gives it only once.
    if (readHere_) {
        return cancelled_ ? ReaderOutcome{{}, ReaderFailure::cancelled, 0}
                          : ReaderOutcome{std::move(*readHere_), ReaderFailure::none, 0};
    }
    if (startError_ != 0) {
        return {{}, ReaderFailure::notStarted, startError_};
    }
    // Bytes on the output are no answer of the reader's.
    const bool wrote = process_->OutputTooLong();
    // A reader that wrote may still be running, and Wait should not have to sit out its work.
    if (!cancelled_ && !timeUp_ && wrote) {
        process_->Kill();
    }
    const ProcessEnd end = process_->Wait();
    // The flags are tested before the end itself, since a reader killed by Cancel or TimeUp also
    // ends by a signal and would pass for crashed.
    if (cancelled_) {
        return {{}, ReaderFailure::cancelled, 0};
    }
    if (timeUp_) {
        return {{}, ReaderFailure::waitLimit, 0};
    }
    if (wrote) {
        return {{}, ReaderFailure::badAnswer, 0};
    }
    // The soft CPU limit set by the reader raises this signal.
    if (end.signalled && end.code == SIGXCPU) {
        return {{}, ReaderFailure::timeLimit, 0};
    }
    if (!end.signalled && end.code == kReaderExitOutOfMemory) {
        return {{}, ReaderFailure::memoryLimit, 0};
    }
    // Refused requests land here as well; the last field tells whether the code is a signal number
    // or an exit code.
    if (end.signalled || end.code != 0) {
        return {{}, ReaderFailure::crashed, end.code, end.signalled};
    }
    std::optional<ImportedTable> imported = DecodeAnswer(answer_);
    if (!imported) {
        return {{}, ReaderFailure::badAnswer, 0};
    }
    return {std::move(*imported), ReaderFailure::none, 0};
}

ReaderOutcome TableReading::WaitAndFinish(int cancel) {
    const auto deadline = std::chrono::steady_clock::now() + limits_.wait;
    while (OutputDescriptor() >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Also keeps a negative timeout from poll, which would wait without end.
        if (left.count() <= 0) {
            TimeUp();
            break;
        }
        pollfd watched[2] = {{OutputDescriptor(), POLLIN, 0}, {cancel, POLLIN, 0}};
        ::poll(watched, cancel >= 0 ? 2 : 1, static_cast<int>(left.count()));
        // Stays 0 when no cancel descriptor was given, as poll then sees only the first entry. Any
        // event counts, a hang-up included.
        if (watched[1].revents != 0) {
            Cancel();
            break;
        }
        ReadAvailable();
    }
    return Finish();
}

} // namespace cq
