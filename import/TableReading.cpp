#include "import/TableReading.h"

#include "files/FileReplace.h"
#include "import/TableTransfer.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

namespace cq {

namespace {

// Larger than the transfer form of the largest table with texts of any sensible length.
constexpr std::size_t kMaxAnswerBytes = std::size_t{512} << 20;

} // namespace

TableReading::TableReading(const ReaderProgram& program, const ReaderLimits& limits,
                           std::string_view request, int file)
    : limits_(limits) {
    // The request lies in memory of its own, read by the reader as its standard input.
    const int input = ::memfd_create("cellquilt-request", MFD_CLOEXEC);
    if (input < 0) {
        startError_ = errno;
        return;
    }
    if (!WriteAll(input, request) || ::lseek(input, 0, SEEK_SET) != 0) {
        startError_ = errno != 0 ? errno : EIO;
        ::close(input);
        return;
    }
    std::vector<std::string> arguments = program.arguments;
    arguments.insert(arguments.end(),
                     {std::string(kTableReaderMode), std::string(kReaderProtocolVersion),
                      std::to_string(std::max<std::size_t>(limits.memoryBytes >> 20, 1)),
                      std::to_string(std::max(limits.cpuSeconds, 1))});
    process_ =
        std::make_unique<WatchedProcess>(program.program, arguments, input, file, kMaxAnswerBytes);
    ::close(input);
    startError_ = process_->StartError();
}

TableReading::~TableReading() = default;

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
    if (cancelled_) {
        return {{}, ReaderFailure::cancelled, 0};
    }
    if (timeUp_) {
        return {{}, ReaderFailure::waitLimit, 0};
    }
    if (end.signalled && end.code == SIGXCPU) {
        return {{}, ReaderFailure::timeLimit, 0};
    }
    if (!end.signalled && end.code == kReaderExitOutOfMemory) {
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
        if (watched[1].revents != 0) {
            Cancel();
            break;
        }
        ReadAvailable();
    }
    return Finish();
}

} // namespace cq
