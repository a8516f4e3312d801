#include "app/Application.h"
#include "import/TableReader.h"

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
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    cq::InitApplication(app);
    return RUN_ALL_TESTS();
}
