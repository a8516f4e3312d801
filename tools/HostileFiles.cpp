// Opens or pastes one file through the real main window, offscreen, with the user's part
// recorded instead of shown (scripts/hostile-files runs it once per file and way):
//   cellquilt_hostile open FILE     the file through ﾌｧｲﾙ > 開く
//   cellquilt_hostile paste FILE    the file's text as the clipboard's HTML (a .tsv or .csv
//                                   file's as its plain text), decoded as Qt decodes a
//                                   clipboard, through 編集 > 貼り付け
// Prints one tab-separated line: the outcome (the table's size, or the message or status text
// that refused it), the longest time the window's thread went without answering (a timer due
// every 5 ms, from the command to 1 s after it ended, drawing included), the time until the
// command ended, the resident memory before and 1 s after, and the table's own size (its
// texts' bytes and 16 per cell), all in ms and kB. The program's own executable reads the
// tables, as the program's does.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "gui/FakeServices.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The window's thread answers while this timer keeps coming due.
class Answering {
public:
    Answering() {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longest_ = std::max(longest_, since_.restart()); });
        timer_.start(5);
        since_.start();
    }
    void Reset() {
        longest_ = 0;
        since_.restart();
    }
    qint64 LongestGapMs() const { return std::max(longest_, since_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

void Wait(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

QString Clipboard(const std::string& bytes, bool html) {
    const QByteArray data = QByteArray::fromStdString(bytes);
    QStringDecoder decoder = html ? QStringDecoder::decoderForHtml(data)
                                  : QStringDecoder(QStringConverter::encodingForData(data).value_or(
                                        QStringConverter::Utf8));
    return decoder.decode(data);
}

std::string Oneline(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return text.toStdString();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 || (std::string(argv[1]) != "open" && std::string(argv[1]) != "paste")) {
        std::fprintf(stderr, "usage: cellquilt_hostile open|paste FILE\n");
        return 64;
    }
    const bool open = std::string(argv[1]) == "open";
    const std::string file = argv[2];
    // Recent files and preferences go into a folder of this run, never the user's.
    const cq::testing::TempFolder state;
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Path().string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(state.Path().string()));
    QApplication app(argc, argv);
    cq::InitApplication(app);
    cq::testing::FakeServices services;
    services.dialogSteps.push_back([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("columnsEdit"))->setText(QStringLiteral("3"));
        dialog.findChild<QLineEdit*>(QStringLiteral("rowsEdit"))->setText(QStringLiteral("3"));
        dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    cq::StartResult started = cq::StartCellquilt(services, cq::ExecutableFile(), "HTML4.01");
    if (!started.main) {
        std::fprintf(stderr, "cellquilt_hostile: the window did not start\n");
        return 1;
    }
    cq::MainWindow& main = *started.main;
    main.show();
    if (open) {
        services.fileAnswers = {QString::fromStdString(file)};
    } else {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        const bool text = file.ends_with(".tsv") || file.ends_with(".csv");
        (text ? services.clipboardText : services.clipboardHtml) = Clipboard(bytes, !text);
        main.SetSelection(cq::GridRect{1, 1, 1, 1});
    }
    Answering answering;
    Wait(300);
    const long before = ResidentKiB();
    answering.Reset();
    QElapsedTimer command;
    command.start();
    main.findChild<QAction*>(QLatin1String(open ? "openFile" : "paste"))->trigger();
    const qint64 commandMs = command.elapsed();
    services.clipboardHtml.clear();
    services.clipboardText.clear();
    main.Grid()->viewport()->update();
    Wait(1000);
    const qint64 longest = answering.LongestGapMs();
    const long after = ResidentKiB();

    const cq::TableDocument& doc = main.Document();
    std::size_t tableBytes = 0;
    std::size_t longestText = 0;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            tableBytes += doc.grid.Text(c, r).size() + 16;
            longestText = std::max(longestText, doc.grid.Text(c, r).size());
        }
    }
    std::string outcome;
    if (!services.messages.isEmpty()) {
        outcome = Oneline(services.messages.join(QLatin1Char(' ')));
    } else if (const QString status = main.Status().NotePanel()->text(); !status.isEmpty()) {
        outcome = Oneline(status);
    } else {
        outcome = "table " + std::to_string(doc.DataColCount()) + " x " +
                  std::to_string(doc.DataRowCount()) + ", longest text " +
                  std::to_string(longestText) + " B";
    }
    std::printf("%s\t%lld\t%lld\t%ld\t%ld\t%zu\n", outcome.c_str(), static_cast<long long>(longest),
                static_cast<long long>(commandMs), before, after, tableBytes / 1024);
    return 0;
}
