#include "app/Application.h"
#include "import/TableReader.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // The window reads tables by its own executable, which in this suite is the suite's.
    if (cq::IsTableReaderCall(argc, argv)) {
        return cq::RunTableReader(argc, argv);
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // What the program keeps between runs goes into a folder of this run, never the user's.
    const cq::testing::TempFolder state;
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Path().string()));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    cq::InitApplication(app);
    return RUN_ALL_TESTS();
}
