#include "GuiFixture.h"
#include "html/TableHtml.h"
#include "preview/PreviewPage.h"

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
    TFMain& StartIn(const std::string& folderName, std::string_view browser) {
        const std::filesystem::path home = folder.Path() / folderName;
        std::filesystem::create_directories(home);
        std::ofstream(home / "WEFTPAD.INI") << "[Prog]\nBrowser=" << browser << "\n";
        StartResult result =
            StartCellquilt(services, QString::fromStdString((home / "cellquilt").string()),
                           QStringLiteral("HTML4"));
        main = std::move(result.main);
        return *main;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(PreviewCommand, WritesThePageAndStartsTheBrowserOnIt) {
    TFMain& w = StartIn("app", "/usr/bin/browser");
    SetText(1, 1, "表");
    Action("MWBrowser")->trigger();
    const std::filesystem::path page = w.Output().FPreviewFile;
    EXPECT_EQ(page, folder.Path() / "app" / "quiltview.html");
    EXPECT_EQ(Read(page),
              BuildPreviewPage(w.Document(), w.Output(), BuildTableHtml(w.Document(), w.Output())));
    ASSERT_EQ(services.starts.size(), 1u);
    EXPECT_EQ(services.starts[0].program, QStringLiteral("/usr/bin/browser"));
    EXPECT_EQ(services.starts[0].arguments, QStringList{QString::fromStdString(page.string())});
    // Every use rewrites the page from the table as it is now.
    SetText(1, 1, "changed");
    Action("MWBrowser")->trigger();
    EXPECT_EQ(Read(page),
              BuildPreviewPage(w.Document(), w.Output(), BuildTableHtml(w.Document(), w.Output())));
    EXPECT_EQ(services.starts.size(), 2u);
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(PreviewCommand, PathsReachTheBrowserAsLiteralArguments) {
    struct Case {
        const char* folder;
        const char* setting;
        QString program;
        QStringList arguments; // the page's path follows
    };
    const Case cases[] = {
        // Blanks in the preview folder, and a browser path with blanks but no quotation mark.
        {"my previews", "/opt/my browser/browser", QStringLiteral("/opt/my browser/browser"), {}},
        // A quoted setting is a command line with arguments of its own.
        {"quoted",
         R"("/opt/my browser/browser" --new-window "--profile=a b")",
         QStringLiteral("/opt/my browser/browser"),
         {QStringLiteral("--new-window"), QStringLiteral("--profile=a b")}},
        // Shell metacharacters in either path are plain text.
        {"a;b $(touch x) `id` & | > 'q' \"dq\"",
         "/bin/echo;touch y|$(id)&",
         QStringLiteral("/bin/echo;touch y|$(id)&"),
         {}},
    };
    for (const Case& c : cases) {
        services.starts.clear();
        TFMain& w = StartIn(c.folder, c.setting);
        Action("MWBrowser")->trigger();
        const QString page = QString::fromStdString(w.Output().FPreviewFile);
        EXPECT_TRUE(std::filesystem::exists(w.Output().FPreviewFile)) << c.folder;
        ASSERT_EQ(services.starts.size(), 1u) << c.folder;
        EXPECT_EQ(services.starts[0].program, c.program) << c.folder;
        EXPECT_EQ(services.starts[0].arguments, c.arguments + QStringList{page}) << c.folder;
    }
}

TEST_F(PreviewCommand, EmptySettingWritesThePageAndStartsNothing) {
    TFMain& w = StartIn("app", "");
    Action("MWBrowser")->trigger();
    EXPECT_TRUE(std::filesystem::exists(w.Output().FPreviewFile));
    EXPECT_TRUE(services.starts.empty());
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(PreviewCommand, PageThatCannotBeWrittenIsReportedAndStartsNothing) {
    TFMain& w = StartIn("app", "/usr/bin/browser");
    const std::filesystem::path home = folder.Path() / "app";
    // A page path whose folder is a plain file fails for every user; a folder without write
    // permission fails for all but the superuser.
    folder.Write("plain", "");
    struct Case {
        std::filesystem::path page;
        int error;
    };
    std::vector<Case> cases = {{folder.Path() / "plain" / "quiltview.html", ENOTDIR}};
    if (::geteuid() != 0) {
        std::filesystem::permissions(home, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        cases.push_back({home / "quiltview.html", EACCES});
    }
    for (const Case& c : cases) {
        services.messages.clear();
        w.Output().FPreviewFile = c.page.string();
        Action("MWBrowser")->trigger();
        const QString expected =
            QStringLiteral("プレビューページ \"%1\" を書き込めません。\n%2")
                .arg(QString::fromStdString(c.page.string()),
                     QString::fromStdString(std::system_category().message(c.error)));
        EXPECT_EQ(services.messages, QStringList{expected});
        EXPECT_TRUE(services.starts.empty());
    }
    std::filesystem::permissions(home, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
}

} // namespace
} // namespace cq::testing
