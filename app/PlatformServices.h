#pragma once

#include "clipboard/RangeClipboard.h"
#include "preview/CharsetConverters.h"

#include <QByteArray>

#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QDialog;
class QWidget;

namespace cq {

// A question in a message box: its text and its buttons' captions, the one that has the focus
// (Enter presses it) and the one that Esc and the close box press, if any.
struct Question {
    QString text;
    std::vector<QString> buttons;
    int focused = 0;
    int escape = -1; // none: Esc and the close box answer nothing
};

// The side effects that leave the program: message boxes, modal dialogs, the clipboard, the
// desktop and other programs. The program uses the Qt implementation; tests use a recording
// fake so that nothing pops up, lands on the clipboard or starts for real.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A plain message box titled with the application's name, with one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
    // Asks the question modally; the index of the button pressed, or -1 when it was answered
    // with Esc or the close box while it has no escape button.
    virtual int Ask(QWidget* parent, const Question& question) = 0;
    // Shows the dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int ExecDialog(QDialog& dialog) = 0;
    // Puts a UTF-8 text on the clipboard as plain text.
    virtual void SetClipboardText(std::string_view utf8) = 0;
    // Puts table markup (UTF-8) on the clipboard as that same plain text and as HTML, so that
    // programs that take HTML receive a table.
    virtual void SetClipboardTable(std::string_view markup) = 0;
    // Puts a range of cells on the clipboard: its text as plain text, its markup as HTML, as a
    // table is put there, and its cells in the program's own type (kCellsClipboardType).
    virtual void SetClipboardRange(const RangeClipboard& range) = 0;
    // What the clipboard holds as HTML and as plain text; empty where it holds none.
    virtual QString ClipboardHtml() = 0;
    virtual QString ClipboardText() = 0;
    // What the clipboard holds in the program's own type; empty when it holds none.
    virtual QByteArray ClipboardCells() = 0;
    // A file dialog with these file types ("ﾃｰﾌﾞﾙ (*.html *.htm)"), starting in the folder
    // `start` or at the file `start`: the file the user chose to open, or to save to (a name
    // without an extension gets ".html"); empty when cancelled. A save dialog asks before a file
    // that exists is chosen while `askOverwrite`; else the caller asks what becomes of it.
    virtual QString AskOpenFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& start) = 0;
    virtual QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& start, bool askOverwrite) = 0;
    // Asks modally for one of `items`; its index, or -1 when cancelled.
    virtual int AskChoice(QWidget* parent, const QString& text, const QStringList& items) = 0;
    // Opens a local file with the desktop's default application.
    virtual bool OpenWithDesktop(const std::filesystem::path& file) = 0;
    // Starts a program with these arguments, without a shell and without waiting for it.
    // Returns 0, or the system's error number when the program could not be started.
    virtual int StartDetached(const std::string& program,
                              const std::vector<std::string>& arguments) = 0;
    // The system's character converters, through which the preview page is encoded.
    virtual const CharsetConverters& Converters() const { return SystemConverters(); }
};

class QtPlatformServices final : public PlatformServices {
public:
    void ShowMessage(QWidget* parent, const QString& text) override;
    int Ask(QWidget* parent, const Question& question) override;
    int ExecDialog(QDialog& dialog) override;
    void SetClipboardText(std::string_view utf8) override;
    void SetClipboardTable(std::string_view markup) override;
    void SetClipboardRange(const RangeClipboard& range) override;
    QString ClipboardHtml() override;
    QString ClipboardText() override;
    QByteArray ClipboardCells() override;
    QString AskOpenFile(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& start) override;
    QString AskSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                        const QString& start, bool askOverwrite) override;
    int AskChoice(QWidget* parent, const QString& text, const QStringList& items) override;
    bool OpenWithDesktop(const std::filesystem::path& file) override;
    int StartDetached(const std::string& program,
                      const std::vector<std::string>& arguments) override;
};

} // namespace cq
