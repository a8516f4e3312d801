#pragma once

#include "app/MainWindow.h"

#include <filesystem>
#include <memory>
#include <string>

class QApplication;

namespace cq {

// Application title and the font every window uses.
void InitApplication(QApplication& app);

struct StartResult {
    std::unique_ptr<MainWindow> main; // set when the start-up succeeded
    int exitCode = 0;                 // non-zero when a fatal start-up condition ended it
};

// This program's file as the system names it, in bytes: the folder that holds it may have a
// name in any encoding.
std::filesystem::path ExecutableFile();

// Chooses the interface's language, creates the main window and runs its start-up, then the
// dialogs the commands use. The arguments are the command line's, in the system's bytes.
StartResult StartCellquilt(PlatformServices& services, const std::filesystem::path& executable,
                           const std::string& firstArgument,
                           const std::string& secondArgument = {});

// The program (`cellquilt [VERSION] [FILE]`): start-up, the event loop while the main window is
// open, then the exit code. A SIGTERM, SIGHUP or SIGINT closes the program as its window's close
// box does.
int RunCellquilt(QApplication& app, PlatformServices& services,
                 const std::filesystem::path& executable, const std::string& firstArgument,
                 const std::string& secondArgument = {});

} // namespace cq
