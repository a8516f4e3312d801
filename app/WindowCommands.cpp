#include "app/MainWindow.h"
#include "app/Translations.h"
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
    rows_.CreateDialog();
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
    const char* name = ShownLanguage() == UiLanguage::english ? "CELLQUIL.en.TXT" : "CELLQUIL.TXT";
    if (const auto help = FindInFolder(folder_, name)) {
        services_.OpenWithDesktop(*help);
    } else {
        services_.ShowMessage(this, tr("%1 が見つかりません").arg(QLatin1String(name)));
    }
}

void MainWindow::ShowAbout() {
    services_.ExecDialog(*aboutDialog_);
}

} // namespace cq
