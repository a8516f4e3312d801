#pragma once

#include <QDialog>

class QKeyEvent;
class QShowEvent;

namespace cq {

// What every dialog of the program shares: a fixed client size, a title and no minimise or
// maximise box. No button is the default: Enter presses the button that has the focus, and
// nothing while another control has it; Esc closes the dialog as Cancel. Each showing by the
// program centres it on the window it belongs to, or on its screen while that window is not shown
// (unless it keeps its place), loads its controls from the values
// it was given (LoadControls) and then focuses the control named by FocusOnShow.
class FixedDialog : public QDialog {
    Q_OBJECT
protected:
    FixedDialog(QWidget* parent, const char* name, const QString& caption, int width, int height);

    // The control focused when the dialog opens: on every showing, or on the first only, so that
    // later showings keep the focus where the user left it.
    void FocusOnShow(QWidget* control, bool everyShowing = true);
    // The dialog opens where it was put, not in the middle of the screen.
    void KeepPlace() { centred_ = false; }

    // Loads the controls from the values the dialog was given.
    virtual void LoadControls() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* focus_ = nullptr;
    bool focusEveryShowing_ = true;
    bool centred_ = true;
    bool frameUnknown_ = false; // centred before the window manager framed the window
    bool shownBefore_ = false;
};

} // namespace cq
