#include "process/ProgramStart.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <sstream>

namespace cq {
namespace {

using testing::TempFolder;

// The exit code of a started program, -1 when it did not end normally.
int ExitCode(const ProgramStart& started) {
    int status = 0;
    if (started.pid < 0 || ::waitpid(started.pid, &status, 0) != started.pid ||
        !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(ProgramStart, ArgumentsReachTheProgramAsTheyStand) {
    TempFolder folder;
    const std::string base = folder.Path().string() + "/";
    // Blanks, shell syntax and bytes that are not UTF-8 ("表" in CP932 is 95 5C).
    const std::vector<std::string> names = {base + "a b", base + "$(id); `id` | & y",
                                            base + "\x95\x5C'\"*"};
    const ProgramStart started = StartProgram("touch", names); // found along PATH
    ASSERT_EQ(started.error, 0);
    EXPECT_EQ(ExitCode(started), 0);
    for (const std::string& name : names) {
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
    }
}

TEST(ProgramStart, FailuresGiveTheSystemsReason) {
    TempFolder folder;
    folder.Write("plain", "");
    // Executable, but neither a binary nor a script with an interpreter line: a shell would run it.
    const auto text = folder.Write("commands", "touch " + (folder.Path() / "ran").string() + "\n");
    std::filesystem::permissions(text, std::filesystem::perms::owner_all);
    struct Case {
        std::string program;
        int error;
    };
    const Case cases[] = {
        {(folder.Path() / "missing").string(), ENOENT},
        {"cellquilt-test-no-such-program", ENOENT},
        {folder.Path().string(), EACCES},
        {(folder.Path() / "plain").string(), EACCES},
        {text.string(), ENOEXEC},
    };
    for (const Case& c : cases) {
        const ProgramStart started = StartProgram(c.program, {});
        EXPECT_EQ(started.error, c.error) << c.program;
        EXPECT_EQ(started.pid, -1) << c.program;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ran"));
}

// The session a process is in, from the fields of /proc/<pid>/stat after the command name.
pid_t SessionOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string state;
    pid_t parent = 0;
    pid_t group = 0;
    pid_t session = 0;
    fields >> state >> parent >> group >> session;
    return session;
}

TEST(ProgramStart, TheProgramGetsNoOtherDescriptorsAndASessionOfItsOwn) {
    TempFolder folder;
    const int fd = ::open(folder.Write("open", "").c_str(), O_RDONLY); // inherited by a fork
    ASSERT_GE(fd, 0);
    const auto isOpen = [](int descriptor) {
        return ExitCode(
            StartProgram("test", {"-e", "/proc/self/fd/" + std::to_string(descriptor)}));
    };
    EXPECT_EQ(isOpen(fd), 1);
    EXPECT_EQ(isOpen(STDERR_FILENO), 0);
    ::close(fd);

    const ProgramStart sleeper = StartProgram("sleep", {"10"});
    ASSERT_EQ(sleeper.error, 0);
    EXPECT_EQ(SessionOf(sleeper.pid), sleeper.pid);
    EXPECT_NE(SessionOf(::getpid()), sleeper.pid);
    ::kill(sleeper.pid, SIGKILL);
    ExitCode(sleeper);
}

} // namespace
} // namespace cq
