#include "files/FileReplace.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace cq::testing {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::size_t EntryCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(FileReplace, WritesAndReplacesWholeLeavingNothingBehind) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    EXPECT_EQ(ReplaceFileContents(page, std::string("first\r\n\0page", 13)), "");
    EXPECT_EQ(Read(page), std::string("first\r\n\0page", 13));
    EXPECT_EQ(ReplaceFileContents(page, "second"), "");
    EXPECT_EQ(Read(page), "second");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(FileReplace, FailureGivesTheReasonAndKeepsTheOldFile) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    folder.Write("quiltview.html", "old");
    folder.Write("plain", "");
    std::filesystem::create_directory(folder.Path() / "dir.html");
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "missing" / "quiltview.html", "x"),
              "No such file or directory");
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "plain" / "quiltview.html", "x"),
              "Not a directory");
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "dir.html", "x"), "Is a directory");
    EXPECT_EQ(EntryCount(folder.Path()), 3u) << "no temporary file is left";
    if (::geteuid() != 0) { // the superuser writes into any folder
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_EQ(ReplaceFileContents(page, "new"), "Permission denied");
        EXPECT_EQ(Read(page), "old");
    }
}

TEST(FileReplace, RemoveIfStillRemovesOnlyTheFileWritten) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    const auto link = folder.Path() / "link.html";
    FileIdentity written;
    ASSERT_EQ(ReplaceFileContents(page, "page", &written), "");
    std::filesystem::create_symlink(page, link);
    EXPECT_FALSE(RemoveIfStill(link, written)) << "a link to the file is not the file";
    EXPECT_TRUE(std::filesystem::exists(link));
    FileIdentity rewritten;
    ASSERT_EQ(ReplaceFileContents(page, "page", &rewritten), "");
    EXPECT_NE(rewritten, written);
    EXPECT_FALSE(RemoveIfStill(page, written)) << "written again since";
    EXPECT_TRUE(RemoveIfStill(page, rewritten));
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_FALSE(RemoveIfStill(page, rewritten));
}

} // namespace
} // namespace cq::testing
