/*
 * Brings the program up and runs it to its exit code. RunCellquilt sets the name and font, puts
 * the signal handling in place and has StartCellquilt build the window; if no window comes back,
 * the start-up's exit code is returned and the event loop is not entered. The window belongs to
 * the StartResult local to RunCellquilt, so it lives until the loop has ended.
 */
#include "app/Application.h"

#include "app/ShutdownSignals.h"
#include "app/TableReaderWait.h"
#include "app/Translations.h"

#include <QApplication>
#include <QFile>
#include <QFont>

namespace cq {

void InitApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Cellquilt"));
    QFont font = app.font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    QApplication::setFont(font);
}

std::filesystem::path ExecutableFile() {
    std::error_code error;
    // With an error_code given, a failed read is reported in `error` instead of thrown, so the
    // fallback can run.
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        // Without /proc, Qt's answer, which holds only names that are valid text.
        file = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    }
    return file;
}

StartResult StartCellquilt(PlatformServices& services, const std::filesystem::path& executable,
                           const std::string& firstArgument, const std::string& secondArgument) {
    StartResult result;
    InstallTranslations(executable);
    auto main = std::make_unique<MainWindow>(services, executable);
    result.exitCode = main->Start(firstArgument, secondArgument);
    // On any other code `result.main` stays null and the window is destroyed on return, its
    // dialogs never made.
    if (result.exitCode == 0) {
        main->CreateDialogs();
        result.main = std::move(main);
    }
    return result;
}

int RunCellquilt(QApplication& app, PlatformServices& services,
                 const std::filesystem::path& executable, const std::string& firstArgument,
                 const std::string& secondArgument) {
    InitApplication(app);
    // In place before the start-up, so that a signal while its dialogs are open, or while a file
    // given at start is read, ends it too.
    ShutdownSignals shutdown;
    shutdown.SetBeforeClosing(&CancelTableReading);
    StartResult started = StartCellquilt(services, executable, firstArgument, secondArgument);
    if (!started.main) {
        return started.exitCode;
    }
    // A signal during the start-up only cancelled the table reading; the closing itself is made up
    // for here.
    if (shutdown.Requested()) {
        started.main->EndBySignal();
        return 0;
    }
    // The lambda refers to `started`, which must therefore stay in this frame while the loop runs.
    shutdown.SetBeforeClosing([&started] { started.main->EndBySignal(); });
    started.main->show();
    QApplication::exec();
    return 0;
}

} // namespace cq
