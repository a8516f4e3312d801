#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QMainWindow;
class QPushButton;
class QWidget;

namespace cq {

// Runs the long part of a table reading (building and writing the request, waiting for the
// reader, decoding its answer) on a thread of its own while the event loop goes on, so that the
// window repaints, moves and scrolls. Nothing of the document is touched there. Until about 0.3 s
// have passed the user's input waits; from then on the window's status bar says that a table is
// being read, with a busy bar and a ｷｬﾝｾﾙ button, and every input is held back but the wheel, a
// click on the button and Esc, which both cancel the reading. The status bar is as it was once
// the reading has ended.
class TableReaderWait final : public QObject {
public:
    explicit TableReaderWait(QMainWindow& window);
    ~TableReaderWait() override;
    TableReaderWait(const TableReaderWait&) = delete;
    TableReaderWait& operator=(const TableReaderWait&) = delete;

    // Runs `work` on the worker and returns once it has returned. `work` is given a descriptor
    // that becomes readable once the reading is cancelled.
    void Run(const std::function<void(int cancel)>& work);
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowProgress();

    QMainWindow& window_;
    int cancel_ = -1; // an eventfd, written once to cancel
    bool cancelled_ = false;
    std::vector<QWidget*> progress_; // the status bar's widgets while they show
    QPushButton* cancelButton_ = nullptr;
};

// Cancels the reading in progress, if any (the window is closing, or the program ending); true
// when there was one.
bool CancelTableReading();

} // namespace cq
