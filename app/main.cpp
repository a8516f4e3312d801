#include "app/Application.h"
#include "app/PlatformServices.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cq::QtPlatformServices services;
    return cq::RunCellquilt(app, services);
}
