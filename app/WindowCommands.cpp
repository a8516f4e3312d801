#include "app/MainWindow.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/CellAttributeDialog.h"
#include "dialogs/LineAttributeDialog.h"
#include "dialogs/TableAttributeDialog.h"
#include "files/FileLookup.h"
#include "qt/QtText.h"

#include <QApplication>

namespace cq {

void MainWindow::CreateDialogs() {
    aboutDialog_ = new AboutDialog(this);
    tableAttributeDialog_ = new TableAttributeDialog(this);
    cellAttributeDialog_ = new CellAttributeDialog(this);
    lineAttributeDialog_ = new LineAttributeDialog(this);
}

void MainWindow::Exit() {
    close();
}

void MainWindow::MaximizeWindow() {
    showMaximized();
}

// The whole application goes to the task bar: every window it shows, not just this one.
void MainWindow::MinimizeWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            window->showMinimized();
        }
    }
}

void MainWindow::RestoreWindow() {
    showNormal();
}

void MainWindow::ShowHelpText() {
    if (const auto help = FindInFolder(folder_, "CELLQUIL.TXT")) {
        services_.OpenWithDesktop(*help);
    } else {
        services_.ShowMessage(this, QStringLiteral("CELLQUIL.TXT が見つかりません"));
    }
}

void MainWindow::ShowAbout() {
    services_.ExecDialog(*aboutDialog_);
}

} // namespace cq
