// The program as it runs, its start-up, event loop, signals and recovery copies included, with
// the user's part played by a script instead of a display's input, so that a test can end it
// as the system would.
//   ScriptedCellquilt edit OUT      a 3 x 2 table from the start dialog, changed, its table file
//                                   markup written to OUT; then it runs until it is ended
//   ScriptedCellquilt restore OUT   the copy offered at start restored; its markup, whether it
//                                   is modified and the title written to OUT; then closed,
//                                   its changes not saved
#include "app/Application.h"
#include "gui/FakeServices.h"
#include "html/TableHtml.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <fstream>
#include <string>

namespace {

cq::MainWindow* Main() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<cq::MainWindow*>(window)) {
            return main;
        }
    }
    return nullptr;
}

void Type(QDialog& dialog, const char* name, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
    edit->selectAll();
    edit->insert(text);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        return 64;
    }
    const std::string mode = argv[1];
    const std::string out = argv[2];
    cq::testing::FakeServices services;
    QTimer poll;
    int polls = 0;
    if (mode == "edit") {
        services.dialogSteps.push_back([](QDialog& dialog) {
            Type(dialog, "columnsEdit", QStringLiteral("3"));
            Type(dialog, "rowsEdit", QStringLiteral("2"));
            Type(dialog, "captionEdit", QStringLiteral("題"));
            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        QTimer::singleShot(0, [&] {
            cq::MainWindow* main = Main();
            cq::TableEditor& editor = main->Editor();
            {
                const cq::EditUnit unit(editor, "入力");
                editor.SetCellText(1, 1, "<b>太</b>");
                editor.SetCellText(3, 2, "a & b");
            }
            {
                const cq::EditUnit unit(editor, "連結");
                editor.JoinCells(cq::GridRect{1, 2, 2, 2});
            }
            std::ofstream(out, std::ios::binary)
                << cq::BuildTableFileMarkup(main->Document(), main->Output().lowerCaseTags);
        });
    } else if (mode == "restore") {
        services.answers = {QStringLiteral("復元(&R)"), QStringLiteral("保存しない(&N)")};
        // The event loop runs while the copy is read too: the table is taken once the window
        // shows the restored table, or after five seconds whatever it shows.
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            cq::MainWindow* main = Main();
            if (main == nullptr || !main->isVisible() ||
                (!main->Editor().Modified() && ++polls < 250)) {
                return;
            }
            poll.stop();
            std::ofstream(out, std::ios::binary)
                << cq::BuildTableFileMarkup(main->Document(), main->Output().lowerCaseTags)
                << (main->Editor().Modified() ? "modified\n" : "unmodified\n")
                << main->windowTitle().toStdString() << "\n";
            main->close();
        });
        poll.start(20);
    } else {
        return 64;
    }
    return cq::RunCellquilt(app, services, cq::ExecutableFile(), "HTML4");
}
