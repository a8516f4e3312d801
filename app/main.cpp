#include "app/Application.h"
#include "app/PlatformServices.h"
#include "convert/Converter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The converter runs without Qt, before anything of the window exists: it needs no display.
    if (cq::IsConverterCall(argc, argv)) {
        return cq::RunConverter(argc, argv);
    }
    QApplication app(argc, argv);
    cq::QtPlatformServices services;
    // The arguments as the system's bytes: a file's name need not be valid text.
    return cq::RunCellquilt(app, services, cq::ExecutableFile(), argc > 1 ? argv[1] : "",
                            argc > 2 ? argv[2] : "");
}
