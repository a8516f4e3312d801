/*
 * Starts the program inside the test with chosen arguments and files beside it, then checks what
 * came of it: exit code, messages, document, grid, menus, and the preview page at exit. Tag list
 * and settings files are written before the start, because the start reads them. FakeServices
 * takes the place of the desktop: it records messages, dialogs and started programs, and runs
 * queued steps on the dialogs. A failed start gives an exit code and no window; otherwise the
 * window is held in main or in the result, and resetting main closes it.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "dialogs/SpinButtons.h"
#include "dialogs/StartDialog.h"
#include "files/FileReplace.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

namespace cq::testing {
namespace {

using StartUp = GuiTest;

// A version that cannot be told gives exit code 1, one below 3.2 gives 2. Both end the start
// before any window or dialog.
TEST_F(StartUp, FatalVersionConditionsShowTheirMessageAndExitCode) {
    struct Case {
        const char* argument;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"XHTML", 1, "HTMLﾊﾞｰｼﾞｮﾝが判断できません"},
        {"", 1, "HTMLﾊﾞｰｼﾞｮﾝが判断できません"},
        {"HTML2.0", 2, "HTMLﾊﾞｰｼﾞｮﾝが3.2未満ではﾃｰﾌﾞﾙは使用できません"},
    };
    for (const Case& c : cases) {
        // New services for each case, so the messages and dialog count checked below belong to
        // this start alone.
        FakeServices fresh;
        StartResult result = StartCellquilt(fresh, ExecutablePath(), c.argument);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.argument;
        EXPECT_FALSE(result.main);
        EXPECT_EQ(fresh.messages, QStringList{QString::fromUtf8(c.message)}) << c.argument;
        EXPECT_EQ(fresh.dialogsShown, 0) << "no start dialog after a fatal condition";
    }
}

// A tag list that cannot be read is named with the system's reason, not taken for a version.
// The superuser reads a file of mode 000, so the case needs another user.
TEST_F(StartUp, ATagListThatCannotBeReadSaysWhy) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads a file of mode 000";
    }
    // The argument below names a good version too. Exit code 3 shows that an unreadable tag list
    // stops the start and that the argument does not step in for it.
    const std::filesystem::path tagList = folder.Write("TAGLIST.TXT", "HTML4.01\r\n");
    // The file still exists but can no longer be opened, which is a different case from having no
    // tag list.
    std::filesystem::permissions(tagList, std::filesystem::perms::none);
    FakeServices fresh;
    StartResult result = StartCellquilt(fresh, ExecutablePath(), "HTML4.01");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(result.main);
    EXPECT_EQ(fresh.messages,
              QStringList{QStringLiteral("ﾀｸﾞﾘｽﾄ \"%1\" を読めません。\nｱｸｾｽが拒否されました")
                              .arg(QString::fromStdString(tagList.string()))});
    EXPECT_EQ(fresh.dialogsShown, 0);
}

TEST_F(StartUp, TagListOverridesTheArgument) {
    // The list and the argument name different versions, so the form shows which of the two was
    // used.
    folder.Write("TAGLIST.TXT", "HTML3.2\r\n");
    Start(QStringLiteral("HTML4.01"));
    EXPECT_EQ(main->Output().form, HtmlForm::html32);
}

TEST_F(StartUp, ClosingTheStartDialogByItsFrameGivesOneDataCell) {
    // No step is queued for the start dialog, so it closes without OK and the counts keep their
    // smallest value.
    MainWindow& w = Start();
    EXPECT_EQ(services.dialogsShown, 1);
    const TableDocument& doc = w.Document();
    // The grid counts the fixed column and row 0 as well, so one data cell gives 2 x 2, and the
    // alignment lists have an entry 0 too. The Qt model further down counts data cells only and
    // gives 1 x 1.
    EXPECT_EQ(doc.grid.ColCount(), 2);
    EXPECT_EQ(doc.grid.RowCount(), 2);
    EXPECT_EQ(doc.columnAlignments.size(), 2u);
    EXPECT_EQ(doc.rowAlignments.size(), 2u);
    // With an empty caption the title still keeps the separator in front of the program's name.
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" - Cellquilt"));
    EXPECT_EQ(w.Status().SummaryPanel()->text(), QStringLiteral("ｻﾏﾘｰ : "));
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    EXPECT_EQ(w.Grid()->model()->rowCount(), 1);
    EXPECT_EQ(w.Grid()->model()->columnCount(), 1);
    EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
}

TEST_F(StartUp, StartDialogWritesCountsCaptionAndSummary) {
    MainWindow& w =
        Start(QStringLiteral("HTML4.01"),
              StartWith(200, 1000, QStringLiteral(" <b>表</b> "), QStringLiteral("要約 ")));
    const TableDocument& doc = w.Document();
    EXPECT_EQ(doc.grid.ColCount(), 201);
    EXPECT_EQ(doc.grid.RowCount(), 1001);
    EXPECT_EQ(doc.columnAlignments.size(), 201u);
    EXPECT_EQ(doc.rowAlignments.size(), 1001u);
    EXPECT_EQ(doc.caption, " <b>表</b> ");
    EXPECT_EQ(doc.summary, "要約 ");
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" <b>表</b>  - Cellquilt"));
    const QString summary = QStringLiteral("ｻﾏﾘｰ : 要約 ");
    EXPECT_EQ(w.Status().SummaryPanel()->text(), summary);
    // The panel is as wide as its text in the status bar's font plus 10 pixels, so the expected
    // width is measured with that same font.
    EXPECT_EQ(w.Status().SummaryPanel()->width(),
              QFontMetrics(w.statusBar()->font()).horizontalAdvance(summary) + 10);
    EXPECT_GE(w.Status().NotePanel()->width(), 50);
    EXPECT_NEAR(w.Status().NotePanel()->geometry().right(), w.statusBar()->contentsRect().right(), 20)
        << "the last panel takes the rest of the bar";
    EXPECT_EQ(w.Grid()->model()->rowCount(), 1000);
    EXPECT_EQ(w.Grid()->model()->columnCount(), 200);
}

TEST_F(StartUp, StartDialogControlsAndHtml32) {
    for (const bool html4 : {true, false}) {
        FakeServices fresh;
        // Queued before the start, as the dialog opens and closes within StartCellquilt().
        fresh.dialogSteps.push_back([&](QDialog& dialog) {
            auto& d = static_cast<StartDialog&>(dialog);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("開始時ﾃｰﾌﾞﾙ情報ﾞ指定"));
            EXPECT_EQ(d.size(), QSize(314, 191));
            EXPECT_EQ(Child<SpinButtons>(d, "columnsSpin")->Min(), 1);
            EXPECT_EQ(Child<SpinButtons>(d, "columnsSpin")->Max(), 200);
            EXPECT_EQ(Child<SpinButtons>(d, "rowsSpin")->Max(), 1000);
            EXPECT_EQ(Child<QLineEdit>(d, "columnsEdit")->text(), QStringLiteral("1"));
            // HTML 3.2 has no summary attribute for tables, so the field and its label are
            // disabled for it.
            EXPECT_EQ(Child<QLineEdit>(d, "summaryEdit")->isEnabled(), html4);
            EXPECT_EQ(Child<QLabel>(d, "summaryLabel")->isEnabled(), html4);
            EXPECT_EQ(Child<QLineEdit>(d, "columnsEdit")->geometry(), QRect(37, 16, 41, 20));
            EXPECT_EQ(Child<QPushButton>(d, "okButton")->geometry(), QRect(120, 152, 75, 25));
            // OK has the focus without being the default button.
            EXPECT_FALSE(Child<QPushButton>(d, "okButton")->isDefault());
            EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, "okButton"));
            // OK takes each count's text while it is a count within the range; other text,
            // such as a count typed past the maximum, leaves the earlier count.
            KeyIn(d, "columnsEdit", QStringLiteral("7"));
            // 2000 is a number above the maximum of 1000, "x" no number at all. In both runs the
            // row count stays 1, so the grid has 2 rows with the fixed one, while 7 columns give
            // 8.
            KeyIn(d, "rowsEdit", html4 ? QStringLiteral("2000") : QStringLiteral("x"));
            Click(d, "okButton");
        });
        StartResult r = StartCellquilt(fresh, ExecutablePath(), html4 ? "HTML4" : "HTML3.2");
        ASSERT_TRUE(r.main);
        EXPECT_EQ(r.main->Document().grid.ColCount(), 8);
        EXPECT_EQ(r.main->Document().grid.RowCount(), 2);
        EXPECT_EQ(r.main->Document().summary, "");
        EXPECT_EQ(r.main->Status().SummaryPanel()->text(), QStringLiteral("ｻﾏﾘｰ : "));
    }
}

// The title bar shows the caption as typed, "[*]" too, which Qt would take for its own mark.
TEST_F(StartUp, TitleShowsTheCaptionExactly) {
    MainWindow& w =
        Start(QStringLiteral("HTML4"), StartWith(1, 1, QStringLiteral("Note [*] & co")));
    // The title is read from the window handle, because QWidget::windowTitle() returns the text as
    // it was set, before Qt replaces its "[*]" mark. The handle has what the title bar shows.
    ASSERT_TRUE(w.windowHandle());
    EXPECT_EQ(w.windowHandle()->title(), QStringLiteral("Note [*] & co - Cellquilt"));
    // Two captions that simple escaping gets wrong. Qt shows a doubled mark as one literal "[*]",
    // and taking the inner mark out of "[[*]*]" leaves a new "[*]" behind.
    for (const char* caption : {"[*][*]", "[[*]*]"}) {
        SetAttributes([&](TableAttributes& a) { a.caption = caption; });
        w.ShowCaptionAndSummary();
        EXPECT_EQ(w.windowHandle()->title(), QString::fromLatin1(caption) + " - Cellquilt");
    }
}

// Qt's own texts are Japanese whatever the locale, as in an edit's context menu.
TEST_F(StartUp, QtTextsAreJapanese) {
    // The program has to be started before the edit's menu is made, since the menu takes its texts
    // from the translations installed by then.
    Start();
    QLineEdit edit;
    // createStandardContextMenu() hands the menu over to the caller, so it has to be deleted here.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Qt puts the shortcut after a tab in the text; only the caption before it is
            // compared.
            captions << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    EXPECT_EQ(captions, (QStringList{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                                     "貼り付け(&P)", "削除", "すべてを選択"}));
}

TEST_F(StartUp, SettingsReachTheDocumentAndTheGrid) {
    // The values differ from the defaults, so a setting that is not read shows up below. Frame=264
    // reaches the document as 8, which is 264 - 256.
    folder.Write("cellquilt.ini", "[setting]\nColWidth=80\nRowHeight=30\nBorderColWidth=40\n"
                                  "BorderRowHeight=16\nShortOutput=0\nConnectionString=<j>\n"
                                  "[TableAttribute]\nBorder=3\nWidth=90%\nFrame=264\nRules=5\n");
    folder.Write("WEFTPAD.INI", "[Prog]\nBrowser=/bin/true\nTagLower=2\n");
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 2));
    const TableDocument& doc = w.Document();
    EXPECT_FALSE(doc.oneLineRows);
    EXPECT_EQ(doc.coveredCellText, "<j>");
    EXPECT_EQ(doc.border, 3);
    EXPECT_EQ(doc.width, "90%");
    EXPECT_EQ(doc.frame, 8);
    EXPECT_EQ(doc.rules, 5);
    EXPECT_EQ(w.Output().browserPath, "/bin/true");
    // TagLower=2 counts as on, not only 1.
    EXPECT_TRUE(w.Output().lowerCaseTags);
    EXPECT_EQ(w.Output().previewFile, (folder.Path() / "quiltview.html").string());
    QTableView* grid = w.Grid();
    EXPECT_EQ(grid->columnWidth(2), 80);
    EXPECT_EQ(grid->rowHeight(1), 30);
    // The fixed column and row are the table view's headers: BorderColWidth sets the width of the
    // vertical one, BorderRowHeight the height of the horizontal one.
    EXPECT_EQ(grid->verticalHeader()->width(), 40);
    EXPECT_EQ(grid->horizontalHeader()->height(), 16);
}

// A fixed column and row of size 0 are hidden; the data cells keep their sizes and take clicks.
TEST_F(StartUp, GridWithoutFixedColumnAndRowStaysUsable) {
    // A data column of width 0 and a row of height 16777216 are not accepted and give the defaults
    // 64 and 24, as in DefaultGridSizes. For the fixed column and row, 0 is a valid size.
    folder.Write("cellquilt.ini", "[setting]\nColWidth=0\nRowHeight=16777216\n"
                                  "BorderColWidth=0\nBorderRowHeight=0\n");
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3));
    QTableView* grid = w.Grid();
    EXPECT_EQ(grid->columnWidth(1), 64);
    EXPECT_EQ(grid->rowHeight(1), 24);
    EXPECT_EQ(grid->verticalHeader()->width(), 0);
    EXPECT_EQ(grid->horizontalHeader()->height(), 0);
    // With both headers at size 0 a click still has to land on the cell under it, without an
    // offset for the missing headers.
    ClickCell(w, 2, 3);
    EXPECT_EQ(w.Selection(), (GridRect{2, 3, 2, 3}));
}

TEST_F(StartUp, DefaultGridSizes) {
    MainWindow& w = Start();
    QTableView* grid = w.Grid();
    EXPECT_EQ(grid->columnWidth(0), 64);
    EXPECT_EQ(grid->rowHeight(0), 24);
    EXPECT_EQ(grid->verticalHeader()->width(), 32);
    EXPECT_EQ(grid->horizontalHeader()->height(), 12);
    // The view must not open an editor by itself on a key or double click.
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid->tabKeyNavigation());
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    EXPECT_EQ(w.font().pixelSize(), 12);
    EXPECT_TRUE(w.font().families().contains(QStringLiteral("IPAPGothic")));
}

TEST_F(StartUp, MenuTreeInOrder) {
    MainWindow& w = Start();
    // Each entry: object name and caption; submenus are listed after their parent entry.
    auto describe = [](QMenu* menu) {
        // Builds one line for the whole menu, so a missing, added or reordered entry shows in a
        // single comparison. On the way it also checks the shortcuts of each entry. A submenu
        // appears here only as its own entry and is described by a separate call.
        QStringList items;
        for (QAction* a : menu->actions()) {
            items << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? "-" : a->text());
            // Only the file commands, cut, copy, paste, undo and redo have keys, the system's own
            // for them; save as and exit their own, which not every desktop binds; paste as text
            // the desktop's, the fills the spreadsheets', and the moves of rows and columns,
            // Alt+Shift with the arrow, and find
            // and replace the spreadsheets' Ctrl+F and Ctrl+H.
            const std::map<QString, QList<QKeySequence>> keys = {
                {QStringLiteral("newTable"), QKeySequence::keyBindings(QKeySequence::New)},
                {QStringLiteral("openFile"), QKeySequence::keyBindings(QKeySequence::Open)},
                {QStringLiteral("save"), QKeySequence::keyBindings(QKeySequence::Save)},
                {QStringLiteral("saveAs"), {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}},
                {QStringLiteral("exit"), {QKeySequence(QStringLiteral("Ctrl+Q"))}},
                {QStringLiteral("cutRange"), QKeySequence::keyBindings(QKeySequence::Cut)},
                {QStringLiteral("copyRange"), QKeySequence::keyBindings(QKeySequence::Copy)},
                {QStringLiteral("paste"), QKeySequence::keyBindings(QKeySequence::Paste)},
                {QStringLiteral("fillDown"), {QKeySequence(QStringLiteral("Ctrl+D"))}},
                {QStringLiteral("fillRight"), {QKeySequence(QStringLiteral("Ctrl+R"))}},
                {QStringLiteral("pasteAsText"), {QKeySequence(QStringLiteral("Ctrl+Shift+V"))}},
                {QStringLiteral("undo"), QKeySequence::keyBindings(QKeySequence::Undo)},
                {QStringLiteral("redo"), QKeySequence::keyBindings(QKeySequence::Redo)},
                {QStringLiteral("find"), {QKeySequence(QStringLiteral("Ctrl+F"))}},
                {QStringLiteral("replace"), {QKeySequence(QStringLiteral("Ctrl+H"))}},
                {QStringLiteral("moveRowsUp"), {QKeySequence(QStringLiteral("Alt+Shift+Up"))}},
                {QStringLiteral("moveRowsDown"), {QKeySequence(QStringLiteral("Alt+Shift+Down"))}},
                {QStringLiteral("moveColumnsLeft"),
                 {QKeySequence(QStringLiteral("Alt+Shift+Left"))}},
                {QStringLiteral("moveColumnsRight"),
                 {QKeySequence(QStringLiteral("Alt+Shift+Right"))}}};
            // An action not in the map has to have no shortcut at all, so a key given to a further
            // command fails here until it is added to the map.
            const auto key = keys.find(a->objectName());
            EXPECT_EQ(a->shortcuts(), key != keys.end() ? key->second : QList<QKeySequence>())
                << a->objectName().toStdString();
        }
        return items.join(QLatin1Char('|'));
    };
    QStringList bar;
    for (QAction* a : w.menuBar()->actions()) {
        bar << a->objectName() + QLatin1Char('=') + a->text();
    }
    EXPECT_EQ(
        bar.join(QLatin1Char('|')),
        QStringLiteral("fileMenu=ﾌｧｲﾙ(&F)|editMenu=編集(&E)|cellMenu=ｾﾙ(&C)|tableMenu=ﾃｰﾌﾞﾙ(&T)|"
                       "viewMenu=表示(&V)|windowMenu=ｳｨﾝﾄﾞｳ(&W)|helpMenu=ﾍﾙﾌﾟ(&H)"));
    // findChild() searches through all levels, so submenus are found by name just like the menus
    // of the bar.
    auto menu = [&](const char* name) { return w.findChild<QMenu*>(QLatin1String(name)); };
    EXPECT_EQ(describe(menu("fileMenu")),
              QStringLiteral("newTable=新規作成(&N)|openFile=開く(&O)...|"
                             "recentFiles=最近使ったﾌｧｲﾙ(&R)|fileSeparator=-|save=上書き保存(&S)|"
                             "saveAs=名前を付けて保存(&A)...|fileSeparator2=-|exit=終了(&X)"));
    EXPECT_EQ(describe(menu("editMenu")),
              QStringLiteral(
                  "copyMarkup=HTML版ｸﾘｯﾌﾟﾎﾞｰﾄﾞｺﾋﾟｰ(&H)|editSeparator1=-|cellEditing=ｾﾙ編集可能(&E)|"
                  "typedTextIsText=文字として入力(&L)|editSeparator2=-|cutRange=切り取り(&X)|"
                  "copyRange=ｺﾋﾟｰ(&C)|paste=貼り付け(&P)|"
                  "pasteAsText=ﾃｷｽﾄとして貼り付け(&T)|editSeparator4=-|"
                  "fillDown=下方向にｺﾋﾟｰ(&D)|fillRight=右方向にｺﾋﾟｰ(&I)|"
                  "editSeparator3=-|undo=元に戻す(&U)|redo=やり直し(&R)|findSeparator=-|"
                  "find=検索(&F)...|replace=置換(&G)..."));
    EXPECT_FALSE(Action("undo")->isEnabled()) << "nothing to undo in a new table";
    EXPECT_FALSE(Action("redo")->isEnabled());
    EXPECT_EQ(describe(menu("cellMenu")),
              QStringLiteral("joinCells=ｾﾙ連結(&S)|unjoinCells=ｾﾙ連結解除(&C)|cellSeparator=-|"
                             "cellAttributes=ｾﾙ属性設定(&A)..."));
    EXPECT_EQ(describe(menu("tableMenu")),
              QStringLiteral("rowMenu=行操作(&R)|columnMenu=列操作(&C)|tableSeparator1=-|"
                             "tableAttributes=ﾃｰﾌﾞﾙ属性(&A)...|"
                             "tableSeparator2=-|unjoinAll=全ｾﾙ連結解除(N)|"
                             "htmlFormMenu=出力形式(&O)"));
    EXPECT_EQ(describe(menu("htmlFormMenu")),
              QStringLiteral("html5Form=HTML5(&5)|html4Form=HTML 4.01(&4)|html32Form=HTML 3.2(&3)|"
                             "formSeparator=-|markdownForm=Markdown(&M)|"
                             "mediaWikiForm=MediaWiki(&W)|latexForm=LaTeX(&L)|"
                             "restructuredTextForm=reStructuredText(&R)|"
                             "asciiDocForm=AsciiDoc(&D)"));
    EXPECT_EQ(
        describe(menu("rowMenu")),
        QStringLiteral("appendRow=追加(&A)|deleteLastRow=削除(&D)|insertRowAbove=上に挿入(&I)|"
                       "insertRowBelow=下に挿入(&B)|deleteSelectedRows=選択行を削除(&L)|"
                       "rowSeparator=-|rowAlignment=属性(&A)...|rowSeparator2=-|"
                       "moveRowsUp=上へ移動(&U)|moveRowsDown=下へ移動(&W)|rowSeparator3=-|"
                       "sortRows=並べ替え(&O)..."));
    EXPECT_EQ(describe(menu("columnMenu")),
              QStringLiteral(
                  "appendColumn=追加(&A)|deleteLastColumn=削除(&D)|insertColumnLeft=左に挿入(&I)|"
                  "insertColumnRight=右に挿入(&B)|deleteSelectedColumns=選択列を削除(&L)|"
                  "columnSeparator=-|columnAlignment=属性(&A)...|columnSeparator2=-|"
                  "moveColumnsLeft=左へ移動(&F)|moveColumnsRight=右へ移動(&R)"));
    EXPECT_EQ(describe(menu("viewMenu")),
              QStringLiteral("showBlocks=結合を表示(&J)|showFormat=書式を表示(&F)|"
                             "showMarkup=ﾏｰｸｱｯﾌﾟ(&M)"));
    EXPECT_EQ(
        describe(menu("windowMenu")),
        QStringLiteral(
            "openPreview=ﾌﾞﾗｳｻﾞ起動(&B)|windowSeparator=-|maximize=最大化(&X)|minimize=最小化(&N)|"
            "restore=元へ戻す(&R)"));
    EXPECT_EQ(describe(menu("helpMenu")),
              QStringLiteral("helpText=ﾍﾙﾌﾟﾃｷｽﾄ(&T)|helpSeparator=-|about=ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    for (const char* option : {"cellEditing", "showBlocks", "showFormat", "showMarkup"}) {
        EXPECT_TRUE(Action(option)->isCheckable()) << option;
        EXPECT_FALSE(Action(option)->isChecked()) << option;
    }
    // The three HTML forms share an exclusive group, so choosing one unchecks the others.
    for (const char* form : {"html5Form", "html4Form", "html32Form"}) {
        EXPECT_TRUE(Action(form)->isCheckable()) << form;
        EXPECT_TRUE(Action(form)->actionGroup() && Action(form)->actionGroup()->isExclusive())
            << form;
        // The string_view compares the texts, not the addresses of the two literals.
        EXPECT_EQ(Action(form)->isChecked(), std::string_view(form) == "html4Form")
            << "the form chosen at start is checked";
    }
}

TEST_F(StartUp, SelectionStaysOneRectangle) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(4, 4));
    w.SetSelection(GridRect{2, 2, 3, 4});
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 3, 4}));
    // Clearing through Qt's selection model goes around SetSelection(). The program answers with a
    // single cell, here 2,2, the corner of the earlier block, so commands still have a selection
    // to work on.
    w.Grid()->selectionModel()->clearSelection();
    EXPECT_EQ(w.Selection(), (GridRect{2, 2, 2, 2}));
    EXPECT_TRUE(w.Grid()->selectionModel()->hasSelection());
}

// With a tag list the command line gives no version: a word that names no file is ignored
// without a message, and a file that is there opens, in a folder whose name is not valid UTF-8
// too; without a tag list the second argument is that file.
TEST_F(StartUp, CommandLineFileByTheTagList) {
    // Kept as a filesystem path throughout, which on Linux carries the bytes unchanged. A detour
    // through QString would replace bytes that are not valid UTF-8, and the file would not be
    // found.
    const std::filesystem::path odd = folder.Path() / "\x95\x5C\x8E\xA6";
    std::filesystem::create_directory(odd);
    const std::filesystem::path page = odd / "page.html";
    // The temporary stream is closed at the end of this statement, so the page is complete before
    // the program reads it.
    std::ofstream(page) << "<table><tr><td>a</td><td>b</td></tr></table>";
    const struct {
        bool tagList;
        std::string first, second;
        bool opens;
    } cases[] = {
        {true, "XHTML", "", false},
        {true, page.string(), "", true},
        {true, "HTML4.01", page.string(), true},
        {false, "HTML4.01", page.string(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " " + c.second);
        // Takes away the list an earlier case left, as the cases share one folder. Removing a file
        // that is not there is no error.
        std::filesystem::remove(folder.Path() / "TAGLIST.TXT");
        if (c.tagList) {
            folder.Write("TAGLIST.TXT", "HTML4.01\r\n");
        }
        FakeServices fresh;
        StartResult result = StartCellquilt(fresh, ExecutablePath(), c.first, c.second);
        ASSERT_TRUE(result.main);
        EXPECT_EQ(fresh.messages, QStringList());
        // Opening a file takes the place of the start dialog. The page's two columns then tell the
        // opened table from the single data cell of a closed dialog.
        EXPECT_EQ(fresh.dialogsShown, c.opens ? 0 : 1) << "the start dialog";
        EXPECT_EQ(result.main->Document().DataColCount(), c.opens ? 2 : 1);
        EXPECT_EQ(result.main->File(), c.opens ? std::optional(page) : std::nullopt);
    }
}

// Everything beside the program is found in its folder, whatever bytes the folder's name holds:
// here "表示" in CP932, which is not valid UTF-8.
TEST_F(StartUp, FilesBesideTheProgramAreFoundInAFolderOfAnyName) {
    const std::filesystem::path home = folder.Path() / "\x95\x5C\x8E\xA6";
    std::filesystem::create_directory(home);
    std::ofstream(home / "TAGLIST.TXT") << "HTML3.2\n";
    // The ending is in capitals here and in small letters in the other tests; the settings are
    // found either way.
    std::ofstream(home / "cellquilt.INI") << "[setting]\nColWidth=80\n";
    std::ofstream(home / "WEFTPAD.INI") << "[Prog]\nBrowser=/usr/bin/browser\n";
    std::ofstream(home / "CELLQUIL.TXT") << "help\n";
    // Start() is not used, as the program's path has to lie in this folder; every file written
    // above is looked for beside that path.
    main = StartCellquilt(services, home / "cellquilt", "HTML4").main;
    ASSERT_TRUE(main);
    MainWindow& w = *main;
    EXPECT_EQ(w.Output().form, HtmlForm::html32) << "the tag list decides";
    EXPECT_EQ(w.Grid()->columnWidth(0), 80);
    EXPECT_EQ(w.Output().browserPath, "/usr/bin/browser");

    // Expected in the same folder, byte for byte: the browser gets this path as its argument, so a
    // converted name would open nothing.
    const std::filesystem::path page = home / "quiltview.html";
    EXPECT_EQ(w.Output().previewFile, page.string());
    Action("openPreview")->trigger();
    EXPECT_TRUE(std::filesystem::is_regular_file(page));
    ASSERT_EQ(services.starts.size(), 1u);
    EXPECT_EQ(services.starts[0].arguments, std::vector{page.string()});
    Action("helpText")->trigger();
    EXPECT_EQ(services.opened, std::vector{home / "CELLQUIL.TXT"});

    // Closing the window deletes the preview page, which needs the folder's exact name as well.
    main.reset();
    EXPECT_FALSE(std::filesystem::exists(page));
}

// At exit the preview page goes only when this run wrote it and it is still that file.
TEST_F(StartUp, ClosingDeletesOnlyThePreviewPageThisRunWrote) {
    struct Case {
        const char* what;
        bool preview;                                                // the browser command ran
        // Left empty when nothing happens to the page between the preview and the exit.
        std::function<void(const std::filesystem::path&)> meanwhile; // done to the page then
        bool deleted;
    };
    const auto usersPage = [](const std::filesystem::path& page) {
        std::ofstream(page) << "the user's own page";
    };
    // The same name is not enough for deletion. In the last two cases this run did write a page,
    // but another file has since taken its place, so it must stay. In the second and third this
    // run wrote none, and what stands there belongs to someone else.
    const Case cases[] = {
        {"written by this run", true, {}, true},
        {"the user's own page, this run wrote none", false, usersPage, false},
        {"a folder of that name", false,
         [](const std::filesystem::path& page) { std::filesystem::create_directory(page); }, false},
        {"rewritten by another running copy", true,
         [](const std::filesystem::path& page) { ASSERT_EQ(ReplaceFileContents(page, "x"), ""); },
         false},
        {"replaced by the user", true,
         [&](const std::filesystem::path& page) {
             // Removed first, so that a new file is made. Opening the old one for writing would
             // keep the same file and only change its contents.
             std::filesystem::remove(page);
             usersPage(page);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindow& w = Start();
        const std::filesystem::path page = w.Output().previewFile;
        // Clears what the case before left behind. remove_all() is needed because that may be a
        // folder, and it accepts a path that does not exist.
        std::filesystem::remove_all(page);
        if (c.preview) {
            // Makes the run write its page, which the assertion confirms; without a page the later
            // check of its deletion would prove nothing.
            Action("openPreview")->trigger();
            ASSERT_TRUE(std::filesystem::is_regular_file(page));
        }
        if (c.meanwhile) {
            // Runs after the preview and before the window closes, so the exit finds the page as
            // this step left it.
            c.meanwhile(page);
        }
        // Closing the window is the exit at which the page is deleted or kept.
        main.reset();
        EXPECT_EQ(std::filesystem::exists(page), !c.deleted);
        // A page left in place is no error, so the user is told nothing. The services are shared
        // by the cases, so this covers the earlier ones as well.
        EXPECT_TRUE(services.messages.isEmpty());
    }
}

} // namespace
} // namespace cq::testing
