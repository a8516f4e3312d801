/*
 * Triggers the main window's commands by name and checks what follows: the state of the windows,
 * where dialogs open, and what the fixture's services recorded. Each test calls Start() before it
 * triggers a command. The services object is shared between the fixture and the test: messages,
 * opened files and the number of dialogs shown are read from it, and steps pushed to dialogSteps
 * act on the dialogs that open later. Records build up within a test, so some tests clear them or
 * take a difference.
 */
#include "GuiFixture.h"
#include "dialogs/AboutDialog.h"

#include <QLabel>
#include <QScreen>

namespace cq::testing {
namespace {

using WindowCommands = GuiTest;

TEST_F(WindowCommands, ExitClosesTheMainWindow) {
    MainWindow& w = Start();
    Action("exit")->trigger();
    EXPECT_FALSE(w.isVisible());
}

// A dialog opens in the middle of the main window, and in the middle of the screen while there
// is none (the start dialog at start). The row and column dialog keeps the place it was given.
TEST_F(WindowCommands, DialogsOpenInTheMiddleOfTheWindow) {
    QPoint startDialogCentre;
    MainWindow& w = Start(QStringLiteral("HTML4.01"), [&](QDialog& dialog) {
        startDialogCentre = dialog.frameGeometry().center();
    });
    EXPECT_EQ(startDialogCentre, w.screen()->availableGeometry().center());
    // The window's geometry now centres on (489, 309), so the dialogs below are compared with the
    // window's centre and no longer with the screen's.
    w.setGeometry(40, 60, 900, 500);
    for (const char* command : {"tableAttributes", "cellAttributes", "newTable", "about"}) {
        QPoint centre;
        OpenThrough<QDialog>(command,
                             [&](QDialog& dialog) { centre = dialog.frameGeometry().center(); });
        // QRect::center() rounds to whole pixels, so an odd and an even size can differ by one.
        // The sum of both offsets may be 1 at most.
        EXPECT_LE((centre - w.frameGeometry().center()).manhattanLength(), 1) << command;
    }
}

TEST_F(WindowCommands, MaximiseMinimiseAndRestore) {
    MainWindow& w = Start();
    const QRect normal = w.geometry();
    Action("restore")->trigger();
    EXPECT_EQ(w.windowState(), Qt::WindowNoState) << "restore while normal changes nothing";
    EXPECT_EQ(w.geometry(), normal);

    Action("maximize")->trigger();
    EXPECT_TRUE(w.isMaximized());
    Action("restore")->trigger();
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    EXPECT_EQ(w.geometry(), normal);

    // Minimising takes every window the application shows, and shows none that is hidden.
    QWidget other;
    other.show();
    Action("minimize")->trigger();
    EXPECT_TRUE(w.isMinimized());
    EXPECT_TRUE(other.isMinimized());
    // The version dialog exists as a hidden child from the start, so it is the window that
    // minimising could wrongly show.
    EXPECT_FALSE(w.findChild<AboutDialog*>(QStringLiteral("aboutDialog"))->isVisible());
    Action("restore")->trigger();
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(WindowCommands, HelpTextOpensThroughTheDesktopOrIsReportedMissing) {
    Start();
    Action("helpText")->trigger();
    EXPECT_EQ(services.messages, QStringList{QStringLiteral("CELLQUIL.TXT が見つかりません")});
    EXPECT_TRUE(services.opened.empty());

    services.messages.clear();
    // The file appears only after a failed attempt, so the command has to look for it each time it
    // is triggered.
    const auto help = folder.Write("CELLQUIL.TXT", "ヘルプ\n");
    Action("helpText")->trigger();
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(services.opened, std::vector{help});
}

TEST_F(WindowCommands, HelpTextCopiedFromWindowsIsFoundWhateverItsCase) {
    Start();
    const auto help = folder.Write("cellquil.txt", "help\n");
    Action("helpText")->trigger();
    EXPECT_EQ(services.opened, std::vector{help});
}

TEST_F(WindowCommands, VersionDialogOpensAnyNumberOfTimes) {
    MainWindow& w = Start();
    auto* about = w.findChild<AboutDialog*>(QStringLiteral("aboutDialog"));
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->isVisible()) << "created hidden";
    // Start() may show dialogs of its own, so only the difference from here on is compared.
    const int before = services.dialogsShown;
    std::vector<AboutDialog*> shown;
    auto look = [&](QDialog& dialog) {
        shown.push_back(&static_cast<AboutDialog&>(dialog));
        auto& d = static_cast<AboutDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(d.size(), QSize(260, 111));
        EXPECT_EQ(Child<QLabel>(d, "nameLabel")->text(), QStringLiteral("Cellquilt  ver 1.0"));
        EXPECT_EQ(Child<QLabel>(d, "nameLabel")->pos(), QPoint(8, 16));
        EXPECT_EQ(Child<QLabel>(d, "creditLabel")->pos(), QPoint(8, 40));
        EXPECT_LE(Child<QLabel>(d, "creditLabel")->geometry().right(), d.width())
            << "the credit line fits";
        EXPECT_EQ(Child<QPushButton>(d, "okButton")->geometry(), QRect(92, 72, 75, 25));
        EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, "okButton"));
    };
    // OK, then the window frame, then OK again: the same dialog every time.
    services.dialogSteps.push_back([&](QDialog& d) {
        look(d);
        Click(d, "okButton");
    });
    // This step only looks and presses no button, unlike the steps before and after it.
    services.dialogSteps.push_back(look);
    services.dialogSteps.push_back([&](QDialog& d) {
        look(d);
        Click(d, "okButton");
    });
    for (int i = 0; i < 3; ++i) {
        Action("about")->trigger();
        EXPECT_FALSE(about->isVisible());
    }
    EXPECT_EQ(services.dialogsShown - before, 3);
    EXPECT_EQ(shown, (std::vector<AboutDialog*>{about, about, about}));
}

} // namespace
} // namespace cq::testing
