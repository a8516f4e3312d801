// Starts Cellquilt as a user would (start dialog answered with a caption and summary), lays out
// a small Japanese table with the document's own operations, shows the main window and saves
// what the screen shows of it, frame included, as a PNG.
#include "app/Application.h"
#include "gui/FakeServices.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace cq {
namespace {

void Type(QDialog& dialog, const char* editName, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(editName));
    if (!edit) {
        std::fprintf(stderr, "screenshot: the start dialog has no %s\n", editName);
        std::exit(1);
    }
    edit->setText(text);
}

// The table: a title row over the whole table, a header column, two joined cells.
void FillTable(TFMain& main) {
    TableDocument& doc = main.Document();
    const std::string_view texts[][5] = {
        {"時間割", "", "", "", ""},
        {"", "月", "火", "水", "木"},
        {"1限", "国語", "数学", "英語", "理科"},
        {"2限", "数学", "", "国語", "社会"},
        {"3限", "体育", "", "音楽", "美術"},
    };
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            doc.SGTable.SetCells(c, r, texts[r - 1][c - 1]);
        }
    }
    main.GridAdapter().CellsChanged(GridRect{1, 1, doc.DataColCount(), doc.DataRowCount()});
}

} // namespace
} // namespace cq

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: cellquilt_screenshot OUTPUT.png\n");
        return 2;
    }
    cq::InitApplication(app);

    const cq::testing::TempFolder folder;
    cq::testing::FakeServices services;
    services.dialogSteps.push_back([](QDialog& dialog) {
        cq::Type(dialog, "EColCount", QStringLiteral("5"));
        cq::Type(dialog, "ERowCount", QStringLiteral("5"));
        cq::Type(dialog, "ETableCaption", QStringLiteral("時間割表"));
        cq::Type(dialog, "ETableSummary", QStringLiteral("曜日ごとの授業"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    cq::StartResult started =
        cq::StartCellquilt(services, QString::fromStdString((folder.Path() / "cellquilt").string()),
                           QStringLiteral("HTML4.01"));
    if (!started.main) {
        std::fprintf(stderr, "screenshot: start-up ended with exit code %d\n", started.exitCode);
        return 1;
    }
    cq::TFMain& main = *started.main;
    cq::FillTable(main);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main)) {
        std::fprintf(stderr, "screenshot: the window was never shown\n");
        return 1;
    }
    QTest::qWait(500); // the window manager's frame and the first paint
    const QRect frame = main.frameGeometry();
    const QPixmap shot =
        main.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || !shot.save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
