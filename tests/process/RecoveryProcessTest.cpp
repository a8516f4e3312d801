#include "process/ProgramStart.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace cq::testing {
namespace {

using namespace std::chrono_literals;

// The recovery copies in the state folder.
std::vector<std::filesystem::path> Copies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("recovery-") && name.ends_with(".html")) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

// Waits up to 20 seconds for `ready`.
bool Within(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// How the program ended: its exit code, or 1000 + the signal that ended it.
int Ending(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

class RecoveryProcess : public ::testing::Test {
protected:
    RecoveryProcess() {
        ::setenv("XDG_STATE_HOME", (folder.Path() / "state").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    ProgramStart Run(const char* mode, const char* out) const {
        return StartProgram(CELLQUILT_SCRIPTED, {mode, (folder.Path() / out).string()});
    }
    std::filesystem::path State() const { return folder.Path() / "state" / "cellquilt"; }

    TempFolder folder;
};

// A table changed, the program killed with SIGKILL a few seconds later: the next start restores
// exactly that table, modified, and its normal end leaves no copy behind.
TEST_F(RecoveryProcess, AKilledRunsTableComesBackAtTheNextStart) {
    const ProgramStart edited = Run("edit", "edited");
    ASSERT_EQ(edited.error, 0);
    ASSERT_TRUE(Within([&] { return !FileBytes(folder.Path() / "edited").empty(); }));
    ASSERT_TRUE(Within([&] { return Copies(State()).size() == 1; }))
        << "the copy is written a short while after the change";
    std::this_thread::sleep_for(1s);
    ::kill(edited.pid, SIGKILL);
    EXPECT_EQ(Ending(edited.pid), 1000 + SIGKILL);
    const std::string table = FileBytes(folder.Path() / "edited");
    EXPECT_NE(table.find("<TD><b>太</b></TD>"), std::string::npos) << table;

    const ProgramStart restored = Run("restore", "restored");
    ASSERT_EQ(restored.error, 0);
    EXPECT_EQ(Ending(restored.pid), 0);
    EXPECT_EQ(FileBytes(folder.Path() / "restored"), table + "modified\n題 - Cellquilt\n");
    EXPECT_TRUE(Copies(State()).empty()) << "restored, then not saved: nothing is kept";
}

// SIGTERM, SIGHUP and SIGINT write the copy before the program ends with exit code 0, even
// when the change came just before them.
TEST_F(RecoveryProcess, SignalsThatEndTheProgramWriteTheCopy) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        std::filesystem::remove_all(State());
        std::filesystem::remove(folder.Path() / "edited");
        const ProgramStart edited = Run("edit", "edited");
        ASSERT_EQ(edited.error, 0);
        ASSERT_TRUE(Within([&] { return !FileBytes(folder.Path() / "edited").empty(); }));
        ::kill(edited.pid, signal);
        EXPECT_EQ(Ending(edited.pid), 0);
        const std::vector<std::filesystem::path> copies = Copies(State());
        ASSERT_EQ(copies.size(), 1u);
        const std::string copy = FileBytes(copies[0]);
        EXPECT_TRUE(copy.ends_with(FileBytes(folder.Path() / "edited"))) << copy;
    }
}

} // namespace
} // namespace cq::testing
