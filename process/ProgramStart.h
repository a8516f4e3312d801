#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace cq {

struct ProgramStart {
    pid_t pid = -1; // the started process, which the caller reaps; -1 when it did not start
    int error = 0;  // the system's error number when it did not start, else 0
};

// Descriptors of this process that the new process takes as its own standard input (0),
// standard output (1) and descriptors 3 and 4; -1 gives it this process's standard input and
// output, and no descriptor 3 or 4. The one given as 4 must not be 3.
struct ChildDescriptors {
    int input = -1;
    int output = -1;
    int extra = -1;
    int second = -1;
};

// Starts `program` with `arguments` as its own, each passed as it stands: no shell sees them.
// A program named without a slash is looked for along PATH. The new process has this process's
// environment and current folder, a session of its own (so a terminal's hang-up or interrupt
// meant for this program does not reach it), default signal handling and no open descriptors
// beyond standard input, output and error and those of `descriptors`. It is spawned, not forked
// from this process, so the start costs the same however large this process is. Nothing waits for
// it.
ProgramStart StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const ChildDescriptors& descriptors = {});

} // namespace cq
