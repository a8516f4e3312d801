#include "app/PlatformServices.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QUrl>

#include "process/ProgramStart.h"
#include "qt/QtText.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cq {

namespace {

// The window a message or question belongs to, while it is shown: Qt opens a dialog in the middle
// of its parent, which a window not yet shown has at the screen's top-left corner, and in the
// middle of the screen without one.
QWidget* ShownParent(QWidget* parent) {
    return parent && parent->window()->isVisible() ? parent : nullptr;
}

} // namespace

void QtPlatformServices::ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    ShownParent(parent));
    box.exec();
}

// The first button takes the accepting place, the escape button the rejecting one, the others
// the place of a button that discards. Without an escape button, Esc and the close box press a
// hidden one, so that the question can always be closed (a signal that ends the program closes
// it too).
int QtPlatformServices::Ask(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question.text,
                    QMessageBox::NoButton, ShownParent(parent));
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < question.buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        const QMessageBox::ButtonRole role = index == 0 ? QMessageBox::AcceptRole
                                             : index == question.escape
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(question.buttons[i], role));
    }
    box.setDefaultButton(static_cast<QPushButton*>(buttons.at(question.focused)));
    QAbstractButton* unanswered = nullptr;
    if (question.escape >= 0) {
        box.setEscapeButton(buttons.at(question.escape));
    } else {
        unanswered = box.addButton(QMessageBox::Cancel);
        unanswered->hide();
        box.setEscapeButton(unanswered);
    }
    box.exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return pressed == buttons.end() ? -1 : static_cast<int>(pressed - buttons.begin());
}

int QtPlatformServices::ExecDialog(QDialog& dialog) {
    return dialog.exec();
}

namespace {

// The head of the HTML on the clipboard, which declares its charset to the programs that read
// it as a document.
constexpr std::string_view kClipboardHtmlHead = "<meta charset=\"utf-8\">";

// What one copy puts on the clipboard: each format's bytes, made from the texts the copy took
// the first time a program asks for that format and kept for every request after, so that the
// copy itself costs one copy of its texts and no request converts anything. Valid UTF-8 is the
// plain text's bytes as it stands, which UTF-8 and Latin-1 requests alike are answered from as
// for any text; anything else goes with its invalid bytes replaced. HTML is the markup after
// its head.
class ClipboardData final : public QMimeData {
public:
    enum class Form { plainText, html, bytes };

    // A text the formats are made from; its index.
    std::size_t AddText(std::string_view text) {
        texts_.emplace_back(text);
        return texts_.size() - 1;
    }
    void AddFormat(const QString& format, Form form, std::size_t text) {
        formats_.push_back(format);
        made_.push_back({form, text, {}});
    }

    QStringList formats() const override { return formats_; }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        const qsizetype at = formats_.indexOf(format);
        if (at < 0) {
            return {};
        }
        Made& made = made_[static_cast<std::size_t>(at)];
        if (made.bytes.isNull()) {
            made.bytes = Bytes(made.form, texts_[made.text]);
        }
        return made.bytes;
    }

private:
    struct Made {
        Form form;
        std::size_t text;
        QByteArray bytes;
    };

    static QByteArray Bytes(Form form, std::string_view text) {
        QByteArray bytes;
        if (form == Form::html) {
            bytes.reserve(static_cast<qsizetype>(kClipboardHtmlHead.size() + text.size()));
            bytes.append(kClipboardHtmlHead.data(),
                         static_cast<qsizetype>(kClipboardHtmlHead.size()));
        }
        if (form == Form::bytes || IsValidUtf8(text)) {
            bytes.append(text.data(), static_cast<qsizetype>(text.size()));
        } else {
            bytes.append(FromUtf8(text).toUtf8());
        }
        return bytes;
    }

    std::vector<std::string> texts_;
    QStringList formats_;
    mutable std::vector<Made> made_;
};

QString CellsType() {
    return QString::fromLatin1(kCellsClipboardType.data(),
                               static_cast<qsizetype>(kCellsClipboardType.size()));
}

} // namespace

void QtPlatformServices::SetClipboardText(std::string_view utf8) {
    auto* data = new ClipboardData;
    data->AddFormat(QStringLiteral("text/plain"), ClipboardData::Form::plainText,
                    data->AddText(utf8));
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtPlatformServices::SetClipboardTable(std::string_view markup) {
    auto* data = new ClipboardData;
    const std::size_t text = data->AddText(markup);
    data->AddFormat(QStringLiteral("text/plain"), ClipboardData::Form::plainText, text);
    data->AddFormat(QStringLiteral("text/html"), ClipboardData::Form::html, text);
    QGuiApplication::clipboard()->setMimeData(data);
}

void QtPlatformServices::SetClipboardRange(const RangeClipboard& range) {
    auto* data = new ClipboardData;
    data->AddFormat(QStringLiteral("text/plain"), ClipboardData::Form::plainText,
                    data->AddText(range.text));
    data->AddFormat(QStringLiteral("text/html"), ClipboardData::Form::html,
                    data->AddText(range.markup));
    data->AddFormat(CellsType(), ClipboardData::Form::bytes, data->AddText(range.cells));
    QGuiApplication::clipboard()->setMimeData(data);
}

QString QtPlatformServices::ClipboardHtml() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasHtml() ? data->html() : QString();
}

QString QtPlatformServices::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

QByteArray QtPlatformServices::ClipboardCells() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(CellsType()) : QByteArray();
}

QString QtPlatformServices::AskOpenFile(QWidget* parent, const QString& caption,
                                        const QString& filter, const QString& start) {
    return QFileDialog::getOpenFileName(ShownParent(parent), caption, start, filter);
}

QString QtPlatformServices::AskSaveFile(QWidget* parent, const QString& caption,
                                        const QString& filter, const QString& start,
                                        bool askOverwrite) {
    QFileDialog dialog(ShownParent(parent), caption, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !askOverwrite);
    // The first extension the filter offers, "html" for the HTML pages.
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    dialog.setDefaultSuffix(suffix.hasMatch() ? suffix.captured(1) : QStringLiteral("html"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

int QtPlatformServices::AskChoice(QWidget* parent, const QString& text, const QStringList& items) {
    QInputDialog dialog(ShownParent(parent));
    dialog.setWindowTitle(QCoreApplication::applicationName());
    dialog.setLabelText(text);
    dialog.setComboBoxItems(items);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (dialog.exec() != QDialog::Accepted) {
        return -1;
    }
    return static_cast<int>(items.indexOf(dialog.textValue()));
}

// The URL is made from the path's bytes, so a name that is not valid text reaches the desktop
// as it stands.
bool QtPlatformServices::OpenWithDesktop(const std::filesystem::path& file) {
    const QByteArray path = QByteArray::fromStdString(file.native()).toPercentEncoding("/");
    return QDesktopServices::openUrl(QUrl::fromEncoded("file://" + path, QUrl::StrictMode));
}

namespace {

// Collects the exit status of a started program when it ends, so that it leaves no zombie behind
// while this program runs. Its process descriptor becomes readable then. (Kernels before 5.3 have
// none; the started program is then collected by the system when this program ends.)
void ReapWhenDone(pid_t pid) {
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0) {
        return;
    }
    auto* ended =
        new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, pid, descriptor] {
        ::waitpid(pid, nullptr, 0);
        ended->setEnabled(false);
        ::close(descriptor);
        ended->deleteLater();
    });
}

} // namespace

int QtPlatformServices::StartDetached(const std::string& program,
                                      const std::vector<std::string>& arguments) {
    const ProgramStart started = StartProgram(program, arguments);
    if (started.error == 0) {
        ReapWhenDone(started.pid);
    }
    return started.error;
}

} // namespace cq
