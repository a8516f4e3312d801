#include "app/ShutdownSignals.h"

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cq {

namespace {

int signalPipe = -1;
volatile std::sig_atomic_t signalled = 0;

// Only what is safe inside a signal handler: a flag, one byte into the pipe, or the default.
void OnSignal(int signal) {
    if (signalled) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    signalled = 1;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = saved;
}

// Cancels every open modal dialog, whose own event loop then ends as after Cancel, and closes
// every other window; closing the last window ends the program's event loop.
void CloseWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible() && window->isModal()) {
            window->close();
        }
    }
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            window->close();
        }
    }
}

} // namespace

ShutdownSignals::ShutdownSignals() {
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the signals keep their default: they end the program at once
    }
    signalPipe = pipe_[1];
    signalled = 0;
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::Handle);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &previous_[i]);
    }
}

ShutdownSignals::~ShutdownSignals() {
    if (pipe_[0] < 0) {
        return;
    }
    delete notifier_;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    signalPipe = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void ShutdownSignals::Handle() {
    char bytes[8];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (!requested_) {
        requested_ = true;
        qApp->installEventFilter(this);
        if (beforeClosing_) {
            beforeClosing_();
        }
    }
    CloseWindows();
}

// Once the program is ending, a window that shows (a dialog whose command was already on its way)
// is closed as soon as its event loop runs.
bool ShutdownSignals::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        QMetaObject::invokeMethod(watched, "close", Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cq
