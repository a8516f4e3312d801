#include "page/TableFile.h"

#include "import/PageTables.h"
#include "model/TableStart.h"
#include "support/PutBackPages.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace cq {
namespace {

constexpr std::string_view kPage =
    "<p>before</p>\n<table><tr><td>a</td></tr></table>\n<p>after</p>\n";

PageWithTable Page() {
    const std::size_t begin = kPage.find("<table>");
    const std::size_t end = kPage.find("</table>") + 8;
    return PageWithTable{std::string(kPage), TablePlace{begin, end, "US-ASCII"}};
}

TableFile OpenedPage(const char* name) {
    return TableFile::Read(name, Page(), 0, HtmlForm::html4, 7);
}

FileContents OnDisk(std::string bytes) {
    return FileContents{std::move(bytes), ReadFailure::none, 0};
}

FileContents Missing() {
    return FileContents{{}, ReadFailure::system, ENOENT};
}

// The save's route follows from the table's file and what the target holds now.
TEST(TableFile, RouteOfASaveFollowsTheFileAndTheDisk) {
    const TableFile opened = OpenedPage("/p/page.html");
    const TableFile none;
    const TableFile csv = TableFile::Read("/p/t.csv", std::nullopt, 0, HtmlForm::html4, 0);
    const TableFile oldCopy = TableFile::Recorded("/p/page.html", std::nullopt, HtmlForm::html4);
    TableFile restored = TableFile::Recorded("/p/page.html", opened.Record(), HtmlForm::html4);
    struct Case {
        const char* what;
        const TableFile& file;
        const char* target;
        FileContents onDisk;
        SaveRoute route;
    };
    const Case cases[] = {
        {"own page as read", opened, "/p/page.html", OnDisk(std::string(kPage)),
         SaveRoute::ownPage},
        {"own page, named another way", opened, "/p/../p/page.html", OnDisk(std::string(kPage)),
         SaveRoute::ownPage},
        {"own page changed", opened, "/p/page.html", OnDisk(std::string(kPage) + "x"),
         SaveRoute::ownPageChanged},
        {"own page gone", opened, "/p/page.html", Missing(), SaveRoute::ownPageChanged},
        {"restored, page as recorded", restored, "/p/page.html", OnDisk(std::string(kPage)),
         SaveRoute::ownPage},
        {"restored, page changed", restored, "/p/page.html", OnDisk("<table></table>"),
         SaveRoute::ownPageChanged},
        {"restored, page gone", restored, "/p/page.html", Missing(), SaveRoute::newPage},
        {"old copy without a record", oldCopy, "/p/page.html", OnDisk(std::string(kPage)),
         SaveRoute::otherPage},
        {"another page", opened, "/p/other.html", OnDisk("<p>x</p>"), SaveRoute::otherPage},
        {"another file that cannot be read", opened, "/p/other.html",
         FileContents{{}, ReadFailure::system, EACCES}, SaveRoute::otherPage},
        {"an empty file", none, "/p/empty.html", OnDisk(""), SaveRoute::newPage},
        {"no file there", none, "/p/new.html", Missing(), SaveRoute::newPage},
        {"a table of separated text onto its file", csv, "/p/t.csv", OnDisk("a,b\n"),
         SaveRoute::otherPage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteOfSave(c.file, c.target, c.onDisk), c.route) << c.what;
    }
    EXPECT_EQ(csv.Path(), std::nullopt) << "separated text has no file to go back to";
}

// A restored table knows its page by the record alone and takes its bytes back from the disk;
// the record names the table's own bytes.
TEST(TableFile, ARecordedPageIsKnownAgainByItsBytes) {
    const TableFile opened = OpenedPage("/p/page.html");
    ASSERT_TRUE(opened.Record());
    const PageRecord& record = *opened.Record();
    EXPECT_EQ(record.page.size, kPage.size());
    EXPECT_EQ(record.page.modified, 7);
    EXPECT_EQ(record.tableHash, HashOfBytes("<table><tr><td>a</td></tr></table>"));
    EXPECT_EQ(opened.LineEnd(), "\n");
    std::string utf16 = "\xFF\xFE";
    AppendInUnicodeForm("<p>\r\n<table></table>\n", UnicodeForm::utf16le, utf16);
    EXPECT_EQ(TableFile::Read("/p/u.html", PageWithTable{utf16, TablePlace{12, 40, "UTF-16LE"}}, 0,
                              HtmlForm::html4, 0)
                  .LineEnd(),
              "\r\n");

    TableFile restored = TableFile::Recorded("/p/page.html", record, HtmlForm::html4);
    EXPECT_EQ(restored.PageBytes(), nullptr);
    EXPECT_FALSE(restored.PutBack(TableDocument{}, "<TABLE></TABLE>\r\n"));
    EXPECT_TRUE(restored.IsPage(kPage));
    EXPECT_FALSE(restored.IsPage(std::string(kPage).replace(4, 1, "x")));
    restored.Adopt(std::string(kPage));
    const std::optional<PageWithTable> put =
        restored.PutBack(TableDocument{}, "<TABLE></TABLE>\r\n");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->bytes, "<p>before</p>\n<TABLE></TABLE>\n<p>after</p>\n");
}

// A table put into a page read from the disk now keeps the file's table as read where that page
// holds the bytes the file's table was read with, in the same charset; elsewhere the page's own
// table for its style alone, or nothing.
TEST(TableFile, APageOnTheDiskKeepsTheFilesTableOnlyWhereItHoldsIt) {
    PageWithTable read = Page();
    read.kept = std::make_shared<const KeptTable>(
        KeptTable{"read", {}, MakeStartTable(TableStart{1, 1, {}, {}})});
    const TableFile file = TableFile::Read("/p/page.html", read, 0, HtmlForm::html4, 7);
    const auto onDisk = [](std::string bytes, std::string_view charset) {
        const std::size_t begin = bytes.find("<table>");
        const std::size_t end = bytes.find("</table>") + 8;
        return PageWithTable{std::move(bytes), TablePlace{begin, end, std::string(charset)},
                             std::make_shared<const KeptTable>(KeptTable{
                                 "on disk", {}, MakeStartTable(TableStart{2, 1, {}, {}})})};
    };
    const std::string moved = "<p>new</p>\n" + std::string(kPage);
    const std::string changed = "<table><tr><td>b</td></tr></table>";
    struct Case {
        const char* what;
        PageWithTable page;
        const char* kept; // which table, or none
        bool styleOnly;
    };
    const Case cases[] = {
        {"the table as read, moved", onDisk(moved, "US-ASCII"), "read", false},
        {"the table as read in another charset", onDisk(moved, "UTF-8"), "on disk", true},
        {"another table", onDisk(changed, "US-ASCII"), "on disk", true},
        {"a page that keeps none", PageWithTable{changed, TablePlace{0, changed.size(), "UTF-8"}},
         nullptr, false},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<const KeptTable> kept = file.KeptFor(c.page);
        if (c.kept == nullptr) {
            EXPECT_EQ(kept, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(kept, nullptr) << c.what;
        EXPECT_EQ(kept->bytes, c.kept) << c.what;
        EXPECT_EQ(kept->styleOnly, c.styleOnly) << c.what;
    }
    EXPECT_EQ(TableFile().KeptFor(onDisk(moved, "US-ASCII"))->styleOnly, true)
        << "a table of no file was read from none";
}

// In a table changed on the disk since, the rows that hold what rows of the table as read held
// stand for them, matched in order, through every save and change after; a table of another
// number of columns is kept for its style alone.
TEST(TableFile, ATableChangedSinceKeepsTheRowsThatHoldWhatTheyHeld) {
    const auto page = [](const std::string& rows) {
        const std::string bytes = "<table>" + rows + "</table>";
        const ImportedTable imported =
            ImportPageTable(bytes, 0, MakeStartTable({}), testing::kOpenReading);
        std::optional<PageWithTable> opened = testing::OpenedPage(bytes, imported);
        EXPECT_TRUE(opened) << bytes;
        return opened ? *opened : PageWithTable{};
    };
    const std::string a = "<tr><td>a</td></tr>", b = "<tr><td>b</td></tr>",
                      c = "<tr><td>c</td></tr>", x = "<tr><td>x</td></tr>";
    TableFile file = TableFile::Read("/p/page.html", page(a + b + c), 0, HtmlForm::html4, 1);
    const PageWithTable changed = page(x + a + c + b);
    std::shared_ptr<const KeptTable> kept = file.KeptFor(changed);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->styleOnly);
    EXPECT_EQ(kept->rowsOfSources, (std::vector<std::int32_t>{0, 2, 4, 0}));

    PageWithTable saved = changed;
    saved.kept = kept;
    file.Saved("/p/page.html", saved, 0, HtmlForm::html4, 2);
    kept = file.KeptFor(page(a + c + "<tr><td>y</td></tr>" + b));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rowsOfSources, (std::vector<std::int32_t>{0, 1, 4, 0})) << "through the save";

    EXPECT_TRUE(file.KeptFor(page("<tr><td>a</td><td>b</td></tr>"))->styleOnly);
}

// Undoing a step that replaced the table brings back the file state of the table it replaced;
// redoing it, the one it brought; a save changes the current one only; steps the history no longer
// keeps take their file states with them.
TEST(TableFiles, UndoAndRedoOfAReplacementBringTheFileStateBack) {
    TableEditor editor;
    editor.NewTable(TableStart{2, 2, {}, "[連結]"});
    TableFiles files(editor);
    files.Set(OpenedPage("/p/first.html"));
    const auto path = [&] { return files.Current().Path(); };
    const auto edit = [&](const char* text) {
        const EditUnit unit(editor, "入力");
        editor.SetCellText(1, 1, text);
    };
    const auto replace = [&](TableFile file) {
        const EditUnit unit(editor, "開く");
        editor.ReplaceTable(MakeStartTable(TableStart{1, 1, {}, "[連結]"}));
        files.Replacing(std::move(file));
    };
    edit("x");
    replace(OpenedPage("/p/second.html"));
    EXPECT_EQ(path(), "/p/second.html");
    edit("y");
    replace(TableFile()); // made anew
    EXPECT_EQ(path(), std::nullopt);

    editor.Undo();
    EXPECT_EQ(path(), "/p/second.html");
    editor.Undo(); // the edit
    EXPECT_EQ(path(), "/p/second.html");
    editor.Undo();
    EXPECT_EQ(path(), "/p/first.html");
    ASSERT_NE(files.Current().PageBytes(), nullptr);
    EXPECT_EQ(*files.Current().PageBytes(), kPage);
    editor.Undo();
    EXPECT_EQ(path(), "/p/first.html");
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(path(), "/p/second.html");

    // Saved under another name, the table keeps that file through undo and redo of edits.
    files.Current().Saved("/p/saved.html", Page(), 0, HtmlForm::html4, 9);
    editor.Redo();
    EXPECT_EQ(path(), "/p/saved.html");
    editor.Redo();
    EXPECT_EQ(path(), std::nullopt);
    editor.Undo();
    EXPECT_EQ(path(), "/p/saved.html");

    // A new step cuts off the redo of the replacement: its file state goes with it.
    edit("z");
    EXPECT_FALSE(editor.History().CanRedo());
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(path(), "/p/saved.html");
    editor.Undo();
    EXPECT_EQ(path(), "/p/first.html");
    editor.Redo();
    EXPECT_EQ(path(), "/p/saved.html");
    editor.Redo();
    editor.Redo();
    EXPECT_EQ(path(), "/p/saved.html") << "the edits after it";
}

} // namespace
} // namespace cq
