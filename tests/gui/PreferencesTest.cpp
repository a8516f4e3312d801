#include "setup/Preferences.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"

#include <QLabel>

#include <fstream>

namespace cq::testing {
namespace {

class RememberedChoices : public GuiTest {
protected:
    std::filesystem::path PreferencesFile() const {
        return ConfigHome() / "cellquilt" / "preferences.ini";
    }

    // The window closed as the user closes it, and the program started again.
    MainWindow& Restart(const QString& argument = QStringLiteral("HTML4.01")) {
        EXPECT_TRUE(main->close());
        main.reset();
        return Start(argument, StartWith(2, 2));
    }

    bool Checked(const char* action) const { return Action(action)->isChecked(); }
};

TEST_F(RememberedChoices, TheNextStartTakesWhatTheWindowShowedAsItClosed) {
    MainWindow& first = Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    EXPECT_FALSE(std::filesystem::exists(PreferencesFile())) << "nothing written before a close";
    for (const char* option : {"cellEditing", "showFormat", "showMarkup", "showBlocks"}) {
        EXPECT_FALSE(Checked(option)) << option;
    }
    Action("cellEditing")->trigger();
    Action("showMarkup")->trigger();
    Action("html5Form")->trigger();
    first.setGeometry(100, 120, 700, 400);
    first.resizeDocks({first.Markup()}, {260}, Qt::Horizontal);
    QApplication::processEvents();
    const QSize size = first.size();
    const int paneWidth = first.Markup()->width();

    MainWindow& second = Restart();
    EXPECT_TRUE(std::filesystem::exists(PreferencesFile()));
    EXPECT_TRUE(Checked("cellEditing"));
    EXPECT_TRUE(Checked("showMarkup"));
    EXPECT_FALSE(Checked("showFormat"));
    EXPECT_FALSE(Checked("showBlocks"));
    EXPECT_EQ(second.Output().form, HtmlForm::html5) << "the remembered form over the argument's";
    EXPECT_TRUE(Checked("html5Form"));
    EXPECT_EQ(second.size(), size);
    QApplication::processEvents();
    EXPECT_EQ(second.Markup()->width(), paneWidth);

    // Switched off again, they are forgotten as on.
    Action("cellEditing")->trigger();
    Action("showMarkup")->trigger();
    Action("html32Form")->trigger();
    Restart(QStringLiteral("HTML5"));
    EXPECT_FALSE(Checked("cellEditing"));
    EXPECT_FALSE(Checked("showMarkup"));
    EXPECT_TRUE(Checked("html32Form"));

    // A form in another language than HTML is remembered too.
    Action("mediaWikiForm")->trigger();
    MainWindow& third = Restart();
    EXPECT_TRUE(Checked("mediaWikiForm"));
    EXPECT_EQ(third.Output().language, TableLanguage::mediaWiki);
}

// The settings beside the program win where they set a key, and a form that the tag list fixes
// stands; the other choices are still remembered.
TEST_F(RememberedChoices, TheSettingsFilesWin) {
    Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    Action("showBlocks")->trigger();
    Action("showFormat")->trigger();
    Action("html5Form")->trigger();
    folder.Write("cellquilt.INI", "[setting]\nShowBlocks=0\n");
    folder.Write("TAGLIST.TXT", "HTML3.2\n");
    MainWindow& w = Restart();
    EXPECT_FALSE(Checked("showBlocks"));
    EXPECT_TRUE(Checked("showFormat"));
    EXPECT_EQ(w.Output().form, HtmlForm::html32);
}

TEST_F(RememberedChoices, FileDialogsStartInTheLastFolder) {
    Start(QStringLiteral("HTML4.01"), StartWith(2, 2));
    const std::filesystem::path tables = folder.Path() / "tables";
    std::filesystem::create_directory(tables);
    std::ofstream(tables / "t.csv") << "a,b\n";
    services.fileAnswers << QString::fromStdString((tables / "t.csv").string());
    Action("openFile")->trigger();
    ASSERT_EQ(main->File(), std::nullopt) << "a CSV file gives the table no file";
    // The recent files are gone; the folder is remembered all the same.
    std::filesystem::remove_all(StateFolder());
    Restart();
    Action("openFile")->trigger();
    ASSERT_EQ(services.fileDialogStarts.size(), 2);
    EXPECT_EQ(services.fileDialogStarts.back(), QString::fromStdString(tables.string()));
}

} // namespace
} // namespace cq::testing
