#include "setup/VersionDetection.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace cq {
namespace {

TEST(VersionDetection, Cases) {
    struct Case {
        std::optional<std::string> tagList; // the file's whole content, nullopt when absent
        const char* argument;
        // In these cases 1 goes with an argument that does not begin with HTML in any letter case,
        // such as XHTML, and 2 with an unknown version, such as HTML6. A tag list that does not
        // match gives 2, even an empty one.
        int exitCode;
        // Compared only when exitCode is 0; the failing rows hold html32 as a filler.
        HtmlForm form;
    };
    const Case cases[] = {
        // The tag list decides; the argument is not looked at.
        {"HTML4.01\r\n<a>\r\n", "HTML3.2", 0, HtmlForm::html4},
        {"HTML3.2\n", "HTML4.01", 0, HtmlForm::html32},
        {"HTML4", "", 0, HtmlForm::html4},
        {"HTML5\r\n", "HTML4.01", 0, HtmlForm::html5},
        {"html5\r\n", "HTML5", 2, HtmlForm::html32},
        {" HTML5\r\n", "", 2, HtmlForm::html32},
        {"HTML4.0\rmore", "", 0, HtmlForm::html4},
        {"html4.01\r\n", "HTML4.01", 2, HtmlForm::html32},
        {" HTML4.01\r\n", "HTML4.01", 2, HtmlForm::html32},
        {"HTML2.0\r\n", "", 2, HtmlForm::html32},
        {"HTML\r\nHTML4\r\n", "", 2, HtmlForm::html32},
        {"", "HTML4.01", 2, HtmlForm::html32},
        {"\xEF\xBB\xBFHTML4.01\r\n", "", 0, HtmlForm::html4},
        {std::string("\0\x01\x02HTML4", 8), "HTML4", 2, HtmlForm::html32},
        // Without a tag list the argument decides, upper-cased.
        {std::nullopt, "html4.01", 0, HtmlForm::html4},
        {std::nullopt, "Html3.2", 0, HtmlForm::html32},
        {std::nullopt, "HTML4", 0, HtmlForm::html4},
        {std::nullopt, "HTML", 2, HtmlForm::html32},
        {std::nullopt, "html5", 0, HtmlForm::html5},
        {std::nullopt, "HTML5.2", 0, HtmlForm::html5},
        {std::nullopt, " HTML5", 1, HtmlForm::html32},
        {std::nullopt, "HTML 5", 2, HtmlForm::html32},
        {std::nullopt, "HTML6", 2, HtmlForm::html32},
        {std::nullopt, "HTML2.0", 2, HtmlForm::html32},
        {std::nullopt, "htmlx", 2, HtmlForm::html32},
        {std::nullopt, "XHTML", 1, HtmlForm::html32},
        {std::nullopt, "HTM", 1, HtmlForm::html32},
        {std::nullopt, "", 1, HtmlForm::html32},
    };
    for (const Case& c : cases) {
        testing::TempFolder folder;
        std::optional<std::string> line;
        if (c.tagList) {
            line = ReadTagListFirstLine(folder.Write("TAGLIST.TXT", *c.tagList));
            // An empty file must still give a line: with nullopt, the argument HTML4.01 of that
            // row would decide and the exit code would be 0, not 2.
            ASSERT_TRUE(line);
        }
        const VersionDecision d = DetectHtmlVersion(line, c.argument);
        const std::string label = c.tagList.value_or("(no tag list)") + " / " + c.argument;
        EXPECT_EQ(d.exitCode, c.exitCode) << label;
        if (c.exitCode == 0) {
            EXPECT_EQ(d.form, c.form) << label;
        }
    }
}

TEST(VersionDetection, ReadsOnlyTheHeadOfALargeTagList) {
    testing::TempFolder folder;
    // The first line is 10,000,008 bytes long, so reading on to its line break would return far
    // more than 4096 bytes.
    const std::string huge = "HTML4.01" + std::string(10'000'000, 'x') + "\r\nsecond\r\n";
    const auto line = ReadTagListFirstLine(folder.Write("TAGLIST.TXT", huge));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->substr(0, 8), "HTML4.01");
    EXPECT_LE(line->size(), 4096u);
}

// A tag list that cannot be read gives the system's reason, which the superuser meets too: a
// folder cannot be read as a file. (Start-up finds only regular files; a file of mode 000 is
// tried there.)
TEST(VersionDetection, ATagListThatCannotBeReadGivesTheReason) {
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "TAGLIST.TXT");
    int error = 0;
    EXPECT_EQ(ReadTagListFirstLine(folder.Path() / "TAGLIST.TXT", &error), std::nullopt);
    EXPECT_EQ(error, EISDIR);
    // The variable still holds EISDIR, so ENOENT below shows that this call set it anew.
    EXPECT_EQ(ReadTagListFirstLine(folder.Path() / "missing.txt", &error), std::nullopt);
    EXPECT_EQ(error, ENOENT);
}

// Without a tag list the second argument is the file, whatever it names; with one, the first
// argument that names something there, so that a version or any other word is ignored.
TEST(VersionDetection, FileArgumentByTheTagList) {
    testing::TempFolder folder;
    const std::string page = folder.Write("page.html", "").string();
    const std::string missing = (folder.Path() / "missing.html").string();
    const struct {
        bool tagList;
        std::string first, second;
        std::optional<std::string> file;
    } cases[] = {
        {false, "HTML4", page, page},
        {false, "HTML4", missing, missing},
        {false, page, "", std::nullopt},
        {false, "HTML4", "", std::nullopt},
        {true, "XHTML", "", std::nullopt},
        {true, missing, "", std::nullopt},
        {true, page, "", page},
        {true, "HTML4.01", page, page},
        {true, "HTML4.01", missing, std::nullopt},
        {true, page, missing, page},
        {true, "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<std::filesystem::path> file =
            FileArgument(c.tagList, c.first, c.second);
        EXPECT_EQ(file ? std::optional(file->string()) : std::nullopt, c.file)
            << c.tagList << " " << c.first << " " << c.second;
    }
}

} // namespace
} // namespace cq
