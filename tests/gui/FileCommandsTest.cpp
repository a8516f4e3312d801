#include "GridInput.h"
#include "GuiFixture.h"
#include "app/Messages.h"
#include "html/TableHtml.h"
#include "import/PageTables.h"
#include "import/TableImport.h"
#include "page/TableFile.h"
#include "preview/PageEncoder.h"
#include "session/RecentFiles.h"
#include "session/RecoveryCopy.h"
#include "session/RecoveryStore.h"
#include "support/FileBytes.h"
#include "text/TextCodec.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace cq::testing {
namespace {

const QString kSave = QStringLiteral("保存(&S)");
const QString kDiscard = QStringLiteral("保存しない(&N)");
const QString kCancel = QStringLiteral("ｷｬﾝｾﾙ");
const QString kSaveQuestion = QStringLiteral("変更を保存しますか?");
const QString kPageSaveQuestion = QStringLiteral("ﾌｧｲﾙ \"page.html\" への変更を保存しますか?");
const QString kReplaceTable = QStringLiteral("置き換える表を選ぶ(&T)");
const QString kWholePage = QStringLiteral("ﾍﾟｰｼﾞ全体(&W)");
const QString kOverwrite = QStringLiteral("上書き保存(&O)");
const QString kLatest = QStringLiteral("最新のﾍﾟｰｼﾞに入れる(&M)");

// A page with text before and after its table, and the table's element.
const std::string kBefore = "<!DOCTYPE html>\n<html><head><title>頁</title></head><body>\n"
                            "<h1>見出し</h1>\n<p>前の段落</p>\n";
const std::string kTable = "<table><tr><td>一</td><td>二</td></tr><tr><td>三</td><td>四</td>"
                           "</tr></table>";
const std::string kAfter = "\n<p>後の段落</p>\n</body></html>\n";

class FileCommands : public GuiTest {
protected:
    std::filesystem::path Path(const char* name) const { return folder.Path() / name; }
    static QString Name(const std::filesystem::path& file) {
        return QString::fromStdString(file.string());
    }

    // A 2 x 2 table opened from page.html, active so that keys reach it.
    MainWindow& StartOpened() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2, QStringLiteral("題")));
        std::ofstream(Path("page.html"))
            << "<table><caption>題</caption><tr><td>a</td><td>b</td></tr>"
               "<tr><td>c</td><td>d</td></tr></table>";
        services.fileAnswers = {Name(Path("page.html"))};
        Action("openFile")->trigger();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    std::string FileMarkup() const {
        return BuildTableFileMarkup(main->Document(), main->Output().lowerCaseTags);
    }

    void WritePage(const char* name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    void Open(const std::filesystem::path& file) {
        services.fileAnswers.push_back(Name(file));
        Action("openFile")->trigger();
    }

    // The table's element as a save puts it back: its file markup without the line end after it.
    std::string TableElement() const {
        std::string markup = FileMarkup();
        markup.resize(markup.size() - 2);
        return markup;
    }

    // `page` is `before`, a table element that reads as the table being edited, and `after`:
    // put back into its page, the table keeps the page's own bytes where they hold its parts.
    void ExpectTablePutBack(const std::string& page, const std::string& before,
                            const std::string& after) const {
        ASSERT_TRUE(page.size() >= before.size() + after.size() && page.starts_with(before) &&
                    page.ends_with(after))
            << page;
        const std::string element =
            page.substr(before.size(), page.size() - before.size() - after.size());
        const ImportedTable read = ImportHtmlTable(element, MakeStartTable({}));
        ASSERT_TRUE(read.table) << element;
        const TableDocument& doc = main->Document();
        ASSERT_EQ(read.table->DataColCount(), doc.DataColCount()) << element;
        ASSERT_EQ(read.table->DataRowCount(), doc.DataRowCount()) << element;
        for (int r = 1; r <= doc.DataRowCount(); ++r) {
            for (int c = 1; c <= doc.DataColCount(); ++c) {
                EXPECT_EQ(read.table->grid.Text(c, r), doc.grid.Text(c, r)) << element;
            }
        }
    }

    std::vector<std::filesystem::path> Copies() const {
        std::vector<std::filesystem::path> copies;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(StateFolder(), error)) {
            if (entry.path().extension() == ".html") {
                copies.push_back(entry.path());
            }
        }
        return copies;
    }

    // A copy left by a run that ended, of the table of page.html (kBefore, `table`, kAfter),
    // recording the page as it was or naming only the file.
    void LeaveCopy(const std::string& table, bool withRecord) {
        const std::string page = kBefore + table + kAfter;
        const PageWithTable read{
            page, TablePlace{kBefore.size(), kBefore.size() + table.size(), "UTF-8"}};
        const TableFile opened = TableFile::Read(Path("page.html"), read, 0, HtmlForm::html4, 1);
        const ImportedTable imported = ImportHtmlTable(table, MakeStartTable(TableStart{}));
        MarkupBuffer buffer;
        std::string copy;
        ComposeRecoveryCopy(
            *imported.table,
            RecoveryHeader{Path("page.html"), false, withRecord ? opened.Record() : std::nullopt},
            buffer, copy);
        std::optional<RecoveryStore> store = RecoveryStore::Open(StateFolder());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Write(copy).Replaced());
        store->Keep();
    }

    // Drops the file on the window as a file manager does.
    void Drop(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Name(file))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(main.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main.get(), &drop);
    }
};

// Every way a table can be lost asks first, when it is modified: 保存 saves and goes on only
// when the save succeeded, 保存しない goes on, ｷｬﾝｾﾙ stays. An unmodified table is never asked
// about.
TEST_F(FileCommands, EveryRouteThatLosesATableAsksFirst) {
    enum class Route { closeBox, exitItem, ctrlQ, newTable, open, recentFile, drop };
    enum class Answer { unmodified, saveToItsFile, saveAsNamed, saveFails, discard, cancel };
    const std::pair<Route, const char*> routes[] = {
        {Route::closeBox, "close box"}, {Route::exitItem, "終了"}, {Route::ctrlQ, "Ctrl+Q"},
        {Route::newTable, "新規作成"},  {Route::open, "開く"},     {Route::recentFile, "recent"},
        {Route::drop, "dropped file"},
    };
    const std::pair<Answer, const char*> answers[] = {
        {Answer::unmodified, "unmodified"},  {Answer::saveToItsFile, "保存 to its file"},
        {Answer::saveAsNamed, "保存 named"}, {Answer::saveFails, "保存 that fails"},
        {Answer::discard, "保存しない"},     {Answer::cancel, "ｷｬﾝｾﾙ"},
    };
    for (const auto& [route, routeName] : routes) {
        for (const auto& [answer, answerName] : answers) {
            SCOPED_TRACE(std::string(routeName) + ", " + answerName);
            services = FakeServices{};
            std::filesystem::remove(Path("named.html"));
            MainWindow& w = StartOpened();
            std::ofstream(Path("other.html")) << "<table><tr><td>other</td></tr></table>";
            const std::string pageBefore = FileBytes(Path("page.html"));
            if (answer == Answer::saveAsNamed || answer == Answer::saveFails) {
                // A table read from separated text has no file to be saved to.
                std::ofstream(Path("in.csv")) << "x,y\n";
                services.fileAnswers = {Name(Path("in.csv"))};
                Action("openFile")->trigger();
            }
            if (answer != Answer::unmodified) {
                SetText(1, 1, "changed");
            }
            const std::string changed = FileMarkup();
            switch (answer) {
            case Answer::saveToItsFile:
                services.answers = {kSave};
                break;
            case Answer::saveAsNamed:
                services.answers = {kSave};
                services.fileAnswers = {Name(Path("named.html"))};
                break;
            case Answer::saveFails:
                services.answers = {kSave};
                services.fileAnswers = {Name(Path("gone") / "x.html")};
                break;
            case Answer::discard:
                services.answers = {kDiscard};
                break;
            case Answer::cancel:
                services.answers = {kCancel};
                break;
            case Answer::unmodified:
                break;
            }
            WriteRecentFiles(StateFolder() / "recent-files", {Path("other.html")});
            const bool goesOn = answer != Answer::saveFails && answer != Answer::cancel;
            const int fileDialogsBefore = static_cast<int>(services.fileDialogs.size());
            switch (route) {
            case Route::closeBox:
                w.close();
                break;
            case Route::exitItem:
                Action("exit")->trigger();
                break;
            case Route::ctrlQ:
                QTest::keyClick(w.Grid(), Qt::Key_Q, Qt::ControlModifier);
                break;
            case Route::newTable:
                services.dialogSteps.push_back(StartWith(3, 1, QStringLiteral("新")));
                Action("newTable")->trigger();
                break;
            case Route::open:
                services.fileAnswers.push_back(Name(Path("other.html")));
                Action("openFile")->trigger();
                break;
            case Route::recentFile: {
                auto* menu = w.findChild<QMenu*>(QStringLiteral("recentFiles"));
                emit menu->aboutToShow();
                Action("recentFile1")->trigger();
                break;
            }
            case Route::drop:
                Drop(Path("other.html"));
                break;
            }

            // The question names the table's file; one read from separated text has none.
            const bool named = answer != Answer::saveAsNamed && answer != Answer::saveFails;
            EXPECT_EQ(services.questions,
                      answer == Answer::unmodified
                          ? QStringList()
                          : QStringList{named ? kPageSaveQuestion : kSaveQuestion});
            const bool closes =
                route == Route::closeBox || route == Route::exitItem || route == Route::ctrlQ;
            EXPECT_EQ(w.isVisible(), !(closes && goesOn));
            if (!closes) {
                // The new table has 3 columns, the other file 1, the table as it was 2.
                EXPECT_EQ(main->Document().DataColCount(),
                          goesOn ? (route == Route::newTable ? 3 : 1) : 2);
            }
            if (answer == Answer::saveToItsFile) {
                // Put back into its page, the table changes only the cell that changed.
                std::string put = pageBefore;
                put.replace(put.find("<td>a</td>"), 10, "<td>changed</td>");
                EXPECT_EQ(FileBytes(Path("page.html")), put);
            } else {
                EXPECT_EQ(FileBytes(Path("page.html")), pageBefore) << "saved only on 保存";
            }
            EXPECT_EQ(BodyOfPage(FileBytes(Path("named.html"))),
                      answer == Answer::saveAsNamed ? changed : "");
            if (answer == Answer::saveFails) {
                ASSERT_EQ(services.messages.size(), 1);
                EXPECT_TRUE(services.messages[0].startsWith(
                    QStringLiteral("ﾌｧｲﾙ \"%1\" を保存できません。\n")
                        .arg(Name(Path("gone") / "x.html"))))
                    << services.messages[0].toStdString();
                EXPECT_TRUE(main->Editor().Modified());
            } else {
                EXPECT_EQ(services.messages, QStringList());
            }
            EXPECT_EQ(static_cast<int>(services.fileDialogs.size()) - fileDialogsBefore,
                      (answer == Answer::saveAsNamed || answer == Answer::saveFails ? 1 : 0) +
                          (route == Route::open && goesOn ? 1 : 0));
            main.reset();
        }
    }
}

// The title names the file once there is one, with "*" while the table differs from the file;
// 上書き保存 writes to that file without asking; undoing back to the saved table takes the mark.
TEST_F(FileCommands, TitleMarksAModifiedTableAndSaveWritesItsFile) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2, QStringLiteral("題")));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    SetText(1, 1, "x");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - Cellquilt")) << "no file: as it has been";
    services.fileAnswers = {Name(Path("表.html"))};
    QTest::keyClick(w.Grid(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html - Cellquilt"));
    EXPECT_EQ(BodyOfPage(FileBytes(Path("表.html"))), FileMarkup());
    EXPECT_FALSE(w.Editor().Modified());

    SetText(2, 2, "y");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html* - Cellquilt"));
    Action("undo")->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html - Cellquilt"));
    Action("redo")->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html* - Cellquilt"));
    QTest::keyClick(w.Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(BodyOfPage(FileBytes(Path("表.html"))), FileMarkup());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html - Cellquilt"));
    EXPECT_EQ(services.fileDialogs.size(), 1u) << "上書き保存 asks no name";
    EXPECT_EQ(services.questions, QStringList());
    EXPECT_EQ(Action("save")->shortcut().toString(), QStringLiteral("Ctrl+S"));
    EXPECT_EQ(Action("saveAs")->shortcut().toString(), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_EQ(Action("newTable")->shortcut().toString(), QStringLiteral("Ctrl+N"));
    EXPECT_EQ(Action("openFile")->shortcut().toString(), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(Action("exit")->shortcut().toString(), QStringLiteral("Ctrl+Q"));

    // 新規作成 is one step: undone, the saved table comes back, unmodified again.
    services.dialogSteps.push_back(StartWith(3, 4, QStringLiteral("新")));
    Action("newTable")->trigger();
    EXPECT_EQ(w.Document().DataColCount(), 3);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("新 - Cellquilt"));
    EXPECT_FALSE(w.Editor().Modified());
    EXPECT_EQ(Action("undo")->text(), QStringLiteral("元に戻す(&U) 新規作成"));
    Action("undo")->trigger();
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("y"));
    EXPECT_FALSE(w.Editor().Modified()) << "as saved before the new table";
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html - Cellquilt"));
    Action("redo")->trigger();
    EXPECT_FALSE(w.Editor().Modified()) << "the new table as it was made";
    Action("undo")->trigger();
    SetText(1, 1, "z");
    // The start dialog closed without OK makes no new table.
    Action("newTable")->trigger(); // asked, answered as Esc: ｷｬﾝｾﾙ
    services.answers = {kDiscard};
    Action("newTable")->trigger();
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("y"));

    // Without a caption the file's name comes first.
    SetAttributes([](TableAttributes& a) { a.caption.clear(); });
    w.ShowCaptionAndSummary();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("表.html* - Cellquilt"));
}

std::string InShiftJis(std::string_view utf8) {
    std::string bytes;
    PageEncoder("Shift_JIS").Append(utf8, bytes);
    return bytes;
}

// A CP932 page with headings, paragraphs and two tables: the one chosen at open goes back in its
// place, in CP932, every other byte kept; saved unchanged, the page stays as it is; changed on
// disk meanwhile, the save asks first.
TEST_F(FileCommands, SavingIntoItsPageReplacesOnlyTheChosenTable) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
    const std::string head = "<html><head><meta charset=\"Shift_JIS\"><title>頁</title></head>\r\n"
                             "<body><h1>見出し</h1><table><tr><td>一</td></tr></table>\r\n"
                             "<p>間</p>\r\n";
    const std::string tail = "\r\n<p>後</p></body></html>\r\n";
    const std::string page = InShiftJis(
        head + "<table><caption>二番</caption><tr><td>x</td><td>y</td></tr></table>" + tail);
    std::ofstream(Path("page.html"), std::ios::binary) << page;

    services.fileAnswers = {Name(Path("page.html"))};
    Action("openFile")->trigger(); // the choice cancelled: nothing is read
    EXPECT_EQ(w.Document().caption, "");
    ASSERT_EQ(services.choices.size(), 1);
    EXPECT_EQ(services.choices[0],
              QStringLiteral("ﾌｧｲﾙ \"%1\" には表が複数あります。開く表を選んでください。\n"
                             "1: 一 (1桁×1行、2行目)\n2: 二番 (2桁×1行、4行目)")
                  .arg(Name(Path("page.html"))));
    services.fileAnswers = {Name(Path("page.html"))};
    services.choiceAnswers = {1};
    Action("openFile")->trigger();
    EXPECT_EQ(w.Document().caption, "二番");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("二番 - page.html - Cellquilt"));

    Action("save")->trigger();
    EXPECT_EQ(FileBytes(Path("page.html")), page) << "saved unchanged, the page keeps its bytes";

    SetText(2, 1, "変 😀");
    Action("save")->trigger();
    // Only the changed cell's content changes, in the page's charset.
    std::string table = "<table><caption>二番</caption><tr><td>x</td><td>変 &#x1F600;</td></tr>"
                        "</table>";
    EXPECT_EQ(FileBytes(Path("page.html")), InShiftJis(head + table + tail));
    EXPECT_EQ(services.fileDialogs.size(), 2) << "上書き保存 asks no name";
    EXPECT_FALSE(w.Editor().Modified());

    // Another program changes the page: the save asks; ｷｬﾝｾﾙ keeps that program's page.
    std::ofstream(Path("page.html"), std::ios::app) << "<!-- other -->";
    const std::string others = FileBytes(Path("page.html"));
    SetText(2, 1, "三");
    Action("save")->trigger();
    ASSERT_EQ(services.questions.size(), 1);
    EXPECT_TRUE(
        services.questions[0].contains(QStringLiteral("は開いた後でほかで変更されています")));
    EXPECT_EQ(FileBytes(Path("page.html")), others);
    EXPECT_TRUE(w.Editor().Modified());
    services.answers = {QStringLiteral("上書き保存(&O)")};
    Action("save")->trigger();
    table = "<table><caption>二番</caption><tr><td>x</td><td>三</td></tr></table>";
    EXPECT_EQ(FileBytes(Path("page.html")), InShiftJis(head + table + tail))
        << "the page as it was read, with the table";
    EXPECT_FALSE(w.Editor().Modified());
}

// A table without a page of its own is saved as a whole new page, which opens back as the same
// table; 上書き保存 then asks a name. The dialogs start in the table's folder, else the one of
// the last file, else the home folder.
TEST_F(FileCommands, NewTablesBecomeWholePagesAndDialogsStartInTheirFolders) {
    MainWindow& w = Start(QStringLiteral("HTML5"), StartWith(2, 1, QStringLiteral("売上 & 表")));
    SetText(1, 1, "東京");
    services.fileAnswers = {Name(Path("新.html"))};
    Action("save")->trigger();
    ASSERT_EQ(services.fileDialogs.size(), 1) << "上書き保存 without a file asks a name";
    EXPECT_EQ(services.fileDialogStarts[0], QDir::homePath());
    // What becomes of a page there already is the program's own question, not the dialog's.
    EXPECT_EQ(services.saveDialogsAskOverwrite, std::vector<bool>{false});
    const std::string page = FileBytes(Path("新.html"));
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\r\n<html lang=\"ja\">\r\n<head>\r\n"
                                 "<meta charset=\"utf-8\">\r\n<title>売上 &amp; 表</title>\r\n"))
        << page;
    EXPECT_EQ(BodyOfPage(page), BuildTableMarkup(w.Document(), w.Output()));
    Action("copyMarkup")->trigger();
    EXPECT_EQ(services.clipboardTables,
              QStringList{QString::fromStdString(BuildTableMarkup(w.Document(), w.Output()))})
        << "the copy offers the table as HTML too";
    const std::string markup = FileMarkup();

    Action("saveAs")->trigger(); // cancelled
    EXPECT_EQ(services.fileDialogStarts[1], Name(Path("新.html")));
    services.dialogSteps.push_back(StartWith(1, 1));
    Action("newTable")->trigger();
    Action("openFile")->trigger(); // cancelled
    EXPECT_EQ(services.fileDialogStarts[2], Name(folder.Path()));
    services.fileAnswers = {Name(Path("新.html"))};
    Action("openFile")->trigger();
    EXPECT_EQ(FileMarkup(), markup);
    EXPECT_EQ(services.messages, QStringList());
}

// `cellquilt HTML4.01 page.html` opens the page in place of the start dialog; a file that
// cannot be opened says why, and the start dialog follows.
TEST_F(FileCommands, AFileOnTheCommandLineOpensAtStart) {
    std::ofstream(Path("page.html")) << "<p>x</p><table><tr><td>a</td><td>b</td></tr></table>";
    for (const bool present : {true, false}) {
        services = FakeServices{};
        const std::filesystem::path file = Path(present ? "page.html" : "missing.html");
        StartResult result = StartCellquilt(services, ExecutablePath(), "HTML4.01", file.string());
        ASSERT_TRUE(result.main);
        EXPECT_EQ(services.dialogsShown, present ? 0 : 1) << "the start dialog";
        EXPECT_EQ(result.main->Document().DataColCount(), present ? 2 : 1);
        EXPECT_EQ(result.main->File(), present ? std::optional(file) : std::nullopt);
        EXPECT_FALSE(result.main->Editor().Modified());
        EXPECT_EQ(result.main->Editor().History().UndoCount(), 0U);
        ASSERT_EQ(services.messages.size(), present ? 0 : 1);
        if (!present) {
            EXPECT_TRUE(services.messages[0].startsWith(
                QStringLiteral("ﾌｧｲﾙ \"%1\" を開けません。\n").arg(Name(file))));
        }
    }
}

// Newest first, numbered with their access keys; a file that is gone says so and leaves.
TEST_F(FileCommands, RecentFilesNewestFirstAndAGoneOneLeaves) {
    MainWindow& w = Start();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("recentFiles"));
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("(なし)"));
    EXPECT_FALSE(menu->actions()[0]->isEnabled());

    for (int i = 1; i <= 11; ++i) {
        const auto file = Path(("t" + std::to_string(i) + ".html").c_str());
        std::ofstream(file) << "<table><tr><td>" << i << "</td></tr></table>";
        services.fileAnswers = {Name(file)};
        Action("openFile")->trigger();
    }
    services.fileAnswers = {Name(Path("t&.html"))};
    Action("saveAs")->trigger();
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* item : menu->actions()) {
        items << item->text();
    }
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items[0], QStringLiteral("&1 ") + Name(Path("t&&.html")));
    EXPECT_EQ(items[1], QStringLiteral("&2 ") + Name(Path("t11.html")));
    EXPECT_EQ(items[9], QStringLiteral("1&0 ") + Name(Path("t3.html")));

    std::filesystem::remove(Path("t11.html"));
    Action("recentFile2")->trigger();
    EXPECT_EQ(services.messages,
              QStringList{QStringLiteral("ﾌｧｲﾙ \"%1\" はありません。一覧から外します。")
                              .arg(Name(Path("t11.html")))});
    EXPECT_EQ(ReadRecentFiles(StateFolder() / "recent-files")[1], Path("t10.html"));
    emit menu->aboutToShow();
    Action("recentFile3")->trigger(); // t9.html
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("9"));
    EXPECT_EQ(ReadRecentFiles(StateFolder() / "recent-files")[0], Path("t9.html"));
}

// While the table is modified its copy is kept; saved, undone back or ended normally, it goes;
// ended by a signal, it stays with the table, its file name and tag case.
TEST_F(FileCommands, TheRecoveryCopyFollowsTheModifiedState) {
    MainWindow& w = StartOpened();
    EXPECT_FALSE(std::filesystem::exists(StateFolder() / "recovery")) << "nothing yet";
    EXPECT_FALSE(w.Recovery().WriteNow()) << "unmodified: no copy";
    EXPECT_TRUE(Copies().empty());
    SetText(1, 1, "z");
    EXPECT_TRUE(w.Recovery().WriteNow());
    ASSERT_EQ(Copies().size(), 1u);
    const std::string copy = FileBytes(Copies()[0]);
    const auto parsed = ParseRecoveryCopy(copy);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header.file, Path("page.html"));
    EXPECT_EQ(parsed->markup, FileMarkup());
    Action("undo")->trigger();
    EXPECT_TRUE(Copies().empty()) << "back at the opened table";
    Action("redo")->trigger();
    w.Recovery().WriteNow();
    EXPECT_EQ(Copies().size(), 1u);
    QTest::keyClick(w.Grid(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Copies().empty()) << "saved";
    SetText(1, 1, "w");
    w.Recovery().WriteNow();
    main.reset();
    for (const auto& entry : std::filesystem::directory_iterator(StateFolder())) {
        EXPECT_EQ(entry.path().filename(), "recent-files") << "a normal end leaves no copy";
    }

    MainWindow& second = StartOpened();
    SetText(2, 2, "signal");
    const std::string expected = FileMarkup();
    second.EndBySignal();
    second.close();
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(services.questions, QStringList()) << "no question once a signal ends it";
    main.reset();
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(ParseRecoveryCopy(FileBytes(Copies()[0]))->markup, expected);
}

// 名前を付けて保存 onto a named pipe is refused with a message and leaves the pipe and the table
// as they were; onto a file of two names it keeps both names on the one file.
TEST_F(FileCommands, SaveAsOntoAPipeIsRefusedAndOntoALinkKeepsIt) {
    MainWindow& w = StartOpened();
    SetText(1, 1, "changed");
    ASSERT_EQ(::mkfifo(Path("pipe.html").c_str(), 0644), 0);
    services.fileAnswers = {Name(Path("pipe.html"))};
    Action("saveAs")->trigger();
    EXPECT_EQ(services.messages,
              QStringList(QStringLiteral("ﾌｧｲﾙ \"%1\" を保存できません。\n通常のﾌｧｲﾙではありません")
                              .arg(Name(Path("pipe.html")))));
    EXPECT_TRUE(std::filesystem::is_fifo(Path("pipe.html")));
    EXPECT_TRUE(w.Editor().Modified());

    services.messages.clear();
    std::ofstream(Path("linked.html")).flush(); // empty: nothing of another page to keep
    std::filesystem::create_hard_link(Path("linked.html"), Path("other-name.html"));
    services.fileAnswers = {Name(Path("linked.html"))};
    Action("saveAs")->trigger();
    EXPECT_EQ(services.messages, QStringList());
    EXPECT_FALSE(w.Editor().Modified());
    EXPECT_TRUE(std::filesystem::equivalent(Path("linked.html"), Path("other-name.html")));
    EXPECT_EQ(FileBytes(Path("other-name.html")), FileBytes(Path("linked.html")));
    EXPECT_NE(FileBytes(Path("other-name.html")).find("changed"), std::string::npos);
}

// A state folder that cannot be made says so once in the status bar, with the system's reason
// in the interface's language; editing goes on.
TEST_F(FileCommands, ARecoveryCopyThatCannotBeWrittenIsToldOnce) {
    std::filesystem::create_directories(StateHome());
    std::ofstream(StateFolder()) << "a file where the folder should be";
    MainWindow& w = StartOpened();
    SetText(1, 1, "z");
    EXPECT_FALSE(w.Recovery().WriteNow());
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("回復用ﾌｧｲﾙを保存できません: ﾌｫﾙﾀﾞではありません"));
    w.Status().NotePanel()->setText(QString());
    SetText(1, 1, "y");
    EXPECT_FALSE(w.Recovery().WriteNow());
    EXPECT_EQ(w.Status().NotePanel()->text(), QString()) << "told once in a run";
    EXPECT_EQ(w.Document().grid.Text(1, 1), "y");
}

// At start, a copy left by a run that ended is offered before the start dialog: 復元 takes the
// dialog's place with the table modified and its file name kept; 破棄 removes the copy; Esc
// leaves it for a later start. A copy whose writer still runs is not offered.
TEST_F(FileCommands, CopiesOfEndedRunsAreOfferedAtStart) {
    TableStart start;
    start.columns = 3;
    start.rows = 2;
    TableDocument left = MakeStartTable(start);
    left.caption = "残";
    left.grid.SetText(3, 2, "<b>keep</b>");
    MarkupBuffer buffer;
    std::string bytes;
    ComposeRecoveryCopy(left, RecoveryHeader{Path("page.html"), false}, buffer, bytes);
    // Written at a time of the local clock that the question names.
    const QDateTime written(QDate(2026, 12, 24), QTime(18, 30, 5));
    const auto leave = [&] {
        std::optional<RecoveryStore> store = RecoveryStore::Open(StateFolder());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Write(bytes).Replaced());
        const timespec times[2] = {{written.toSecsSinceEpoch(), 0},
                                   {written.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, store->CopyPath().c_str(), times, 0), 0);
        store->Keep();
    };
    struct Case {
        const char* what;
        QStringList answers;
        bool restored;
        std::size_t copiesAfter; // those of ended runs, and this run's own
    };
    const Case cases[] = {
        {"復元", {QStringLiteral("復元(&R)")}, true, 1},
        {"破棄", {QStringLiteral("破棄(&D)")}, false, 0},
        {"Esc", {}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(StateFolder());
        leave();
        services = FakeServices{};
        services.answers = c.answers;
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
        EXPECT_EQ(services.questions,
                  QStringList{QStringLiteral("保存されていない表があります (ﾌｧｲﾙ \"page.html\"、"
                                             "2026-12-24 18:30 に書かれたｺﾋﾟｰ)。復元しますか?")});
        EXPECT_EQ(services.dialogsShown, c.restored ? 0 : 1) << "the start dialog";
        EXPECT_EQ(w.Document().caption, c.restored ? "残" : "");
        EXPECT_EQ(w.Editor().Modified(), c.restored);
        if (c.restored) {
            EXPECT_EQ(FileMarkup(), BuildTableFileMarkup(left, false));
            EXPECT_EQ(w.windowTitle(), QStringLiteral("残 - page.html* - Cellquilt"));
            EXPECT_EQ(w.File(), Path("page.html"));
            ASSERT_EQ(Copies().size(), 1u) << "this run's own copy, the old one gone";
            EXPECT_EQ(FileBytes(Copies()[0]), bytes);
            // Two programs never share a copy, nor is a living one's copy offered.
            services.answers = {};
            StartResult other = StartCellquilt(services, ExecutablePath(), "HTML4");
            EXPECT_EQ(services.questions.size(), 1) << "not asked again";
        }
        EXPECT_EQ(Copies().size(), c.copiesAfter);
        main.reset();
    }
}

// Every route to a save onto a page that holds more than the table keeps every byte outside the
// table, or replaces the page only when the user chose ﾍﾟｰｼﾞ全体 in words; a cancel keeps the
// file as it was. A page changed on disk keeps the other program's change when the table goes
// into the latest page, found there by its place and bytes, else chosen.
TEST_F(FileCommands, EveryRouteToASaveKeepsThePage) {
    enum class Kept { tablePutBack, wholePage, untouched };
    struct Route {
        const char* what;
        std::function<void()> reach; // ends with the table edited and saved
        QStringList answers;
        Kept kept;
        QStringList questions;     // their first words
        std::string otherBefore{}; // what another program put before the table meanwhile
        std::string otherAfter{};  // and after the page, both kept where expected
        QList<int> choiceAnswers{};
        QString message{}; // how the message begins, if one is expected
    };
    const QString restore = QStringLiteral("復元(&R)");
    const QString restoreQuestion = QStringLiteral("保存されていない表があります");
    const QString fileQuestion = QStringLiteral("ﾌｧｲﾙ");
    const auto editAndSave = [this] {
        SetText(1, 1, "変えた");
        Action("save")->trigger();
    };
    const auto newTableSavedAs = [this] {
        SetText(1, 1, "新しい表");
        services.fileAnswers.push_back(Name(Path("page.html")));
        Action("saveAs")->trigger();
    };
    // The other program's page: `before` after the text before the table, the table as it
    // stands or `table`, `after` at the end.
    const auto changeOnDisk = [this](const std::string& before, const std::string& after,
                                     const std::string& table = kTable) {
        WritePage("page.html", kBefore + before + table + kAfter + after);
    };
    const auto openChangedAndSave = [=, this](std::string before, std::string after,
                                              std::string table) {
        return [=, this] {
            Open(Path("page.html"));
            changeOnDisk(before, after, table);
            editAndSave();
        };
    };
    const std::string inserted = "<p>挿入</p>\n";
    const std::string anotherTable = "<table><tr><td>別</td></tr></table>\n";
    const std::string theirTable = std::string(kTable).replace(kTable.find("一"), 3, "壱");
    const Route routes[] = {
        {"opened", [&] { Open(Path("page.html")), editAndSave(); }, {}, Kept::tablePutBack, {}},
        {"undo of 開く",
         [&] {
             Open(Path("page.html"));
             Open(Path("other.csv"));
             Action("undo")->trigger();
             editAndSave();
         },
         {},
         Kept::tablePutBack,
         {}},
        {"undo of 開く of a modified table",
         [&] {
             Open(Path("page.html"));
             SetText(2, 2, "x");
             services.answers = {kDiscard};
             Open(Path("other.csv"));
             Action("undo")->trigger();
             editAndSave();
         },
         {},
         Kept::tablePutBack,
         {QStringLiteral("ﾌｧｲﾙ")}}, // "page.html" への変更を保存しますか?
        {"undo of 新規作成",
         [&] {
             Open(Path("page.html"));
             services.dialogSteps.push_back(StartWith(3, 1));
             Action("newTable")->trigger();
             Action("undo")->trigger();
             editAndSave();
         },
         {},
         Kept::tablePutBack,
         {}},
        {"redo of 開く after its undo",
         [&] {
             Open(Path("other.csv"));
             Open(Path("page.html"));
             Action("undo")->trigger();
             Action("redo")->trigger();
             editAndSave();
         },
         {},
         Kept::tablePutBack,
         {}},
        {"dropped", [&] { Drop(Path("page.html")), editAndSave(); }, {}, Kept::tablePutBack, {}},
        {"restored from a copy",
         [&] { editAndSave(); },
         {restore},
         Kept::tablePutBack,
         {restoreQuestion}},
        {"restored from a copy, the page changed since, into the latest page",
         [&] {
             changeOnDisk(inserted, "<!-- other -->");
             editAndSave();
         },
         {restore, kLatest},
         Kept::tablePutBack,
         {restoreQuestion, fileQuestion},
         inserted,
         "<!-- other -->"},
        {"restored from a copy, the page changed since, cancelled",
         [&] {
             changeOnDisk(inserted, "");
             editAndSave();
         },
         {restore, kCancel},
         Kept::untouched,
         {restoreQuestion, fileQuestion}},
        {"restored from an old copy that names only the file",
         [&] { editAndSave(); },
         {restore, kReplaceTable},
         Kept::tablePutBack,
         {restoreQuestion, fileQuestion}},
        {"save as onto another page, its table chosen",
         newTableSavedAs,
         {kReplaceTable},
         Kept::tablePutBack,
         {fileQuestion}},
        {"save as onto another page, the whole page chosen",
         newTableSavedAs,
         {kWholePage},
         Kept::wholePage,
         {fileQuestion}},
        {"save as onto another page, cancelled",
         newTableSavedAs,
         {kCancel},
         Kept::untouched,
         {fileQuestion}},
        {"save onto the page of a table read from separated text",
         [&] {
             Open(Path("page.html"));
             Open(Path("other.csv"));
             SetText(1, 1, "csv");
             services.fileAnswers.push_back(Name(Path("page.html")));
             Action("save")->trigger();
         },
         {kReplaceTable},
         Kept::tablePutBack,
         {fileQuestion}},
        {"page changed on disk, overwritten as read",
         openChangedAndSave("", "<!-- other -->", kTable),
         {kOverwrite},
         Kept::tablePutBack,
         {fileQuestion}},
        {"page changed on disk, cancelled",
         openChangedAndSave("", "<!-- other -->", kTable),
         {kCancel},
         Kept::untouched,
         {fileQuestion}},
        {"page changed on disk, into the latest page at its place",
         openChangedAndSave(inserted, "<!-- other -->", kTable),
         {kLatest},
         Kept::tablePutBack,
         {fileQuestion},
         inserted,
         "<!-- other -->"},
        {"page changed on disk, into the latest page where its bytes went",
         openChangedAndSave(anotherTable, "", kTable),
         {kLatest},
         Kept::tablePutBack,
         {fileQuestion},
         anotherTable},
        {"page changed on disk, its table changed too: chosen",
         openChangedAndSave(anotherTable, "", theirTable),
         {kLatest},
         Kept::tablePutBack,
         {fileQuestion},
         anotherTable,
         "",
         {1}},
        {"page changed on disk, its table changed too: the choice cancelled",
         openChangedAndSave(anotherTable, "", theirTable),
         {kLatest},
         Kept::untouched,
         {fileQuestion}},
        {"page changed on disk, no table left",
         [&] {
             Open(Path("page.html"));
             WritePage("page.html", kBefore + kAfter);
             editAndSave();
         },
         {kLatest},
         Kept::untouched,
         {fileQuestion},
         "",
         "",
         {},
         QStringLiteral("ﾌｧｲﾙ \"%1\" を保存できません。\n").arg(Name(Path("page.html")))},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        services = FakeServices{};
        std::filesystem::remove_all(StateFolder());
        WritePage("page.html", kBefore + kTable + kAfter);
        WritePage("other.csv", "x,y\n");
        const std::string_view what = route.what;
        if (what.starts_with("restored")) {
            LeaveCopy(kTable, what.find("old copy") == std::string_view::npos);
        }
        services.answers = route.answers;
        services.choiceAnswers = route.choiceAnswers;
        Start(QStringLiteral("HTML4"), StartWith(2, 2));
        route.reach();
        const std::string after = FileBytes(Path("page.html"));
        QStringList asked;
        for (const QString& question : services.questions) {
            asked << question.section(QLatin1Char(' '), 0, 0);
        }
        EXPECT_EQ(asked, route.questions);
        switch (route.kept) {
        case Kept::tablePutBack:
            ExpectTablePutBack(after, kBefore + route.otherBefore, kAfter + route.otherAfter);
            EXPECT_FALSE(main->Editor().Modified());
            break;
        case Kept::wholePage:
            EXPECT_EQ(BodyOfPage(after), TableElement() + "\r\n");
            break;
        case Kept::untouched:
            EXPECT_EQ(after.find("変えた"), std::string::npos) << "as the disk had it";
            EXPECT_EQ(after.find("新しい表"), std::string::npos) << "as the disk had it";
            EXPECT_TRUE(main->Editor().Modified());
            break;
        }
        if (route.message.isEmpty()) {
            EXPECT_EQ(services.messages, QStringList());
        } else {
            ASSERT_EQ(services.messages.size(), 1);
            EXPECT_TRUE(services.messages[0].startsWith(route.message))
                << services.messages[0].toStdString();
        }
        main.reset();
    }
}

// A table put into a page on the disk keeps what a save onto its own page keeps where that page
// holds the table as it was read or written; in a table changed on the disk since, the rows that
// still hold what they held are kept as such; a table read from elsewhere (another page's, a
// recovery copy's) is written in the manner of the page's table: its start tag, case, line ends
// and end tags, none of its rows' or cells' own attributes. A second save keeps to the same.
TEST_F(FileCommands, APageOnTheDiskKeepsItsTablesManner) {
    const std::string styled = "<table class=\"q\">\n<tr class=\"a\"><td class=\"x\">一</td>"
                               "<td>二</td></tr>\n<tr class=\"b\"><td>三</td><td>四</td></tr>\n"
                               "</table>";
    const auto with = [](std::string text, std::string_view from, std::string_view to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string inserted = "<p>挿入</p>\n";
    const std::string another = "<table><tr><td>別</td></tr></table>\n";
    const std::string inItsManner = "<table class=\"q\">\n<tr><td>変えた</td><td>二</td></tr>\n"
                                    "<tr><td>三</td><td>四</td></tr>\n</table>";
    struct Route {
        const char* what;
        std::string otherPage; // what another program wrote meanwhile, if it did
        bool restored;
        QStringList answers;
        QList<int> choiceAnswers;
        std::string saved;
    };
    const Route routes[] = {
        {"into the latest page, the table as read",
         kBefore + inserted + styled + kAfter,
         false,
         {kLatest},
         {},
         kBefore + inserted + with(styled, "一", "変えた") + kAfter},
        {"into the latest page, its table changed: chosen",
         kBefore + another + with(styled, "二", "弐") + kAfter,
         false,
         {kLatest},
         {1},
         kBefore + another + with(inItsManner, "<tr><td>三", "<tr class=\"b\"><td>三") + kAfter},
        {"restored from a copy",
         {},
         true,
         {QStringLiteral("復元(&R)")},
         {},
         kBefore + inItsManner + kAfter},
        {"restored, into the latest page",
         kBefore + inserted + styled + kAfter,
         true,
         {QStringLiteral("復元(&R)"), kLatest},
         {},
         kBefore + inserted + inItsManner + kAfter},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.what);
        services = FakeServices{};
        std::filesystem::remove_all(StateFolder());
        WritePage("page.html", kBefore + styled + kAfter);
        if (route.restored) {
            LeaveCopy(styled, true);
        }
        services.answers = route.answers;
        services.choiceAnswers = route.choiceAnswers;
        Start(QStringLiteral("HTML4"), StartWith(2, 2));
        if (!route.restored) {
            Open(Path("page.html"));
        }
        if (!route.otherPage.empty()) {
            WritePage("page.html", route.otherPage);
        }
        SetText(1, 1, "変えた");
        Action("save")->trigger();
        EXPECT_EQ(FileBytes(Path("page.html")), route.saved);
        EXPECT_EQ(services.messages, QStringList());
        SetText(2, 2, "x");
        Action("save")->trigger();
        EXPECT_EQ(FileBytes(Path("page.html")), with(route.saved, "<td>四", "<td>x"));
        main.reset();
    }

    // A new table saved onto another page, its table chosen, takes that table's manner.
    services = FakeServices{};
    WritePage("page.html", kBefore + styled + kAfter);
    Start(QStringLiteral("HTML4"), StartWith(2, 1));
    SetText(1, 1, "新");
    services.fileAnswers.push_back(Name(Path("page.html")));
    services.answers = {kReplaceTable};
    Action("saveAs")->trigger();
    EXPECT_EQ(FileBytes(Path("page.html")),
              kBefore + "<table class=\"q\">\n<tr><td>新</td><td></td></tr>\n</table>" + kAfter);
    main.reset();
}

// A page in UTF-16 or UTF-32 (after its mark) takes its table back in its own form, every other
// byte kept, the table's own bytes too but for the cells changed.
TEST_F(FileCommands, AUnicodePageTakesItsTableBackInItsForm) {
    for (const UnicodeForm form : {UnicodeForm::utf16le, UnicodeForm::utf32be}) {
        SCOPED_TRACE(std::string(UnicodeFormName(form)));
        const auto encoded = [form](std::string_view utf8) {
            std::string bytes;
            AppendInUnicodeForm(utf8, form, bytes);
            return bytes;
        };
        WritePage("unicode.html", encoded("\uFEFF" + kBefore + kTable + kAfter));
        Start(QStringLiteral("HTML4"), StartWith(1, 1));
        Open(Path("unicode.html"));
        SetText(1, 2, "変えた 😀");
        Action("save")->trigger();
        std::string table = kTable;
        table.replace(table.find("三"), 3, "変えた 😀");
        EXPECT_EQ(FileBytes(Path("unicode.html")), encoded("\uFEFF" + kBefore + table + kAfter));
        EXPECT_EQ(services.fileDialogs.size(), 1) << "上書き保存 asks no name";
        EXPECT_EQ(services.questions, QStringList());

        // Another program puts a table before it: the latest page takes it where its bytes went.
        const std::string other = "<table><tr><td>別</td></tr></table>\n";
        WritePage("unicode.html", encoded("\uFEFF" + kBefore + other + table + kAfter));
        SetText(1, 1, "また");
        services.answers = {kLatest};
        Action("save")->trigger();
        table.replace(table.find("一"), 3, "また");
        EXPECT_EQ(FileBytes(Path("unicode.html")),
                  encoded("\uFEFF" + kBefore + other + table + kAfter));
        EXPECT_EQ(services.choices, QStringList()) << "found, not chosen";
        main.reset();
        services = FakeServices{};
    }
}

// Generated pages (UTF-8, CP932 declared, UTF-16) with text around one to three tables, and
// random sequences of what a user does with them (open, edit, undo, redo, new, save, save as, a
// restore after the program was ended, another program changing a page): every save onto a page
// that held anything keeps each byte outside one of its tables, and that table reads back as the
// table saved; nothing else writes a page.
TEST_F(FileCommands, RandomRoutesKeepEveryPage) {
    const char* const names[] = {"p0.html", "p1.html", "p2.html", "new0.html", "new1.html"};
    const char* const texts[] = {"東京", "a &amp; b", "値 1", "", "<b>太</b>", "ｾﾙ"};
    enum class Form { utf8, cp932, utf16 };
    const auto encoded = [](Form form, std::string_view utf8) {
        std::string bytes;
        if (form == Form::utf16) {
            AppendInUnicodeForm(utf8, UnicodeForm::utf16le, bytes);
        } else if (form == Form::cp932) {
            bytes = InShiftJis(utf8);
        } else {
            bytes = utf8;
        }
        return bytes;
    };
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<Form> forms;
        for (const char* name : names) {
            std::filesystem::remove(Path(name));
        }
        for (int k = 0; k < 3; ++k) {
            const Form form = static_cast<Form>(pick(0, 2));
            forms.push_back(form);
            std::string page = form == Form::cp932
                                   ? "<html><head><meta charset=\"Shift_JIS\"></head><body>\n"
                                   : "<html><body>\n";
            const int tables = pick(1, 3);
            for (int t = 0; t < tables; ++t) {
                page +=
                    pick(0, 1) ? "<h1>見出し" + std::to_string(t) + "</h1>\n" : "<p>段落</p>\r\n";
                page += "<table><tr><td>" + std::string(texts[pick(0, 5)]) + "</td><td>表" +
                        std::to_string(t) + "</td></tr></table>\n";
            }
            page += "<!-- <table><tr><td>注釈</td></tr></table> -->\n<p>後</p></body></html>\n";
            WritePage(names[k],
                      (form == Form::utf16 ? encoded(form, "\uFEFF") : "") + encoded(form, page));
        }
        services = FakeServices{};
        const auto answerWith = [&] {
            services.answerer = [&](const Question& question) {
                const auto at = [&](const QString& caption) {
                    return static_cast<int>(std::ranges::find(question.buttons, caption) -
                                            question.buttons.begin());
                };
                const auto has = [&](const QString& caption) {
                    return at(caption) < static_cast<int>(question.buttons.size());
                };
                if (has(kDiscard)) {
                    return at(kDiscard);
                }
                if (has(QStringLiteral("復元(&R)"))) {
                    return at(QStringLiteral("復元(&R)"));
                }
                if (has(kLatest)) {
                    return pick(0, 1) ? at(kLatest) : question.escape;
                }
                if (has(kReplaceTable)) {
                    return pick(0, 2) ? at(kReplaceTable) : question.escape;
                }
                return question.escape;
            };
            services.chooser = [&](const QStringList& items) {
                return pick(0, static_cast<int>(items.size()) - 1);
            };
        };
        answerWith();
        Start(QStringLiteral("HTML4"), StartWith(2, 2));
        std::string log;
        for (int step = 0; step < 20; ++step) {
            std::vector<std::string> before;
            for (const char* name : names) {
                before.push_back(FileBytes(Path(name)));
            }
            const int op = pick(0, 9);
            log += std::to_string(op) + " ";
            SCOPED_TRACE("steps " + log);
            const QString target = Name(Path(names[pick(0, 4)]));
            bool writes = false;
            switch (op) {
            case 0:
            case 1:
                Open(Path(names[pick(0, 2)]));
                break;
            case 2:
            case 3: {
                const TableDocument& doc = main->Document();
                SetText(pick(1, doc.DataColCount()), pick(1, doc.DataRowCount()),
                        texts[pick(0, 5)]);
                break;
            }
            case 4:
                Action(pick(0, 2) ? "undo" : "redo")->trigger();
                break;
            case 5:
                services.dialogSteps = {StartWith(pick(1, 3), pick(1, 2))};
                Action("newTable")->trigger();
                break;
            case 6:
                services.fileAnswers = {target};
                Action("save")->trigger();
                writes = true;
                break;
            case 7:
                services.fileAnswers = {target};
                Action("saveAs")->trigger();
                writes = true;
                break;
            case 8: { // the program ended by a signal, its table restored at the next start
                main->EndBySignal();
                main->close();
                main.reset();
                services = FakeServices{};
                answerWith();
                Start(QStringLiteral("HTML4"), StartWith(2, 2));
                break;
            }
            case 9: { // another program adds to a page
                const int k = pick(0, 2);
                const std::string added = encoded(forms[k], "<p>外から</p>\n");
                std::string page = FileBytes(Path(names[k]));
                WritePage(names[k], pick(0, 1)
                                        ? page + added
                                        : page.insert(page.find(encoded(forms[k], "<body>")) +
                                                          encoded(forms[k], "<body>").size(),
                                                      added));
                continue;
            }
            }
            services.fileAnswers.clear();
            services.dialogSteps.clear();
            EXPECT_EQ(services.messages, QStringList());
            services.messages.clear();
            for (std::size_t n = 0; n < std::size(names); ++n) {
                const std::string after = FileBytes(Path(names[n]));
                if (after == before[n]) {
                    continue;
                }
                SCOPED_TRACE(names[n]);
                ASSERT_TRUE(writes) << "only a save writes";
                if (before[n].empty()) {
                    continue; // a new page
                }
                // The bytes outside one of the page's tables, and that table the one saved.
                bool kept = false;
                for (std::size_t t = 0;; ++t) {
                    const ImportedTable was = ImportPageTable(before[n], t, {}, {});
                    if (!was.table) {
                        break;
                    }
                    ASSERT_TRUE(was.place);
                    const std::size_t tail = before[n].size() - was.place->end;
                    if (after.size() >= was.place->begin + tail &&
                        after.starts_with(
                            std::string_view(before[n]).substr(0, was.place->begin)) &&
                        after.ends_with(std::string_view(before[n]).substr(was.place->end))) {
                        const ImportedTable back =
                            ImportPageTable(after, t, main->Document(), CellReading{true});
                        ASSERT_TRUE(back.table);
                        kept = BuildTableFileMarkup(*back.table, false) ==
                               BuildTableFileMarkup(main->Document(), false);
                        if (kept) {
                            break;
                        }
                    }
                }
                EXPECT_TRUE(kept) << "the page outside the table saved";
            }
        }
        main.reset();
    }
}

// `cellquilt HTML4.01 page.html`: the page opened at start takes the table back.
TEST_F(FileCommands, AFileOnTheCommandLineTakesItsTableBack) {
    WritePage("page.html", kBefore + kTable + kAfter);
    StartResult result =
        StartCellquilt(services, ExecutablePath(), "HTML4.01", Path("page.html").string());
    ASSERT_TRUE(result.main);
    main = std::move(result.main);
    SetText(2, 1, "変えた");
    Action("save")->trigger();
    std::string put = kBefore + kTable + kAfter;
    put.replace(put.find("二</td>"), std::string_view("二").size(), "変えた");
    EXPECT_EQ(FileBytes(Path("page.html")), put) << "only the changed cell changes";
    EXPECT_EQ(services.questions, QStringList());
}

// A copy is read by the table reader: one whose table the window could not survive reading
// (100,000 nested tables in a cell, a million unclosed <b>) restores or is refused with the
// reader's reason, and the program goes on; a copy that gives no table says why and is kept
// until it is discarded.
TEST_F(FileCommands, ACopyIsReadApartAndOneThatGivesNoTableIsKeptUntilDiscarded) {
    const auto copyOf = [](const std::string& markup) {
        return "<!-- Cellquilt recovery copy\nfile=/p/page.html\ntags=upper\n-->\n" + markup;
    };
    const auto repeat = [](std::string_view piece, int times) {
        std::string text;
        text.reserve(piece.size() * static_cast<std::size_t>(times));
        for (int i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    struct Case {
        const char* what;
        std::string copy;
        bool mayRestore; // else it is refused
    };
    const Case cases[] = {
        {"100,000 nested tables",
         copyOf("<TABLE><TR><TD>" + repeat("<table><tr><td>", 100'000) + "x" +
                repeat("</td></tr></table>", 100'000) + "</TD></TR></TABLE>\r\n"),
         true},
        {"a million unclosed <b>",
         copyOf("<TABLE><TR><TD>" + repeat("<b>", 1'000'000) + "x</TD></TR></TABLE>\r\n"), true},
        {"no table", copyOf("<p>none</p>\r\n"), false},
        {"no copy", "<TABLE><TR><TD>x</TD></TR></TABLE>\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(StateFolder());
        {
            std::optional<RecoveryStore> store = RecoveryStore::Open(StateFolder());
            ASSERT_TRUE(store);
            ASSERT_TRUE(store->Write(c.copy).Replaced());
            store->Keep();
        }
        services = FakeServices{};
        services.answers = {QStringLiteral("復元(&R)")};
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
        ASSERT_GE(services.questions.size(), 1);
        const bool restored = services.questions.size() == 1;
        if (restored) {
            EXPECT_TRUE(c.mayRestore);
            EXPECT_TRUE(w.Editor().Modified());
            EXPECT_EQ(w.File(), std::filesystem::path("/p/page.html"));
            EXPECT_EQ(services.dialogsShown, 0) << "the restored table in the start dialog's place";
            continue;
        }
        ASSERT_EQ(services.questions.size(), 2);
        EXPECT_TRUE(services.questions[1].startsWith(QStringLiteral("保存されていない表 \"")))
            << services.questions[1].toStdString();
        EXPECT_EQ(services.questions[1].count(QLatin1Char('\n')), 2) << "with its reason";
        EXPECT_EQ(services.dialogsShown, 1) << "the start dialog follows";
        EXPECT_EQ(Copies().size(), 1u) << "kept, answered as Esc";
        main.reset();

        // Offered again at the next start, the copy goes once discarded.
        if (std::string_view(c.what) == "no table") {
            services = FakeServices{};
            services.answers = {QStringLiteral("復元(&R)"), QStringLiteral("破棄(&D)")};
            Start(QStringLiteral("HTML4"), StartWith(1, 1));
            EXPECT_EQ(services.questions.size(), 2);
            EXPECT_TRUE(Copies().empty());
        }
        main.reset();
    }
}

// The real message box: Enter presses the focused button (保存, 復元), Esc presses ｷｬﾝｾﾙ, and
// leaves the restore question unanswered (its hidden button is not shown).
TEST(Questions, EnterPressesTheFocusedButtonAndEscCancels) {
    QtPlatformServices services;
    struct Case {
        Question question;
        Qt::Key key;
        int answer;
    };
    const Case cases[] = {
        {SaveQuestion(), Qt::Key_Return, ButtonOf(SaveAnswer::save)},
        {SaveQuestion(), Qt::Key_Escape, ButtonOf(SaveAnswer::cancel)},
        {RestoreQuestion(), Qt::Key_Return, ButtonOf(RestoreAnswer::restore)},
        {RestoreQuestion(), Qt::Key_Escape, -1},
    };
    for (const Case& c : cases) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            shown << box->text();
            for (QAbstractButton* button : box->buttons()) {
                if (button->isVisible()) {
                    shown << button->text();
                }
            }
            QTest::keyClick(box, c.key);
            QTimer::singleShot(100, box, [box] {
                ADD_FAILURE() << "the key left the question open";
                box->done(0);
            });
        });
        EXPECT_EQ(services.Ask(nullptr, c.question), c.answer) << c.question.text.toStdString();
        QStringList expected{c.question.text};
        for (const QString& button : c.question.buttons) {
            expected << button;
        }
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

} // namespace
} // namespace cq::testing
