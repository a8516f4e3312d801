#include "app/MainWindow.h"
#include "app/QtText.h"
#include "dialogs/About.h"
#include "dialogs/CellAttribute.h"
#include "dialogs/ColRowAttribute.h"
#include "dialogs/TableAttribute.h"
#include "files/FileLookup.h"

#include <QApplication>

namespace cq {

void TFMain::CreateDialogs() {
    FAbout = new TFAbout(this);
    FTableAttribute = new TFTableAttribute(this);
    FCellAtt = new TFCellAtt(this);
    FColRowAtt = new TFColRowAtt(this);
}

void TFMain::MFExitClick() {
    close();
}

void TFMain::MWMaxClick() {
    showMaximized();
}

// The whole application goes to the task bar: every window it shows, not just this one.
void TFMain::MWMinClick() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            window->showMinimized();
        }
    }
}

void TFMain::MWNormalClick() {
    showNormal();
}

void TFMain::MHHelpTextClick() {
    if (const auto help = FindInFolder(folder_, "CELLQUIL.TXT")) {
        services_.OpenWithDesktop(*help);
    } else {
        services_.ShowMessage(this, QStringLiteral("CELLQUIL.TXT が見つかりません"));
    }
}

void TFMain::MHAboutClick() {
    services_.ExecDialog(*FAbout);
}

} // namespace cq
