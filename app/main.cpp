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
    // The arguments as the system's bytes: a file's name need not be valid text.
    return cq::RunCellquilt(app, services, cq::ExecutableFile(), argc > 1 ? argv[1] : "",
                            argc > 2 ? argv[2] : "");
}
