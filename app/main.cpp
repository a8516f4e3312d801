#include "app/Application.h"
#include "app/PlatformServices.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cq::QtPlatformServices services;
    // The arguments as the system's bytes: a file's name need not be valid text.
    return cq::RunCellquilt(app, services, cq::ExecutableFile(), argc > 1 ? argv[1] : "",
                            argc > 2 ? argv[2] : "");
}
