#include "import/TableImport.h"
#include "model/TableFixture.h"
#include "session/FileNameLine.h"
#include "session/RecentFiles.h"
#include "session/RecoveryCopy.h"
#include "session/RecoveryStore.h"
#include "session/StateFolder.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cq::testing {
namespace {

// directory_iterator gives its entries in no fixed order, hence the sort. This overload throws
// when the folder is missing, so an empty result means that the folder exists and has nothing in
// it.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(StateFolder, XdgStateHomeWhenAbsoluteElseTheHomesLocalState) {
    EXPECT_EQ(StateFolder("/s", "/h"), std::filesystem::path("/s/cellquilt"));
    EXPECT_EQ(StateFolder(nullptr, "/h"), std::filesystem::path("/h/.local/state/cellquilt"));
    EXPECT_EQ(StateFolder("", "/h"), std::filesystem::path("/h/.local/state/cellquilt"));
    EXPECT_EQ(StateFolder("rel/ative", "/h"), std::filesystem::path("/h/.local/state/cellquilt"));
    EXPECT_EQ(StateFolder(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(StateFolder("x", "y"), std::nullopt);

    TempFolder folder;
    const auto made = folder.Path() / "a" / "b" / "cellquilt";
    EXPECT_EQ(MakePrivateFolder(made), 0);
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(MakePrivateFolder(made), 0) << "an existing folder is fine";
    folder.Write("file", "");
    EXPECT_EQ(MakePrivateFolder(folder.Path() / "file" / "cellquilt"), ENOTDIR);
}

// Any bytes come back, each line printable ASCII without blanks; a broken escape gives nothing.
TEST(FileNameLine, AnyBytesComeBackFromOneLine) {
    const std::string names[] = {"/home/u/page.html", "/a b/%41\n\r\t.html",
                                 "/\x95\x5C\x8E\xA6/\xff\x01", std::string("/nul\0x", 6)};
    for (const std::string& name : names) {
        const std::string line = EncodeFileNameLine(name);
        for (const char c : line) {
            EXPECT_TRUE(c > 0x20 && c < 0x7F) << line;
        }
        EXPECT_EQ(DecodeFileNameLine(line), name) << line;
    }
    EXPECT_EQ(EncodeFileNameLine("/a b%"), "/a%20b%25");
    EXPECT_EQ(DecodeFileNameLine("/a%2"), std::nullopt);
    EXPECT_EQ(DecodeFileNameLine("/a%G0"), std::nullopt);
    EXPECT_EQ(DecodeFileNameLine("/a%4a"), "/aJ");
}

TEST(RecentFiles, NewestFirstWithoutRepeatsAtMostTen) {
    RecentFiles files;
    // Twelve names go into ten places, so /f1 and /f2 drop off the end and /f3 becomes the last.
    for (int i = 1; i <= 12; ++i) {
        PutFirst(files, "/f" + std::to_string(i));
    }
    ASSERT_EQ(files.size(), kMaxRecentFiles);
    EXPECT_EQ(files.front(), "/f12");
    EXPECT_EQ(files.back(), "/f3");
    // /f5 is already in the list, so it moves to the front instead of being added, and nothing
    // drops off.
    PutFirst(files, "/f5");
    EXPECT_EQ(files.size(), kMaxRecentFiles);
    EXPECT_EQ(files[0], "/f5");
    EXPECT_EQ(files[1], "/f12");
    EXPECT_EQ(std::count(files.begin(), files.end(), "/f5"), 1);
    Remove(files, "/f12");
    EXPECT_EQ(files[1], "/f11");

    TempFolder folder;
    const auto list = folder.Path() / "recent-files";
    EXPECT_TRUE(ReadRecentFiles(list).empty()) << "no file yet";
    files = {"/a b/\x95\x5C.html", "/line\nbreak.html", "/x.csv"};
    EXPECT_EQ(WriteRecentFiles(list, files), "");
    EXPECT_EQ(ReadRecentFiles(list), files);
    // Lines that name no absolute file are passed over; the rest beyond ten are not read.
    std::string lines = "relative.html\n/bad%zz\n\n";
    // The three lines before these take up none of the ten places: /n0 to /n9 are read, /n10 and
    // /n11 are not.
    for (int i = 0; i < 12; ++i) {
        lines += "/n" + std::to_string(i) + "\n";
    }
    folder.Write("recent-files", lines);
    const RecentFiles read = ReadRecentFiles(list);
    ASSERT_EQ(read.size(), kMaxRecentFiles);
    EXPECT_EQ(read.front(), "/n0");
    EXPECT_EQ(read.back(), "/n9");
}

// The copy opens as the table it was made of, and its header gives back the file name and tag
// case as they were.
TEST(RecoveryCopy, GivesBackTheTableItsFileAndTagCase) {
    TableDocument doc = MakeTable(3, 2, {GridRect{1, 1, 2, 1}});
    doc.caption = "題";
    doc.grid.SetText(3, 2, "<b>太</b> &amp;");
    // Both are used again in all four rounds, so composing must replace what the last round left
    // in them.
    MarkupBuffer buffer;
    std::string copy;
    for (const bool lower : {false, true}) {
        for (const std::optional<std::filesystem::path>& file :
             {std::optional<std::filesystem::path>(),
              std::optional<std::filesystem::path>("/a b/\x95\x5C\n.html")}) {
            ComposeRecoveryCopy(doc, RecoveryHeader{file, lower}, buffer, copy);
            const std::optional<ParsedRecoveryCopy> parsed = ParseRecoveryCopy(copy);
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->header.file, file);
            EXPECT_EQ(parsed->header.lowerCaseTags, lower);
            const ImportedTable table = ImportHtmlTable(parsed->markup, doc);
            ASSERT_TRUE(table.table);
            EXPECT_EQ(Picture(*table.table), Picture(doc));
            EXPECT_EQ(table.table->caption, "題");
            EXPECT_EQ(table.table->grid.Text(3, 2), "<b>太</b> &amp;");
        }
    }
    // Three texts that are no copy: one without the header, one whose comment is never closed, and
    // one whose header says nothing of the tag case.
    EXPECT_EQ(ParseRecoveryCopy("<TABLE></TABLE>"), std::nullopt);
    EXPECT_EQ(ParseRecoveryCopy("<!-- Cellquilt recovery copy\nfile=x"), std::nullopt);
    EXPECT_EQ(ParseRecoveryCopy("<!-- Cellquilt recovery copy\nfile=\n-->\n"), std::nullopt);
}

// Copies and lock files are the user's alone in a folder others may read, and under any umask;
// a copy left readable by an earlier run is made private by the next write. A folder that cannot
// be made or written gives the system's reason.
TEST(RecoveryStore, CopiesAndLocksArePrivateWhateverTheFolder) {
    TempFolder folder;
    const auto state = folder.Path() / "cellquilt";
    std::filesystem::create_directory(state);
    std::filesystem::permissions(state, std::filesystem::perms(0755));
    const mode_t umask = ::umask(0);
    std::optional<RecoveryStore> store = RecoveryStore::Open(state);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Write("copy").Replaced());
    ::chmod(store->CopyPath().c_str(), 0644);
    ASSERT_TRUE(store->Write("again").Replaced());
    ::umask(umask);
    const std::vector<std::string> names = Names(state);
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        struct stat info {};
        ASSERT_EQ(::stat((state / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
    }

    folder.Write("file", "");
    int error = 0;
    EXPECT_FALSE(RecoveryStore::Open(folder.Path() / "file", &error));
    EXPECT_EQ(error, ENOTDIR) << "a file where the folder should be";
    EXPECT_FALSE(RecoveryStore::Open(folder.Path() / "file" / "cellquilt", &error));
    EXPECT_EQ(error, ENOTDIR);
}

// What the copy records of the table's page comes back as it was; a record that cannot be read
// is left out, and the copy still gives its table and file.
TEST(RecoveryCopy, GivesBackThePageRecord) {
    const TableDocument doc = MakeTable(1, 1, {});
    const PageRecord record{PageIdentity{4520, 0xfedcba9876543210, 1'767'225'600'123'456'789},
                            TablePlace{603, 1200, "Shift JIS"}, 2, 0x0123456789abcdef};
    MarkupBuffer buffer;
    std::string copy;
    ComposeRecoveryCopy(doc, RecoveryHeader{"/p/page.html", false, record}, buffer, copy);
    std::optional<ParsedRecoveryCopy> parsed = ParseRecoveryCopy(copy);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header.page, record);
    EXPECT_EQ(parsed->header.file, "/p/page.html");

    for (const char* broken :
         {"page=11a0 fe\nplace=25b 4b0 2 12 UTF-8\n", "page=11a0 fe 1\nplace=4b0 25b 2 12 UTF-8\n",
          "page=11a0 fe 1\nplace=25b 4b0 2 12\n", "page=11a0 fe 1\nplace=25b 11a1 2 12 UTF-8\n",
          "place=25b 4b0 2 12 UTF-8\n", "page=11a0 zz 1\nplace=1 2 3 4 x\n"}) {
        const std::string bytes = std::string("<!-- Cellquilt recovery copy\nfile=/p/x.html\n") +
                                  broken + "-->\n<TABLE></TABLE>";
        parsed = ParseRecoveryCopy(bytes);
        ASSERT_TRUE(parsed) << broken;
        EXPECT_EQ(parsed->header.page, std::nullopt) << broken;
        EXPECT_EQ(parsed->header.file, "/p/x.html");
        EXPECT_EQ(parsed->markup, "<TABLE></TABLE>");
    }
}

// A copy is offered only once its writer is gone: not while the store lives, nor to a second
// finder while the first holds it; it stays when kept, and nothing stays after a normal end.
TEST(RecoveryStore, ACopyIsOfferedOnlyWhenItsWriterIsGone) {
    TempFolder folder;
    const auto state = folder.Path() / "state" / "cellquilt";
    {
        std::optional<RecoveryStore> store = RecoveryStore::Open(state);
        ASSERT_TRUE(store);
        std::optional<RecoveryStore> second = RecoveryStore::Open(state);
        ASSERT_TRUE(second);
        EXPECT_NE(store->CopyPath(), second->CopyPath()) << "two programs never share a copy";
        EXPECT_TRUE(store->Write("one").Replaced());
        EXPECT_EQ(FileBytes(store->CopyPath()), "one");
        EXPECT_TRUE(FindAbandonedCopies(state).empty()) << "its writer still runs";
        store->Remove();
        EXPECT_FALSE(std::filesystem::exists(store->CopyPath()));
        EXPECT_TRUE(second->Write("two").Replaced());
    }
    EXPECT_TRUE(Names(state).empty()) << "a normal end leaves nothing";

    std::filesystem::path kept;
    {
        std::optional<RecoveryStore> store = RecoveryStore::Open(state);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->Write("kept").Replaced());
        store->Keep();
        kept = store->CopyPath();
    }
    // A lock file whose program ended without a copy goes.
    { RecoveryStore::Open(state)->Keep(); }
    EXPECT_EQ(Names(state).size(), 3u);
    {
        std::vector<AbandonedCopy> found = FindAbandonedCopies(state);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].Path(), kept);
        EXPECT_EQ(FileBytes(found[0].Path()), "kept");
        EXPECT_EQ(Names(state).size(), 2u) << "the copy and its lock stay";
        EXPECT_TRUE(FindAbandonedCopies(state).empty()) << "held by the first finder";
    }
    // Newest first; a copy without a lock file is offered too.
    std::filesystem::last_write_time(kept, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
    const auto lockless = state / "recovery-1-00.html";
    std::ofstream(lockless) << "lockless";
    std::vector<AbandonedCopy> found = FindAbandonedCopies(state);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Path(), lockless);
    EXPECT_EQ(found[1].Path(), kept);
    found[0].Discard();
    found[1].Discard();
    EXPECT_TRUE(Names(state).empty());
}

} // namespace
} // namespace cq::testing
