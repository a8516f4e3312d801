#include "app/TableReaderWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>

namespace cq {

namespace {

constexpr int kProgressAfterMs = 300;

} // namespace

ReaderOutcome WaitForTableReader(QWidget& window, TableReading& reading,
                                 const ReaderLimits& limits) {
    if (reading.OutputDescriptor() < 0) {
        return reading.Finish();
    }
    QEventLoop loop;
    bool ended = false;
    QSocketNotifier notifier(reading.OutputDescriptor(), QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        if (!reading.ReadAvailable()) {
            notifier.setEnabled(false);
            ended = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        reading.TimeUp();
        ended = true;
        loop.quit();
    });
    deadline.start(static_cast<int>(limits.wait.count()));
    QTimer progress;
    progress.setSingleShot(true);
    QObject::connect(&progress, &QTimer::timeout, &loop, &QEventLoop::quit);
    progress.start(kProgressAfterMs);

    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still reading, and the loop ended for the progress timer (not for the application's end).
    if (!ended && !progress.isActive()) {
        QProgressDialog dialog(
            QCoreApplication::translate("TableReaderWait", "表を読み込んでいます..."),
            QCoreApplication::translate("TableReaderWait", "ｷｬﾝｾﾙ"), 0, 0, &window);
        dialog.setObjectName(QStringLiteral("readingProgress"));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            reading.Cancel();
            ended = true;
            loop.quit();
        });
        dialog.show();
        loop.exec();
    }
    if (!ended) {
        // The application is closing: the reading has no one left to give its table to.
        reading.Cancel();
    }
    return reading.Finish();
}

} // namespace cq
