/*
 * Checks where the preferences folder lies and that a set of preferences survives being written to
 * a file and read back. The folder cases pass both directory values as arguments, so the process
 * environment plays no part. The file cases work in a temporary folder and compare whole
 * Preferences values, so a field that wrongly keeps a bad value fails the test as well.
 */
#include "setup/Preferences.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace cq {
namespace {

using testing::TempFolder;

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Preferences, FolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* configHome;
        const char* home;
        std::optional<std::filesystem::path> folder;
    };
    const Case cases[] = {
        {"/c", "/h", "/c/cellquilt"},
        {nullptr, "/h", "/h/.config/cellquilt"},
        {"relative", "/h", "/h/.config/cellquilt"},
        {"", "/h", "/h/.config/cellquilt"},
        {nullptr, nullptr, std::nullopt},
        {"relative", "also", std::nullopt},
    };
    for (const Case& c : cases) {
        // A base that is unset, empty or relative is passed over: "relative" with "/h" gives
        // /h/.config/cellquilt, and with the relative home "also" there is no folder at all.
        EXPECT_EQ(PreferencesFolder(c.configHome, c.home), c.folder)
            << (c.configHome ? c.configHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(Preferences, WrittenAndReadBack) {
    TempFolder home;
    const std::filesystem::path folder = home.Path() / "config" / "cellquilt";
    EXPECT_EQ(ReadPreferences(folder / kPreferencesFileName), Preferences{}) << "no file yet";

    Preferences chosen;
    chosen.cellEditing = true;
    chosen.showBlocks = false;
    chosen.showMarkup = true;
    chosen.form = "html32";
    chosen.windowGeometry = "AdnQywADAAA=";
    chosen.markupPaneWidth = 240;
    // The space and each byte above ASCII come back as %XX while the slashes stay. The final FF is
    // not valid UTF-8, so the path has to be encoded byte by byte.
    chosen.lastFolder = "/tmp/a b/\xE8\xA1\xA8\xFF";
    EXPECT_TRUE(WritePreferences(folder, chosen));
    EXPECT_EQ(ReadWhole(folder / "preferences.ini"),
              "[preferences]\nCellEditing=1\nShowBlocks=0\nShowMarkup=1\nOutputForm=html32\n"
              "WindowGeometry=AdnQywADAAA=\nMarkupPaneWidth=240\n"
              "LastFolder=/tmp/a%20b/%E8%A1%A8%FF\n");
    EXPECT_EQ(ReadPreferences(folder / kPreferencesFileName), chosen);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700) << "the folder is the user's alone";

    for (const OutputFormName& form : kOutputFormNames) {
        chosen.form = std::string(form.name);
        EXPECT_TRUE(WritePreferences(folder, chosen));
        EXPECT_EQ(ReadPreferences(folder / kPreferencesFileName).form, form.name);
    }
}

// A value that cannot be read is not remembered; the others still are.
TEST(Preferences, ValuesThatCannotBeReadAreNotRemembered) {
    TempFolder home;
    // Section and key names match in any case, but the value HTML5 does not match html5. Only
    // CELLEDITING=1 survives.
    home.Write("preferences.ini", "[Preferences]\nshowformat=yes\nOutputForm=HTML5\n"
                                  "MarkupPaneWidth=-3\nLastFolder=relative/folder\n"
                                  "WindowGeometry=\nCELLEDITING=1\n");
    Preferences expected;
    expected.cellEditing = true;
    EXPECT_EQ(ReadPreferences(home.Path() / "preferences.ini"), expected);
    // In "%zz" no hex digits follow the percent sign, so the whole folder is dropped; a pane width
    // of 0 is dropped too.
    home.Write("preferences.ini", "[preferences]\nLastFolder=/a%zz\nMarkupPaneWidth=0\n");
    EXPECT_EQ(ReadPreferences(home.Path() / "preferences.ini"), Preferences{});
}

} // namespace
} // namespace cq
