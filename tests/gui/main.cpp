#include "app/Application.h"
#include "import/TableReader.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

int main(int argc, char* argv[]) {
    // A test has the window read tables by this suite's executable, which takes its time by the
    // environment it passes on.
    if (cq::IsTableReaderCall(argc, argv)) {
        if (const char* delay = std::getenv("CELLQUILT_TEST_READER_DELAY_MS")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
        }
        return cq::RunTableReader(argc, argv);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // What the program keeps between runs, and its preferences, go into a folder of this run,
    // never the user's.
    const cq::testing::TempFolder state;
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(state.Path().string()));
    ::testing::InitGoogleTest(&argc, argv);
    // The interface's language does not follow the machine's: Qt reads the system's interface
    // languages once, as Japanese here, and the tests of the English interface choose it by its
    // setting. The C library's own messages (a file's system error) stay as the machine has them.
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "ja_JP");
    QApplication app(argc, argv);
    QLocale::system().uiLanguages();
    qputenv("LANGUAGE", language);
    cq::InitApplication(app);
    return RUN_ALL_TESTS();
}
