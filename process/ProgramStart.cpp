/*
 * Turns a program name, its arguments and a set of descriptors into one posix_spawnp call. The
 * descriptor moves are recorded as file actions, which the child carries out in the order they
 * were added, and the session and signal settings as attributes.
 */
#include "process/ProgramStart.h"

#include <csignal>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace cq {

namespace {

constexpr int kExtraDescriptor = 3;
constexpr int kSecondDescriptor = 4;

} // namespace

ProgramStart StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const ChildDescriptors& descriptors) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer, the second of the two
    // extra places reserved above.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    if (descriptors.input >= 0) {
        posix_spawn_file_actions_adddup2(&files, descriptors.input, STDIN_FILENO);
    }
    if (descriptors.output >= 0) {
        posix_spawn_file_actions_adddup2(&files, descriptors.output, STDOUT_FILENO);
    }
    if (descriptors.extra >= 0) {
        posix_spawn_file_actions_adddup2(&files, descriptors.extra, kExtraDescriptor);
    }
    if (descriptors.second >= 0) {
        posix_spawn_file_actions_adddup2(&files, descriptors.second, kSecondDescriptor);
    }
    // With `extra` alone this is 3, so closing starts at 4. The closing is added after the
    // duplications because they still need their source descriptors open.
    const int lastKept = descriptors.second >= 0  ? kSecondDescriptor
                         : descriptors.extra >= 0 ? kExtraDescriptor
                                                  : STDERR_FILENO;
    posix_spawn_file_actions_addclosefrom_np(&files, lastKept + 1);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals would otherwise carry over into the new program.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    ProgramStart started;
    const int error =
        ::posix_spawnp(&started.pid, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns its error rather than setting errno, and a failed call leaves the pid
    // unspecified, so both fields are set here.
    if (error != 0) {
        started = {-1, error};
    }
    return started;
}

} // namespace cq
