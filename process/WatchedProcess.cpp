/*
 * Runs a program with its output on a pipe and gathers that output in memory up to a limit. The
 * owner calls ReadAvailable whenever the pipe is readable until it returns false, then Wait to
 * learn how the program ended. Kill and Wait act only on a process that started and is not yet
 * reaped, since the system may reuse the id afterwards.
 */
#include "process/WatchedProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cq {

WatchedProcess::WatchedProcess(const std::string& program,
                               const std::vector<std::string>& arguments,
                               ChildDescriptors descriptors, std::size_t maxOutput)
    : maxOutput_(maxOutput) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        startError_ = errno;
        return;
    }
    descriptors.output = pipeEnds[1];
    // The write end is closed here straight after the start, even a failed one: while this process
    // held it open, reading would never reach the end of the output.
    const ProgramStart started = StartProgram(program, arguments, descriptors);
    ::close(pipeEnds[1]);
    if (started.pid < 0) {
        ::close(pipeEnds[0]);
        startError_ = started.error;
        return;
    }
    pid_ = started.pid;
    output_ = pipeEnds[0];
    ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
}

WatchedProcess::~WatchedProcess() {
    if (pid_ >= 0 && !reaped_) {
        // Wait blocks until the program ends, so the kill has to come first.
        Kill();
        Wait();
    }
    CloseOutput();
}

bool WatchedProcess::ReadAvailable() {
    if (output_ < 0) {
        return false;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got > 0) {
            // A chunk that would pass the limit is dropped whole: with a limit of 100000 and 65536
            // bytes held, 40000 more are not added, but the 65536 stay.
            if (bytes_.size() + static_cast<std::size_t>(got) > maxOutput_) {
                tooLong_ = true;
                CloseOutput();
                return false;
            }
            bytes_.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // The pipe is empty for now but its write end is still open.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        CloseOutput(); // the end of the output, or an error reading it
        return false;
    }
}

void WatchedProcess::Kill() {
    if (pid_ >= 0 && !reaped_) {
        ::kill(pid_, SIGKILL);
    }
}

ProcessEnd WatchedProcess::Wait() {
    if (pid_ < 0 || reaped_) {
        return end_;
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    end_ = WIFSIGNALED(status) ? ProcessEnd{true, WTERMSIG(status)}
                               : ProcessEnd{false, WEXITSTATUS(status)};
    return end_;
}

void WatchedProcess::CloseOutput() {
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
}

} // namespace cq
