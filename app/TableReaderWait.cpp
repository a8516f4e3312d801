#include "app/TableReaderWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <cstdint>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace cq {

namespace {

constexpr int kProgressAfterMs = 300;

// The wait in progress; there is one at a time, on the window's thread.
TableReaderWait* runningWait = nullptr;

} // namespace

TableReaderWait::TableReaderWait(QMainWindow& window)
    : window_(window), cancel_(::eventfd(0, EFD_CLOEXEC)) {}

TableReaderWait::~TableReaderWait() {
    if (cancel_ >= 0) {
        ::close(cancel_);
    }
}

void TableReaderWait::Run(const std::function<void(int cancel)>& work) {
    QEventLoop loop;
    bool done = false;
    runningWait = this;
    std::thread worker([&] {
        work(cancel_);
        // Delivered on the window's thread; dropped with this object should the loop have ended
        // for the application's end.
        QMetaObject::invokeMethod(
            this,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    QTimer progress;
    progress.setSingleShot(true);
    connect(&progress, &QTimer::timeout, &loop, &QEventLoop::quit);
    progress.start(kProgressAfterMs);

    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Still reading, and the loop ended for the progress timer (not for the application's end,
    // after which the loop would not run again).
    if (!done && !progress.isActive()) {
        ShowProgress();
        qApp->installEventFilter(this);
        loop.exec();
        qApp->removeEventFilter(this);
    }
    if (!done) {
        // The application is closing: the reading has no one left to give its table to.
        Cancel();
    }
    worker.join();
    runningWait = nullptr;
    for (QWidget* widget : progress_) {
        window_.statusBar()->removeWidget(widget);
        delete widget;
    }
    progress_.clear();
    cancelButton_ = nullptr;
}

void TableReaderWait::Cancel() {
    if (cancelled_ || cancel_ < 0) {
        return;
    }
    cancelled_ = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(cancel_, &one, sizeof one);
}

void TableReaderWait::ShowProgress() {
    // A file given at start is read before the window would show: it shows now, so that the
    // reading can be seen and cancelled.
    if (!window_.isVisible()) {
        window_.show();
    }
    QStatusBar* bar = window_.statusBar();
    const QString text = QCoreApplication::translate("TableReaderWait", "表を読み込んでいます...");
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("readingLabel"));
    auto* busy = new QProgressBar(bar);
    busy->setObjectName(QStringLiteral("readingProgress"));
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setAccessibleName(text);
    busy->setFixedSize(100, 13);
    cancelButton_ = new QPushButton(QCoreApplication::translate("TableReaderWait", "ｷｬﾝｾﾙ"), bar);
    cancelButton_->setObjectName(QStringLiteral("cancelReading"));
    // The focus stays where it is, and comes back there when the button goes.
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->setFixedHeight(17);
    connect(cancelButton_, &QPushButton::clicked, this, &TableReaderWait::Cancel);
    progress_ = {label, busy, cancelButton_};
    for (QWidget* widget : progress_) {
        bar->addPermanentWidget(widget);
    }
}

// What changes the table or the selection is held back: keys (Esc cancels), mouse buttons but
// on the ｷｬﾝｾﾙ button, shortcuts, context menus, drops and other input. The wheel scrolls, and
// what the window system sends (paints, moves, sizes, a close) goes through.
bool TableReaderWait::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Cancel();
        }
        return true;
    case QEvent::ShortcutOverride:
        // Taken by the focus widget, the key triggers no shortcut and comes here as a press.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return watched != cancelButton_;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

bool CancelTableReading() {
    if (runningWait == nullptr) {
        return false;
    }
    runningWait->Cancel();
    return true;
}

} // namespace cq
