#pragma once

#include "app/PlatformServices.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cq::testing {

// Records every side effect instead of performing it. A modal dialog is shown (which runs its
// show handler), handed to the next scripted step, which sets controls and clicks buttons like
// a user, and then closed by its frame if the step left it open.
class FakeServices final : public PlatformServices {
public:
    using DialogStep = std::function<void(QDialog&)>;

    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };

    void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }

    // Each question takes the next answer, a button's caption; without one it is answered as
    // Esc answers it. A caption the question does not have answers -1 and is recorded.
    int Ask(QWidget*, const Question& question) override {
        questions.push_back(question.text);
        if (answerer) {
            return answerer(question);
        }
        if (answers.isEmpty()) {
            return question.escape;
        }
        const QString answer = answers.takeFirst();
        for (std::size_t i = 0; i < question.buttons.size(); ++i) {
            if (question.buttons[i] == answer) {
                return static_cast<int>(i);
            }
        }
        messages.push_back(QStringLiteral("no button ") + answer);
        return -1;
    }

    int ExecDialog(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (!dialogSteps.empty()) {
            DialogStep step = std::move(dialogSteps.front());
            dialogSteps.erase(dialogSteps.begin());
            step(dialog);
        }
        if (dialog.isVisible()) {
            dialog.close(); // the window frame's close box
        }
        ++dialogsShown;
        return dialog.result();
    }

    void SetClipboardText(std::string_view utf8) override {
        clipboard.push_back(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
    // A table goes on as its plain text and as HTML: `clipboard` and `clipboardTables` each
    // take the markup.
    void SetClipboardTable(std::string_view markup) override {
        SetClipboardText(markup);
        clipboardTables.push_back(clipboard.back());
    }
    // A range goes on as a clipboard holds it: what the clipboard then gives is the range's.
    void SetClipboardRange(const RangeClipboard& range) override {
        clipboardRanges.push_back(range);
        clipboardText = QString::fromStdString(range.text);
        clipboardHtml = QString::fromStdString(range.markup);
        clipboardCells = QByteArray::fromStdString(range.cells);
    }
    QString ClipboardHtml() override { return clipboardHtml; }
    QString ClipboardText() override { return clipboardText; }
    QByteArray ClipboardCells() override { return clipboardCells; }

    // Each file dialog takes the next answer (a path, or empty for Cancel) and records its
    // caption and file types.
    QString AskOpenFile(QWidget*, const QString& caption, const QString& filter,
                        const QString& start) override {
        return Answer(caption, filter, start);
    }
    QString AskSaveFile(QWidget*, const QString& caption, const QString& filter,
                        const QString& start, bool askOverwrite) override {
        saveDialogsAskOverwrite.push_back(askOverwrite);
        return Answer(caption, filter, start);
    }

    // Each choice takes the next answer, an index; without one it is cancelled. The text and the
    // items of each are recorded, one line each.
    int AskChoice(QWidget*, const QString& text, const QStringList& items) override {
        choices.push_back(text + QLatin1Char('\n') + items.join(QLatin1Char('\n')));
        if (chooser) {
            return chooser(items);
        }
        return choiceAnswers.empty() ? -1 : choiceAnswers.takeFirst();
    }

    bool OpenWithDesktop(const std::filesystem::path& file) override {
        opened.push_back(file);
        return true;
    }

    int StartDetached(const std::string& program,
                      const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        return startError;
    }

    const CharsetConverters& Converters() const override { return *converters; }

    std::vector<DialogStep> dialogSteps;
    QStringList answers;
    // When set, these answer every question and every choice in place of the lists.
    std::function<int(const Question&)> answerer;
    std::function<int(const QStringList&)> chooser;
    QStringList questions;
    QString clipboardHtml;
    QString clipboardText;
    QByteArray clipboardCells;
    std::vector<RangeClipboard> clipboardRanges;
    QStringList fileAnswers;
    QStringList fileDialogs;                   // caption and file types of each, one line each
    QStringList fileDialogStarts;              // where each started
    std::vector<bool> saveDialogsAskOverwrite; // whether each save dialog asks for a file there
    QList<int> choiceAnswers;
    QStringList choices;
    QStringList clipboardTables;
    int dialogsShown = 0;
    QStringList messages;
    QStringList clipboard;
    std::vector<std::filesystem::path> opened;
    std::vector<Start> starts;
    int startError = 0; // what every start returns
    const CharsetConverters* converters = &SystemConverters();

private:
    QString Answer(const QString& caption, const QString& filter, const QString& start) {
        fileDialogs.push_back(caption + QLatin1Char('\n') + filter);
        fileDialogStarts.push_back(start);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
};

} // namespace cq::testing
