#include "FakeServices.h"
#include "GuiFixture.h"
#include "process/ProgramStart.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cq::testing {
namespace {

// A kill, logging out or Ctrl+C after a preview: the program closes as through its close box,
// deleting the page, and ends with exit code 0.
TEST(Shutdown, SignalsCloseTheProgramAndTheShutdownRuns) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        folder.Write("WEFTPAD.INI", "[Prog]\nBrowser=/usr/bin/browser\n");
        const std::filesystem::path page = folder.Path() / "quiltview.html";
        FakeServices services;
        bool previewed = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* main = qobject_cast<MainWindow*>(window); main && main->isVisible()) {
                    main->findChild<QAction*>(QStringLiteral("openPreview"))->trigger();
                }
            }
            previewed = std::filesystem::exists(page);
            ::raise(signal);
        });
        const int exitCode = RunCellquilt(*qApp, services, folder.Path() / "cellquilt", "HTML4");
        EXPECT_EQ(exitCode, 0);
        EXPECT_TRUE(previewed);
        EXPECT_FALSE(std::filesystem::exists(page));
        EXPECT_EQ(services.starts.size(), 1u);
    }
}

// Whether the process has a handler of its own for `signal`, read from the mask of caught
// signals in /proc/<pid>/status.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
        }
    }
    return false;
}

// Waits up to `seconds` for the process to end; its exit code, or -1 when it did not end by
// itself (it is then killed).
int ExitCodeWithin(pid_t pid, int seconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program itself, copied into a folder whose name is not valid UTF-8 ("表示" in CP932) and
// ended by SIGTERM while a modal window is open: the start dialog, or the message that the tag
// list beside it names too old a version, which only a tag list found in that folder gives.
TEST(Shutdown, TheProgramInAFolderOfAnyNameEndsOnSigterm) {
    struct Case {
        const char* tagList;
        int exitCode;
    };
    const Case cases[] = {{"HTML4.01\n", 0}, {"HTML2.0\n", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tagList);
        TempFolder folder;
        const std::filesystem::path home = folder.Path() / "\x95\x5C\x8E\xA6";
        std::filesystem::create_directory(home);
        std::filesystem::copy_file(CELLQUILT_PROGRAM, home / "cellquilt");
        std::ofstream(home / "TAGLIST.TXT") << c.tagList;
        const ProgramStart started = StartProgram((home / "cellquilt").string(), {});
        ASSERT_EQ(started.error, 0);
        for (int wait = 0; wait < 1000 && !Catches(started.pid, SIGTERM); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(Catches(started.pid, SIGTERM));
        ::kill(started.pid, SIGTERM);
        EXPECT_EQ(ExitCodeWithin(started.pid, 30), c.exitCode);
    }
}

} // namespace
} // namespace cq::testing
