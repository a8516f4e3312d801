#include "app/MainWindow.h"
#include "app/RecoveryOffer.h"
#include "app/Translations.h"
#include "dialogs/AboutDialog.h"
#include "files/FileLookup.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace cq {

namespace {

// The first local file that a drag carries.
std::optional<std::filesystem::path> DraggedFile(const QMimeData* data) {
    if (data != nullptr) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                return ToPath(url.toLocalFile());
            }
        }
    }
    return std::nullopt;
}

} // namespace

// A signal that arrives while the question is open closes it; the window then closes without
// asking again. A close while a table is being read cancels the reading and comes again after it.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (reader_.CancelForClose()) {
        event->ignore();
        return;
    }
    if (!fileCommands_.ConfirmDiscard() && !endingBySignal_) {
        event->ignore();
        return;
    }
    if (endingBySignal_) {
        recovery_->WriteNow();
        recovery_->Keep();
    }
    RememberChoices();
    event->accept();
}

void MainWindow::EndBySignal() {
    endingBySignal_ = true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::filesystem::path> file = DraggedFile(event->mimeData());
    if (!file) {
        return;
    }
    event->acceptProposedAction();
    if (fileCommands_.ConfirmDiscard()) {
        fileCommands_.OpenPath(*file);
    }
}

// The restored table keeps its file and, by what the copy records, its place in the page there.
// This run's copy is written before the one it came from goes.
bool MainWindow::OfferRecoveryCopies() {
    std::optional<RestoredCopy> restored =
        stateFolder_
            ? RestoreAbandonedCopy(*stateFolder_, services_, reader_, MakeStartTable(startValues_))
            : std::nullopt;
    if (!restored) {
        return false;
    }
    editor_.RecoverTable(std::move(restored->table));
    fileCommands_.Files().Set(
        TableFile::Recorded(restored->header.file, restored->header.page, output_.form));
    if (recovery_->WriteNow()) {
        restored->copy.Discard();
    }
    return true;
}

void MainWindow::CreateDialogs() {
    aboutDialog_ = new AboutDialog(this);
    attributes_.CreateDialogs();
    rows_.CreateDialog();
}

void MainWindow::Exit() {
    // A close event is sent first and may be refused, so the window can stay open.
    close();
}

void MainWindow::MaximizeWindow() {
    showMaximized();
}

// The whole application goes to the task bar: every window it shows, not just this one.
void MainWindow::MinimizeWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Popups and tool tips are top-level widgets too, hence the type test; showMinimized would
        // bring up hidden windows.
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            window->showMinimized();
        }
    }
}

void MainWindow::RestoreWindow() {
    showNormal();
}

void MainWindow::ShowHelpText() {
    // Goes by the language in effect, not the setting: English chosen without its translation
    // installed opens CELLQUIL.TXT.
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
