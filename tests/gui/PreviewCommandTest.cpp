/*
 * Checks the preview command from the browser setting to the recorded start: the page is written
 * first, then the browser is started with the page's path as its last argument. StartIn gives each
 * window a program folder with its own settings file, and the fixture's services record starts and
 * message boxes and supply start errors. Trouble with the browser still leaves a page and goes to
 * the status bar; trouble with the page goes to a message box and starts nothing. Tests that loop
 * over cases clear those records first, so that each count belongs to one case.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "app/Messages.h"
#include "html/TableHtml.h"
#include "preview/PreviewPage.h"
#include "support/ConvertersWithoutCp932.h"
#include "support/FileBytes.h"

#include <QLabel>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace cq::testing {
namespace {

class PreviewCommand : public GuiTest {
protected:
    // Starts the program from `folder` (created inside the test's folder) with this browser
    // setting; the preview page lies there.
    MainWindow& StartIn(const std::string& folderName, std::string_view browser) {
        const std::filesystem::path home = folder.Path() / folderName;
        std::filesystem::create_directories(home);
        // The stream is a temporary, closed at the end of this statement, so the settings are
        // complete on disk before the program starts and reads them.
        std::ofstream(home / "WEFTPAD.INI") << "[Prog]\nBrowser=" << browser << "\n";
        StartResult result = StartCellquilt(services, home / "cellquilt", "HTML4");
        // The fixture's main takes over the new window in place of the one from an earlier call,
        // so a reference returned by that earlier call must not be used any more.
        main = std::move(result.main);
        return *main;
    }
};

TEST_F(PreviewCommand, WritesThePageAndStartsTheBrowserOnIt) {
    MainWindow& w = StartIn("app", "/usr/bin/browser");
    SetText(1, 1, "表");
    Action("openPreview")->trigger();
    const std::filesystem::path page = w.Output().previewFile;
    EXPECT_EQ(page, folder.Path() / "app" / "quiltview.html");
    // The expected page is built from the window's own document and output settings, so the test
    // compares bytes without spelling out the page; value() also demands that building it
    // succeeded.
    EXPECT_EQ(FileBytes(page),
              BuildPreviewPage(w.Document(), w.Output(), BuildTableMarkup(w.Document(), w.Output()))
                  .value());
    ASSERT_EQ(services.starts.size(), 1u);
    EXPECT_EQ(services.starts[0].program, "/usr/bin/browser");
    // The path is one whole argument, and the only one, since this setting has no quotation mark
    // and so is all program name.
    EXPECT_EQ(services.starts[0].arguments, std::vector{page.string()});
    // Every use rewrites the page from the table as it is now.
    SetText(1, 1, "changed");
    Action("openPreview")->trigger();
    EXPECT_EQ(FileBytes(page),
              BuildPreviewPage(w.Document(), w.Output(), BuildTableMarkup(w.Document(), w.Output()))
                  .value());
    EXPECT_EQ(services.starts.size(), 2u);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
}

// Each case compares the program and the argument list separately, so a path split at a blank or
// changed by quoting shows up as a different list. The folder names hold no slash, so each makes a
// single folder.
TEST_F(PreviewCommand, PathsReachTheBrowserAsLiteralArguments) {
    struct Case {
        const char* folder;
        const char* setting;
        std::string program;
        std::vector<std::string> arguments; // the page's path follows
    };
    const Case cases[] = {
        // Blanks in the preview folder, and a browser path with blanks but no quotation mark.
        {"my previews", "/opt/my browser/browser", "/opt/my browser/browser", {}},
        // A quoted setting is a command line with arguments of its own; three quotation marks
        // stand for one.
        {"quoted",
         R"("/opt/my browser/browser" --new-window "--profile=a b" """x""")",
         "/opt/my browser/browser",
         {"--new-window", "--profile=a b", "\"x\""}},
        // Shell metacharacters in either path are plain text.
        {"a;b $(touch x) `id` & | > 'q' \"dq\"",
         "/bin/echo;touch y|$(id)&",
         "/bin/echo;touch y|$(id)&",
         {}},
    };
    for (const Case& c : cases) {
        // Without this, starts[0] would still be the start of the case before.
        services.starts.clear();
        MainWindow& w = StartIn(c.folder, c.setting);
        Action("openPreview")->trigger();
        // Refers into the window of this round, which the next StartIn replaces.
        const std::string& page = w.Output().previewFile;
        EXPECT_TRUE(std::filesystem::exists(page)) << c.folder;
        ASSERT_EQ(services.starts.size(), 1u) << c.folder;
        EXPECT_EQ(services.starts[0].program, c.program) << c.folder;
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(page);
        EXPECT_EQ(services.starts[0].arguments, arguments) << c.folder;
    }
}

// No browser set, or one that cannot be started: the page is written and the status bar says
// why in one line, until the next click on the grid; no message box.
TEST_F(PreviewCommand, BrowserThatIsNotSetOrCannotStartIsReportedInTheStatusBar) {
    const std::filesystem::path home = folder.Path() / "app";
    // Lies inside the folder StartIn makes, so the file itself can only be created once the window
    // of a case is up.
    const std::string plain = (home / "plain").string();
    struct Case {
        std::string setting;
        int error; // what the start gives
        QString status;
    };
    // Error 0 marks the settings that are refused before any start is tried. The folder and the
    // plain file both fail with EACCES, yet expect different texts, so the error number alone does
    // not decide the message. E2BIG stands for an error without a text of its own, where the
    // system's message is appended.
    const Case cases[] = {
        {"", 0, QStringLiteral("ﾌﾞﾗｳｻﾞが設定されていません (WEFTPAD.INI の [Prog] Browser)")},
        {R"("")", 0, QStringLiteral("ﾌﾞﾗｳｻﾞが設定されていません (WEFTPAD.INI の [Prog] Browser)")},
        {R"("/opt/browser --new)", 0,
         QStringLiteral("ﾌﾞﾗｳｻﾞの設定の引用符が閉じていません: \"/opt/browser --new")},
        {R"("/opt/browser" "a)", 0,
         QStringLiteral("ﾌﾞﾗｳｻﾞの設定の引用符が閉じていません: \"/opt/browser\" \"a")},
        {"/opt/missing", ENOENT, QStringLiteral("ﾌﾞﾗｳｻﾞ \"/opt/missing\" が見つかりません")},
        {home.string(), EACCES,
         QStringLiteral("ﾌﾞﾗｳｻﾞ \"%1\" はﾌｫﾙﾀﾞです").arg(QString::fromStdString(home.string()))},
        {plain, EACCES,
         QStringLiteral("ﾌﾞﾗｳｻﾞ \"%1\" は実行できません").arg(QString::fromStdString(plain))},
        {"/opt/browser", E2BIG,
         QStringLiteral("ﾌﾞﾗｳｻﾞ \"/opt/browser\" を起動できません: ") +
             QString::fromStdString(std::system_category().message(E2BIG))},
    };
    for (const Case& c : cases) {
        services.starts.clear();
        services.startError = c.error;
        MainWindow& w = StartIn("app", c.setting);
        std::ofstream(plain) << "";
        // All cases share one folder, so a page left by the case before would satisfy the check
        // below even if this one wrote nothing.
        std::filesystem::remove(w.Output().previewFile);
        Action("openPreview")->trigger();
        EXPECT_TRUE(std::filesystem::exists(w.Output().previewFile)) << c.setting;
        // A failed start is recorded too: ENOENT gives one entry, an unclosed quotation mark none.
        EXPECT_EQ(services.starts.size(), c.error != 0 ? 1u : 0u) << c.setting;
        EXPECT_EQ(w.Status().NotePanel()->text(), c.status) << c.setting;
        EXPECT_TRUE(services.messages.isEmpty());
        ClickCell(w, 1, 1);
        EXPECT_EQ(w.Status().NotePanel()->text(), QString()) << c.setting;
    }
}

TEST_F(PreviewCommand, PageThatCannotBeWrittenIsReportedAndStartsNothing) {
    MainWindow& w = StartIn("app", "/usr/bin/browser");
    const std::filesystem::path home = folder.Path() / "app";
    // A page path whose folder is a plain file fails for every user; a folder without write
    // permission fails for all but the superuser.
    folder.Write("plain", "");
    struct Case {
        std::filesystem::path page;
        int error;
    };
    std::vector<Case> cases = {{folder.Path() / "plain" / "quiltview.html", ENOTDIR}};
    // The superuser could write into the folder all the same, so the second case would fail there;
    // the list then holds the ENOTDIR case alone.
    if (::geteuid() != 0) {
        std::filesystem::permissions(home, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        cases.push_back({home / "quiltview.html", EACCES});
    }
    for (const Case& c : cases) {
        services.messages.clear();
        // Set directly in the output settings, so one window serves both cases without a restart.
        w.Output().previewFile = c.page.string();
        Action("openPreview")->trigger();
        // Both values go into one arg call, which fills %1 and %2 in a single pass; a percent sign
        // in the path is not taken for a place to fill.
        const QString expected =
            QStringLiteral("プレビューページ \"%1\" を書き込めません。\n%2")
                .arg(QString::fromStdString(c.page.string()), SystemReasonText(c.error));
        // Comparing the whole list also shows that there was exactly one message.
        EXPECT_EQ(services.messages, QStringList{expected});
        EXPECT_TRUE(services.starts.empty());
    }
    // Entries of a folder without write permission cannot be removed, so the right is given back.
    // The loop uses EXPECT and not ASSERT, so a failed check still gets here.
    std::filesystem::permissions(home, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

TEST_F(PreviewCommand, MissingConverterIsReportedAndNothingIsWrittenOrStarted) {
    const ConvertersWithoutCp932 converters;
    services.converters = &converters;
    MainWindow& w = StartIn("app", "/usr/bin/browser");
    Action("openPreview")->trigger();
    const QString page = QString::fromStdString(w.Output().previewFile);
    EXPECT_EQ(services.messages,
              QStringList{QStringLiteral("プレビューページ \"%1\" を書き込めません。\n"
                                         "このシステムには UTF-8 から CP932 への文字コード変換 "
                                         "(iconv) がありません。")
                              .arg(page)});
    // Unlike a browser that cannot start, a failed conversion leaves no page behind, not even an
    // empty one.
    EXPECT_FALSE(std::filesystem::exists(w.Output().previewFile));
    EXPECT_TRUE(services.starts.empty());
}

} // namespace
} // namespace cq::testing
