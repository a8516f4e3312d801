// Starts Cellquilt as a user would (start dialog answered with a caption and summary), lays out
// a small Japanese timetable through the window's table editor (texts, joined blocks, header
// cells), opens the cell attribute dialog on a header cell through the Cell menu and saves
// what the screen shows of the main window, frame included, as a PNG. Given a second file, it
// then switches on every option of the view menu, widens the window for the markup pane and
// saves that picture too, with markup in one cell.
#include "app/Application.h"
#include "app/MarkupPane.h"
#include "gui/FakeServices.h"
#include "model/TableEditor.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace cq {
namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "screenshot: %s\n", what);
    std::exit(1);
}

void Type(QDialog& dialog, const char* editName, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(editName));
    if (!edit) {
        Fail("the start dialog has lost an edit");
    }
    edit->setText(text);
}

// A timetable: a title row over the whole table, the days and the periods as header cells, a
// double period joined over two rows and a double lesson over two columns.
void FillTable(MainWindow& main) {
    TableEditor& editor = main.Editor();
    const TableDocument& doc = editor.Document();
    const EditUnit unit(editor, "時間割");
    constexpr std::string_view texts[][4] = {
        {"時間割", "", "", ""},      {"", "月", "火", "水"},      {"1限", "国語", "数学", "英語"},
        {"2限", "理科", "", "社会"}, {"3限", "体育", "", "音楽"},
    };
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            editor.SetCellText(c, r, std::string(texts[r - 1][c - 1]));
        }
    }
    const CellAttributes centredHeader{2, 0, true};
    editor.SetCellAttributes(GridRect{1, 1, 4, 2}, centredHeader);
    editor.SetCellAttributes(GridRect{1, 3, 1, 5}, centredHeader);
    for (const GridRect block :
         {GridRect{1, 1, 4, 1}, GridRect{3, 3, 3, 4}, GridRect{2, 5, 3, 5}}) {
        if (!editor.JoinCells(block)) {
            Fail("a block cannot be joined");
        }
    }
}

// Lets the window system show and paint everything, then saves the main window's frame.
void SaveShot(MainWindow& main, const QString& file) {
    QTest::qWait(500);
    const QRect frame = main.frameGeometry();
    const QPixmap shot =
        main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || !shot.save(file, "PNG")) {
        Fail("cannot write the picture");
    }
}

} // namespace
} // namespace cq

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2 && arguments.size() != 3) {
        std::fprintf(stderr, "usage: cellquilt_screenshot OUTPUT.png [VIEW-OPTIONS.png]\n");
        return 2;
    }
    const QString output = arguments.at(1);
    cq::InitApplication(app);

    const cq::testing::TempFolder folder;
    // The shots show the program as it first starts, whatever the user's preferences remember.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.Path().string()));
    qputenv("XDG_STATE_HOME", QByteArray::fromStdString(folder.Path().string()));
    cq::testing::FakeServices services;
    services.dialogSteps.push_back([](QDialog& dialog) {
        cq::Type(dialog, "columnsEdit", QStringLiteral("4"));
        cq::Type(dialog, "rowsEdit", QStringLiteral("5"));
        cq::Type(dialog, "captionEdit", QStringLiteral("時間割表"));
        cq::Type(dialog, "summaryEdit", QStringLiteral("曜日と時限ごとの授業"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
    });
    cq::StartResult started = cq::StartCellquilt(services, folder.Path() / "cellquilt", "HTML4.01");
    if (!started.main) {
        cq::Fail("the start-up ended");
    }
    cq::MainWindow& main = *started.main;
    cq::FillTable(main);
    main.move(0, 0);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) {
        cq::Fail("the main window was never shown");
    }

    // The header cell "月" selected and its attributes open, the dialog moved by the user to
    // the empty part of the grid; the picture is taken while the dialog is up.
    main.SetSelection(cq::GridRect{2, 2, 2, 2});
    services.dialogSteps.push_back([&main, &output](QDialog& dialog) {
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            cq::Fail("the cell attribute dialog was never shown");
        }
        const QRect client = main.geometry();
        dialog.move(client.right() - dialog.frameGeometry().width() - 24,
                    client.bottom() - dialog.frameGeometry().height() - 36);
        cq::SaveShot(main, output);
    });
    QAction* attributes = main.findChild<QAction*>(QStringLiteral("cellAttributes"));
    if (!attributes) {
        cq::Fail("the Cell menu has no attribute command");
    }
    attributes->trigger();
    if (services.dialogsShown != 2) {
        return 1;
    }

    // Blocks, format and markup shown, the double period holding markup that the format draws
    // as a browser shows it, the cell "英語" selected.
    if (arguments.size() == 3) {
        {
            const cq::EditUnit unit(main.Editor(), "入力");
            main.Editor().SetCellText(3, 3, "a &amp; <b>b</b><br>c");
        }
        for (const char* option : {"showBlocks", "showFormat", "showMarkup"}) {
            QAction* item = main.findChild<QAction*>(QLatin1String(option));
            if (!item) {
                cq::Fail("the view menu has lost an item");
            }
            item->trigger();
        }
        // The user widens the window and the pane, so that the rows of markup show.
        main.resize(780, 300);
        main.resizeDocks({main.Markup()}, {440}, Qt::Horizontal);
        main.SetSelection(cq::GridRect{4, 3, 4, 3});
        cq::SaveShot(main, arguments.at(2));
    }
    return 0;
}
