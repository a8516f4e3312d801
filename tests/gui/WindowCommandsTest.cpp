#include "GuiFixture.h"
#include "dialogs/About.h"

#include <QLabel>

namespace cq::testing {
namespace {

using WindowCommands = GuiTest;

TEST_F(WindowCommands, ExitClosesTheMainWindow) {
    TFMain& w = Start();
    Action("MFExit")->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(WindowCommands, MaximiseMinimiseAndRestore) {
    TFMain& w = Start();
    const QRect normal = w.geometry();
    Action("MWNormal")->trigger();
    EXPECT_EQ(w.windowState(), Qt::WindowNoState) << "restore while normal changes nothing";
    EXPECT_EQ(w.geometry(), normal);

    Action("MWMax")->trigger();
    EXPECT_TRUE(w.isMaximized());
    Action("MWNormal")->trigger();
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
    EXPECT_EQ(w.geometry(), normal);

    // Minimising takes every window the application shows, and shows none that is hidden.
    QWidget other;
    other.show();
    Action("MWMin")->trigger();
    EXPECT_TRUE(w.isMinimized());
    EXPECT_TRUE(other.isMinimized());
    EXPECT_FALSE(w.findChild<TFAbout*>(QStringLiteral("FAbout"))->isVisible());
    Action("MWNormal")->trigger();
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(WindowCommands, HelpTextOpensThroughTheDesktopOrIsReportedMissing) {
    Start();
    Action("MHHelpText")->trigger();
    EXPECT_EQ(services.messages, QStringList{QStringLiteral("CELLQUIL.TXT が見つかりません")});
    EXPECT_TRUE(services.opened.empty());

    services.messages.clear();
    const auto help = folder.Write("CELLQUIL.TXT", "ヘルプ\n");
    Action("MHHelpText")->trigger();
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(services.opened, std::vector{help});
}

TEST_F(WindowCommands, HelpTextCopiedFromWindowsIsFoundWhateverItsCase) {
    Start();
    const auto help = folder.Write("cellquil.txt", "help\n");
    Action("MHHelpText")->trigger();
    EXPECT_EQ(services.opened, std::vector{help});
}

TEST_F(WindowCommands, VersionDialogOpensAnyNumberOfTimes) {
    TFMain& w = Start();
    auto* about = w.findChild<TFAbout*>(QStringLiteral("FAbout"));
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->isVisible()) << "created hidden";
    const int before = services.dialogsShown;
    std::vector<TFAbout*> shown;
    auto look = [&](QDialog& dialog) {
        shown.push_back(&static_cast<TFAbout&>(dialog));
        auto& d = static_cast<TFAbout&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(d.size(), QSize(260, 111));
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cellquilt  ver 1.0"));
        EXPECT_EQ(d.Label1->pos(), QPoint(8, 16));
        EXPECT_EQ(d.Label2->pos(), QPoint(8, 40));
        EXPECT_LE(d.Label2->geometry().right(), d.width()) << "the credit line fits";
        EXPECT_EQ(d.BOK->geometry(), QRect(92, 72, 75, 25));
        EXPECT_EQ(d.focusWidget(), d.BOK);
    };
    // OK, then the window frame, then OK again: the same dialog every time.
    services.dialogSteps.push_back([&](QDialog& d) {
        look(d);
        Click(d, "BOK");
    });
    services.dialogSteps.push_back(look);
    services.dialogSteps.push_back([&](QDialog& d) {
        look(d);
        Click(d, "BOK");
    });
    for (int i = 0; i < 3; ++i) {
        Action("MHAbout")->trigger();
        EXPECT_FALSE(about->isVisible());
    }
    EXPECT_EQ(services.dialogsShown - before, 3);
    EXPECT_EQ(shown, (std::vector<TFAbout*>{about, about, about}));
}

} // namespace
} // namespace cq::testing
