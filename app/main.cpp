/*
 * Runs the table reader if the arguments call for it, otherwise the Qt application, passing on up
 * to two arguments, with an empty string for each one absent.
 */
#include "app/Application.h"
#include "app/PlatformServices.h"
#include "import/TableReader.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The table reader runs without Qt, before anything of the window exists.
    if (cq::IsTableReaderCall(argc, argv)) {
        return cq::RunTableReader(argc, argv);
    }
    QApplication app(argc, argv);
    cq::QtPlatformServices services;
    // Read after app is built, which takes out Qt's own options.
    const QStringList arguments = QApplication::arguments();
    return cq::RunCellquilt(app, services, cq::ExecutableFile(),
                            arguments.size() > 1 ? arguments.at(1) : QString(),
                            arguments.size() > 2 ? arguments.at(2) : QString());
}
