#pragma once

#include "process/ProgramStart.h"

#include <cstddef>
#include <string>
#include <vector>

namespace cq {

// How a process ended: with an exit code, or by a signal.
struct ProcessEnd {
    bool signalled = false;
    int code = 0; // the exit code, or the signal's number
};

// A program started with its standard output on a pipe that this process reads without
// blocking, which can be ended at any time. The process is ended and reaped with the object
// at the latest, so none is left behind.
class WatchedProcess {
public:
    // Starts `program` (see StartProgram) with `descriptors` but its standard output, which
    // goes to the pipe. Its output beyond `maxOutput` bytes is not kept.
    WatchedProcess(const std::string& program, const std::vector<std::string>& arguments,
                   ChildDescriptors descriptors, std::size_t maxOutput);
    ~WatchedProcess();
    WatchedProcess(const WatchedProcess&) = delete;
    WatchedProcess& operator=(const WatchedProcess&) = delete;

    // 0 when the program started, otherwise the system's error number.
    int StartError() const { return startError_; }
    // The read end of the output pipe, to be watched for input; -1 once the output has ended.
    int OutputDescriptor() const { return output_; }

    // Reads what the program has written so far. False once its output has ended (it closed
    // its standard output or ended), or when it wrote more than was allowed.
    bool ReadAvailable();
    const std::string& Output() const { return bytes_; }
    bool OutputTooLong() const { return tooLong_; }

    // Ends the program at once (SIGKILL); it is reaped by Wait.
    void Kill();
    // Waits for the program to end and reaps it; the second call gives what the first did.
    ProcessEnd Wait();

private:
    void CloseOutput();

    pid_t pid_ = -1;
    int startError_ = 0;
    int output_ = -1;
    std::size_t maxOutput_;
    std::string bytes_;
    bool tooLong_ = false;
    bool reaped_ = false;
    ProcessEnd end_;
};

} // namespace cq
