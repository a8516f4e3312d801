#pragma once

#include <QObject>

#include <array>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace cq {

// Turns SIGTERM, SIGHUP and SIGINT (a kill, logging out, Ctrl+C) into a normal close of the
// program: what is to run first runs (the main window keeps its unsaved table for recovery), open
// dialogs are cancelled and the windows closed, so that the shutdown runs and the program ends
// with exit code 0. A dialog shown after that is closed as soon as it shows. A
// second signal ends the program the system's way at once, should the close not get through.
// While an object lives its handlers replace the earlier ones, which it puts back when it goes.
class ShutdownSignals final : public QObject {
public:
    ShutdownSignals();
    ~ShutdownSignals() override;
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

    // Whether a signal has asked the program to end.
    bool Requested() const { return requested_; }
    // Runs when a signal asks the program to end, before any window is closed.
    void SetBeforeClosing(std::function<void()> beforeClosing) {
        beforeClosing_ = std::move(beforeClosing);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Handle();

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};
    std::array<int, 2> pipe_ = {-1, -1}; // written by the handler, read on the event loop
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_{};
    bool requested_ = false;
    std::function<void()> beforeClosing_;
};

} // namespace cq
