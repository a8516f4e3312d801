#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"
#include "app/MarkupView.h"
#include "html/HtmlTestSupport.h"
#include "html/TableHtml.h"
#include "import/TableImport.h"
#include "model/ModelInvariant.h"
#include "model/PasteCells.h"
#include "qt/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace cq::testing {
namespace {

class TableInOut : public GuiTest {
protected:
    // A 3 x 3 table with texts and a block over columns 2 to 3 of rows 2 to 3.
    MainWindow& StartWithBlock() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 3, QStringLiteral("題")));
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                SetText(c, r, std::to_string(c) + std::to_string(r));
            }
        }
        Change([](TableEditor& e) { e.JoinCells(GridRect{2, 2, 3, 3}); });
        return w;
    }

    // A table of `cols` x `rows` in the active window, so that keys go where the focus is,
    // with cell 1,1 selected and `clipboard` as the clipboard's text.
    MainWindow& StartActive(int cols, int rows, const QString& clipboard) {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(cols, rows));
        services.clipboardText = clipboard;
        w.SetSelection(GridRect{1, 1, 1, 1});
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }

    std::string Markup() const { return BuildTableMarkup(main->Document(), main->Output()); }
    QString Panel1() const { return main->Status().NotePanel()->text(); }

    std::string Path(const char* name) const { return (folder.Path() / name).string(); }
};

TEST_F(TableInOut, PasteOfAnHtmlTableAtTheSelectionGrowsTheGrid) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(3, 2, QStringLiteral("題")));
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 3; ++c) {
            SetText(c, r, std::to_string(c) + std::to_string(r));
        }
    }
    ModelSignals notified(w.Grid()->model());
    services.clipboardHtml = QStringLiteral(
        "<meta charset='utf-8'><table><tr><th colspan=\"2\" align=\"center\">見出し</th></tr>"
        "<tr><td valign=\"top\">a &amp; b</td><td>x<br>y</td></tr></table>");
    services.clipboardText = QStringLiteral("見出し\t\na & b\t\"x\ny\"\n");
    w.SetSelection(GridRect{3, 2, 3, 2});

    Action("paste")->trigger();

    EXPECT_EQ(
        Markup(),
        Lines({"<TABLE>", "<CAPTION>題</CAPTION>", "<COL><COL><COL><COL>", "<TBODY>",
               "<TR><TD>11</TD><TD>21</TD><TD>31</TD><TD></TD></TR>",
               "<TR><TD>12</TD><TD>22</TD><TH colspan=\"2\" ALIGN=\"CENTER\">見出し</TH></TR>",
               "<TR><TD></TD><TD></TD><TD VALIGN=\"TOP\">a &amp; b</TD><TD>x<br>y</TD></TR>",
               "</TBODY>", "</TABLE>"}));
    EXPECT_EQ(w.Selection(), (GridRect{3, 2, 4, 3}));
    EXPECT_EQ(notified.reset.count(), 0);
    EXPECT_EQ(notified.columnsInserted.count(), 1);
    EXPECT_EQ(notified.rowsInserted.count(), 1);
    EXPECT_EQ(notified.LastChanged(), (GridRect{3, 2, 4, 3}));
    EXPECT_EQ(ShownText(w, 4, 2), FromUtf8(w.Document().coveredCellText));
    EXPECT_EQ(Panel1(), QString());
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

TEST_F(TableInOut, PasteOfAStyledTableKeepsTheAlignmentsOfItsStyles) {
    // As editors and pandoc copy a table: alignments in style attributes.
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
    services.clipboardHtml = QStringLiteral(
        "<meta charset='utf-8'><table><tr class=\"odd\" style=\"vertical-align: top\">"
        "<td style=\"text-align: right;\">1</td><td style=\"text-align:center\">b</td></tr>"
        "</table>");
    services.clipboardText = QStringLiteral("1\tb\n");
    w.SetSelection(GridRect{1, 1, 1, 1});

    Action("paste")->trigger();

    EXPECT_EQ(Markup(), Lines({"<TABLE>", "<COL><COL>", "<TBODY>",
                               "<TR><TD ALIGN=\"RIGHT\">1</TD><TD ALIGN=\"CENTER\">b</TD></TR>",
                               "</TBODY>", "</TABLE>"}));
}

TEST_F(TableInOut, PasteOfTabSeparatedTextTakesItAsPlainText) {
    MainWindow& w = StartActive(1, 1, QStringLiteral("a<b\t\"two\r\nlines\"\r\n&\t\r\n"));
    // The keys as the user presses them, with the grid focused.
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_V, Qt::ControlModifier);

    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("a&lt;b"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("two<BR>lines"));
    EXPECT_EQ(ShownText(w, 1, 2), QStringLiteral("&amp;"));
    EXPECT_EQ(ShownText(w, 2, 2), QString());
}

// What the shell hands the table is UTF-8 whatever its strings hold: a lone surrogate, which
// has no UTF-8 form, typed or pasted comes in as "?".
TEST_F(TableInOut, TypedAndPastedTextsComeInAsUtf8) {
    const QString lone = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
    MainWindow& w = StartActive(2, 2, lone + QStringLiteral("\t") + lone);
    ASSERT_TRUE(w.Grid()->model()->setData(CellIndex(w, 1, 1), lone));
    w.SetSelection(GridRect{1, 2, 1, 2});
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_V, Qt::ControlModifier);

    for (const auto& [c, r] : {std::pair{1, 1}, {1, 2}, {2, 2}}) {
        EXPECT_EQ(w.Document().grid.Text(c, r), "a?b?") << c << "," << r;
    }
    EXPECT_EQ(CheckModelInvariant(w.Document()), "");
}

// The paste keys act on the table only with the grid focused; the menu item pastes wherever
// the focus is.
TEST_F(TableInOut, PasteKeysPasteIntoTheGridOnlyWhenItHasTheFocus) {
    MainWindow& w = StartActive(2, 2, QStringLiteral("p\n"));
    Action("showMarkup")->trigger();
    QWidget* pane = w.Markup()->View();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ShownText(w, 1, 1), QString()) << "keys in the markup pane";

    // In an open cell editor the keys paste into the editor's own text.
    Action("cellEditing")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("e"));
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    QLineEdit* editor = OpenCellEditor(w);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("e"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ShownText(w, 1, 1), QString()) << "keys in the cell editor";
    EXPECT_EQ(w.Editor().History().UndoCount(), 0U);

    pane->setFocus();
    Action("paste")->trigger();
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("p")) << "the menu item";

    w.SetSelection(GridRect{2, 2, 2, 2});
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ShownText(w, 2, 2), QStringLiteral("p")) << "keys in the grid";
}

std::string ImportFixture(const char* name) {
    std::ifstream in(std::string(CELLQUILT_IMPORT_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each producer's copy as the clipboard gives it, pasted at 1,1 of a table of one cell; the
// texts of the first cells and of the cell with a line break.
TEST_F(TableInOut, PasteAndPasteAsTextOfEachProducersCopy) {
    const struct {
        const char* html;
        const char* text;
        const char* item;
        std::vector<std::pair<GridRect, std::string>> cells; // the rectangle's left top cell
    } cases[] = {
        {"calc-clipboard.html",
         "calc-clipboard.txt",
         "paste",
         {{{1, 1, 1, 1}, "<b>品名</b>"},
          {{1, 2, 1, 2}, "りんご &amp; なし"},
          {{1, 4, 1, 4}, "名古屋<br>岐阜"},
          {{4, 5, 4, 5}, ""}}},
        {"calc-clipboard.html",
         "calc-clipboard.txt",
         "pasteAsText",
         {{{1, 1, 1, 1}, "品名"},
          {{4, 2, 4, 2}, "&lt;b&gt;太字&lt;/b&gt;"},
          {{1, 4, 1, 4}, "名古屋<BR>岐阜"}}},
        {"browser-clipboard.html",
         "browser-clipboard.txt",
         "paste",
         {{{2, 2, 2, 2}, "<b>600</b>"},
          {{3, 2, 3, 2}, "<a href=\"https://example.com/kansai\">関西</a>"}}},
        {"browser-clipboard.html",
         "browser-clipboard.txt",
         "pasteAsText",
         {{{2, 2, 2, 2}, "600"}, {{3, 2, 3, 2}, "関西"}, {{1, 3, 1, 3}, "名古屋<BR>岐阜"}}},
    };
    for (const auto& c : cases) {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
        services.clipboardHtml = FromUtf8(ImportFixture(c.html));
        services.clipboardText = FromUtf8(ImportFixture(c.text));
        Action(c.item)->trigger();
        for (const auto& [cell, text] : c.cells) {
            EXPECT_EQ(w.Document().grid.Text(cell.left, cell.top), text)
                << c.html << " " << c.item << " " << cell.left << "," << cell.top;
        }
        EXPECT_EQ(CheckModelInvariant(w.Document()), "");
        EXPECT_EQ(w.Editor().History().UndoCount(), 1U);
        Action("undo")->trigger();
        EXPECT_EQ(w.Document().DataColCount(), 1);
        EXPECT_EQ(ShownText(w, 1, 1), QString());
    }
}

// From plain text, paste as text is the paste; its keys paste into the grid, and in an open
// cell editor into the editor's text.
TEST_F(TableInOut, PasteAsTextKeysAndPlainText) {
    MainWindow& w = StartActive(2, 2, QStringLiteral("a<b\tc\n"));
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ShownText(w, 1, 1), QStringLiteral("a&lt;b"));
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("c"));
    EXPECT_EQ(Action("undo")->text(), QStringLiteral("元に戻す(&U) ﾃｷｽﾄとして貼り付け"));

    Action("cellEditing")->trigger();
    QGuiApplication::clipboard()->setText(QStringLiteral("<e>"));
    w.SetSelection(GridRect{2, 2, 2, 2});
    QTest::keyClick(w.Grid(), Qt::Key_F2);
    QLineEdit* editor = OpenCellEditor(w);
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("<e>"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(ShownText(w, 2, 2), QString());
    EXPECT_EQ(w.Editor().History().UndoCount(), 1U);
}

// PasteKeepsFormatting keeps the producer's markup in a paste and an open, as before it was
// there; without it, an open leaves the noise out as a paste does.
TEST_F(TableInOut, PasteKeepsFormattingKeepsTheProducersMarkup) {
    for (const bool keeps : {false, true}) {
        std::ofstream(folder.Path() / "cellquilt.INI")
            << "[setting]\nPasteKeepsFormatting=" << keeps << "\n";
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
        services.clipboardHtml = FromUtf8(ImportFixture("calc-clipboard.html"));
        Action("paste")->trigger();
        const std::string font = "<font face=\"DejaVu Sans\">大阪 &amp; 京都</font>";
        EXPECT_EQ(w.Document().grid.Text(1, 3), keeps ? font : "大阪 &amp; 京都");
        EXPECT_EQ(w.Document().grid.Record(1, 3).align, keeps ? 1 : 0);

        std::ofstream(Path("export.html"), std::ios::binary) << ImportFixture("calc-export.html");
        services.fileAnswers = {QString::fromStdString(Path("export.html"))};
        Action("openFile")->trigger();
        EXPECT_EQ(w.Document().grid.Text(1, 3), keeps ? font : "大阪 &amp; 京都");
        EXPECT_EQ(w.Document().grid.Text(4, 5), keeps ? "<br>" : "");
    }
}

TEST_F(TableInOut, PasteThatWouldCutABlockIsRefusedAndChangesNothing) {
    MainWindow& w = StartWithBlock();
    const std::string before = Markup();
    services.clipboardText = QStringLiteral("p\tq\n");
    w.SetSelection(GridRect{1, 2, 1, 2});

    Action("paste")->trigger();

    EXPECT_EQ(Panel1(), QStringLiteral("貼り付け先が連結ｾﾙの一部にかかるため貼り付けできません"));
    EXPECT_EQ(Markup(), before);
    EXPECT_EQ(w.Selection(), (GridRect{1, 2, 1, 2}));

    services.clipboardText.clear();
    Action("paste")->trigger();
    EXPECT_EQ(Panel1(), QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに貼り付けられるﾃﾞｰﾀがありません"));
    EXPECT_EQ(Markup(), before);
    EXPECT_TRUE(services.messages.isEmpty());
}

// Too large for the table from the clipboard's own rows, or for where it would land.
TEST_F(TableInOut, PasteBeyondTheLargestTableIsRefused) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(200, 1));
    const std::string before = Markup();
    const struct {
        const char* what;
        QString clipboard;
        GridRect selection;
    } cases[] = {
        {"201 columns of text", QString(200, u'\t') + QStringLiteral("x\n"), GridRect{1, 1, 1, 1}},
        {"two columns into the last", QStringLiteral("p\tq\n"), GridRect{200, 1, 200, 1}},
    };
    for (const auto& c : cases) {
        services.clipboardText = c.clipboard;
        w.SetSelection(c.selection);
        Action("paste")->trigger();
        EXPECT_EQ(Panel1(),
                  QStringLiteral("貼り付けると200桁×1000行を超えるため貼り付けできません"))
            << c.what;
        EXPECT_EQ(Markup(), before) << c.what;
        EXPECT_EQ(w.Selection(), c.selection) << c.what;
    }
}

TEST_F(TableInOut, OpenSaveAndOpenAgainGiveTheSameCopy) {
    MainWindow& w = StartWithBlock();
    SetAttributes([](TableAttributes& a) {
        a.headerRows = 1;
        a.border = 2;
        a.summary = "要約";
    });
    Change([](TableEditor& e) { e.StoreColumnAlignments(1, 1, AlignPair{3, 1}); });
    Action("copyMarkup")->trigger();
    const QString copied = services.clipboard.back();

    services.fileAnswers = {QString::fromStdString(Path("表.html"))};
    Action("saveAs")->trigger();
    EXPECT_EQ(services.messages, QStringList());
    EXPECT_EQ(Panel1(), QString());
    EXPECT_EQ(services.fileDialogs.back(), QStringLiteral("名前を付けて保存\nHTML (*.html *.htm)"));

    // Another table in between, then the saved one back.
    services.fileAnswers = {QString::fromStdString(Path("other.csv")),
                            QString::fromStdString(Path("表.html"))};
    std::ofstream(Path("other.csv")) << "x,y\n";
    Action("openFile")->trigger();
    EXPECT_EQ(ShownText(w, 2, 1), QStringLiteral("y"));
    EXPECT_EQ(w.Document().DataColCount(), 2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" - Cellquilt"));
    Action("openFile")->trigger();

    Action("copyMarkup")->trigger();
    EXPECT_EQ(services.clipboard.back(), copied);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("題 - 表.html - Cellquilt"));
    EXPECT_EQ(services.questions, QStringList()) << "nothing unsaved was ever replaced";
    EXPECT_EQ(services.messages, QStringList());
}

// Nested tables past the reader's depth stay markup in the outer cell: the grid draws the
// beginning of such a text, cut between characters, while the cell keeps and writes it whole.
TEST_F(TableInOut, ACellOfLongTextIsDrawnByItsBeginningAndKeptWhole) {
    MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(1, 1));
    std::string nested;
    for (int i = 0; i < 10'000; ++i) {
        nested += "<table><tr><td>";
    }
    nested += "x";
    for (int i = 0; i < 10'000; ++i) {
        nested += "</td></tr></table>";
    }
    std::ofstream(Path("nested.html")) << nested;
    services.fileAnswers = {QString::fromStdString(Path("nested.html"))};
    Action("openFile")->trigger();
    ASSERT_EQ(services.messages, QStringList());
    const QString whole = CellIndex(w, 1, 1).data(Qt::EditRole).toString();
    ASSERT_GT(whole.size(), 300'000);
    EXPECT_EQ(whole.toStdString(), std::string(w.Document().grid.Text(1, 1)));
    const QString shown = ShownText(w, 1, 1);
    EXPECT_EQ(shown, whole.left(4096) + QChar(0x2026));
    EXPECT_NE(Markup().find(whole.toStdString()), std::string::npos);

    // A character that the cut would split is left out whole; a text of the length is whole.
    const std::string around = std::string(4095, 'a') + "\xE3\x81\x82" + "b";
    SetText(1, 1, around);
    EXPECT_EQ(ShownText(w, 1, 1), QString(4095, QLatin1Char('a')) + QChar(0x2026));
    EXPECT_EQ(CellIndex(w, 1, 1).data(Qt::EditRole).toString().toStdString(), around);
    SetText(1, 1, std::string(4093, 'a') + "\xE3\x81\x82");
    EXPECT_EQ(ShownText(w, 1, 1), QString(4093, QLatin1Char('a')) + QChar(0x3042));
}

TEST_F(TableInOut, OpenThatGivesNoTableLeavesTheTableAndSaysWhy) {
    StartWithBlock();
    const std::string before = Markup();
    std::ofstream(Path("page.html")) << "<p>no table here</p>";
    services.fileAnswers = {QString::fromStdString(Path("page.html")),
                            QString::fromStdString(Path("missing.html")), QString()};
    // The table stays modified, so each open asks first.
    services.answers = QStringList(3, QStringLiteral("保存しない(&N)"));

    Action("openFile")->trigger();
    Action("openFile")->trigger();
    Action("openFile")->trigger(); // cancelled

    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[0], QStringLiteral("ﾌｧｲﾙ \"%1\" を開けません。\nﾃｰﾌﾞﾙがありません")
                                        .arg(QString::fromStdString(Path("page.html"))));
    EXPECT_TRUE(services.messages[1].endsWith(QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません")))
        << services.messages[1].toStdString();
    EXPECT_EQ(Markup(), before);
}

// The message names the file and why it gives no table: a table without cells, a table beyond
// the largest, UTF-16 without a byte-order mark, a file that is not a regular one, a file larger
// than any table's markup.
TEST_F(TableInOut, OpenSaysWhyAFileGivesNoTable) {
    StartWithBlock();
    const std::string before = Markup();
    std::ofstream(Path("empty.html")) << "<table><caption>x</caption><tr></tr></table>";
    std::ofstream(Path("wide.csv")) << std::string(200, ',') << "x\n";
    std::ofstream(Path("unicode.tsv")) << std::string("a\0\t\0b\0\r\0\n\0", 10);
    ASSERT_EQ(::mkfifo(Path("pipe.html").c_str(), 0600), 0);
    std::ofstream(Path("huge.html")) << "<table><td>x</table>";
    std::filesystem::resize_file(Path("huge.html"), (std::uintmax_t{256} << 20) + 1);
    const struct {
        const char* file;
        const char* why;
    } cases[] = {
        {"empty.html", "ﾃｰﾌﾞﾙにｾﾙがありません"},
        {"wide.csv", "ﾃｰﾌﾞﾙが200桁×1000行を超えています"},
        {"unicode.tsv",
         "UTF-16LE (BOM なし) のﾌｧｲﾙは読めません。BOM 付きか UTF-8 で保存してください"},
        {"pipe.html", "通常のﾌｧｲﾙではありません"},
        {"huge.html", "256 MiB を超えています"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromStdString(Path(c.file));
        services.messages.clear();
        services.fileAnswers = {name};
        services.answers = {QStringLiteral("保存しない(&N)")};
        Action("openFile")->trigger();
        EXPECT_EQ(services.messages, QStringList{QStringLiteral("ﾌｧｲﾙ \"%1\" を開けません。\n%2")
                                                     .arg(name, QString::fromUtf8(c.why))})
            << c.file;
        EXPECT_EQ(Markup(), before) << c.file;
    }
}

// A page that keeps the reader busy for about a minute.
std::string SlowPage() {
    std::string page = "<table><tr><td>";
    for (int i = 0; i < 100'000; ++i) {
        page += "<div>";
    }
    return page + "x</td></tr></table>";
}

// The status bar's widgets as they are laid out: each one's name, whether it shows, and where.
QStringList StatusBarLayout(MainWindow& w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList layout;
    for (QWidget* widget : w.statusBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect at = widget->geometry();
        layout << QStringLiteral("%1 %2 %3,%4 %5x%6")
                      .arg(widget->metaObject()->className())
                      .arg(widget->isVisible())
                      .arg(at.x())
                      .arg(at.y())
                      .arg(at.width())
                      .arg(at.height());
    }
    return layout;
}

// Runs the command, and `during` once the status bar shows that a table is being read; true
// when it did. The time from the command to the indication is put into `delay`.
bool WhileReading(MainWindow& w, QAction* command, const std::function<void()>& during,
                  qint64* delay = nullptr) {
    bool shown = false;
    QElapsedTimer waited;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* busy = w.statusBar()->findChild<QProgressBar*>(QStringLiteral("readingProgress"));
        if (busy == nullptr || !busy->isVisible()) {
            return;
        }
        watch.stop();
        shown = true;
        if (delay != nullptr) {
            *delay = waited.elapsed();
        }
        during();
    });
    watch.start(10);
    waited.start();
    command->trigger();
    return shown;
}

// Pasted or opened, a page that keeps the reader busy: after about 0.3 s the status bar says so
// beside its panels, with a busy bar and a ｷｬﾝｾﾙ button; keys and clicks into the grid change
// neither the selection nor a cell meanwhile; Esc or the button ends the reading, and the table,
// its history and the status bar stay as they were, without a word.
TEST_F(TableInOut, LongReadingShowsInTheStatusBarAndEscOrItsButtonCancelsIt) {
    MainWindow& w = StartWithBlock();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::string before = Markup();
    const std::size_t steps = w.Editor().History().UndoCount();
    const QStringList statusBar = StatusBarLayout(w);
    services.clipboardHtml = QString::fromStdString(SlowPage());
    std::ofstream(Path("slow.html")) << SlowPage();
    const struct {
        const char* command;
        bool byButton;
    } cases[] = {{"paste", false}, {"openFile", true}, {"pasteAsText", true}, {"openFile", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        services.fileAnswers = {QString::fromStdString(Path("slow.html"))};
        // The table holds a block, so opening a file first asks whether to save it.
        services.answers = {QStringLiteral("保存しない(&N)")};
        w.SetSelection(GridRect{1, 1, 1, 1});
        w.Grid()->setFocus();
        qint64 delay = 0;
        QElapsedTimer waited;
        waited.start();
        const bool shown = WhileReading(
            w, Action(c.command),
            [&] {
                EXPECT_EQ(Child<QLabel>(*w.statusBar(), "readingLabel")->text(),
                          QStringLiteral("表を読み込んでいます..."));
                auto* busy = Child<QProgressBar>(*w.statusBar(), "readingProgress");
                EXPECT_EQ(busy->minimum(), 0);
                EXPECT_EQ(busy->maximum(), 0);
                EXPECT_TRUE(w.Status().SummaryPanel()->isVisible());
                EXPECT_TRUE(w.Status().NotePanel()->isVisible());
                ClickCell(w, 3, 1);
                DoubleClickCell(w, 1, 2);
                QTest::keyClick(w.Grid(), Qt::Key_Down);
                QTest::keyClick(w.Grid(), Qt::Key_Delete);
                QTest::keyClicks(w.Grid(), QStringLiteral("ab"));
                QTest::keyClick(w.Grid(), Qt::Key_Z, Qt::ControlModifier);
                QTest::keyClick(w.Grid(), Qt::Key_J, Qt::ControlModifier);
                QCoreApplication::processEvents();
                EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
                EXPECT_EQ(OpenCellEditor(w), nullptr);
                EXPECT_EQ(Markup(), before);
                EXPECT_EQ(w.Editor().History().UndoCount(), steps);
                if (c.byButton) {
                    QTest::mouseClick(Child<QPushButton>(*w.statusBar(), "cancelReading"),
                                      Qt::LeftButton);
                } else {
                    QTest::keyClick(w.Grid(), Qt::Key_Escape);
                }
            },
            &delay);
        EXPECT_TRUE(shown);
        EXPECT_GE(delay, 250);
        EXPECT_LT(waited.elapsed(), 10'000);
        EXPECT_EQ(w.statusBar()->findChild<QWidget*>(QStringLiteral("readingProgress")), nullptr);
        EXPECT_EQ(StatusBarLayout(w), statusBar);
        EXPECT_EQ(Markup(), before);
        EXPECT_EQ(w.Editor().History().UndoCount(), steps);
        EXPECT_EQ(w.Selection(), (GridRect{1, 1, 1, 1}));
        EXPECT_EQ(services.messages, QStringList());
        EXPECT_EQ(Panel1(), QString());
        EXPECT_TRUE(w.isVisible());
    }
}

// A reading that takes its time and then gives its table: the table goes in as one step, and
// the status bar is as it was.
TEST_F(TableInOut, SlowReadingThatEndsAppliesItsTableAsOneStep) {
    MainWindow& w = StartWithBlock();
    w.SetReaderProgram({"/proc/self/exe", {}});
    const std::size_t steps = w.Editor().History().UndoCount();
    const QStringList statusBar = StatusBarLayout(w);
    std::ofstream(Path("t.html")) << "<table><tr><td>o1<td>o2</table>";
    services.clipboardHtml = QStringLiteral("<table><tr><td>p1<td>p2</table>");
    qputenv("CELLQUILT_TEST_READER_DELAY_MS", "700");
    w.SetSelection(GridRect{1, 1, 1, 1});
    EXPECT_TRUE(WhileReading(w, Action("paste"), [] {}));
    EXPECT_EQ(w.Editor().History().UndoCount(), steps + 1);
    EXPECT_EQ(w.Editor().History().UndoName(), "貼り付け");
    EXPECT_EQ(w.Document().grid.Text(2, 1), "p2");
    EXPECT_EQ(StatusBarLayout(w), statusBar);

    services.fileAnswers = {QString::fromStdString(Path("t.html"))};
    services.answers = {QStringLiteral("保存しない(&N)")};
    EXPECT_TRUE(WhileReading(w, Action("openFile"), [] {}));
    qunsetenv("CELLQUILT_TEST_READER_DELAY_MS");
    EXPECT_EQ(w.Editor().History().UndoCount(), steps + 2);
    EXPECT_EQ(w.Editor().History().UndoName(), "開く");
    EXPECT_EQ(w.Document().grid.Text(1, 1), "o1");
    EXPECT_EQ(w.Document().grid.ColCount(), 3);
    EXPECT_EQ(StatusBarLayout(w), statusBar);
    EXPECT_EQ(services.messages, QStringList());
}

// Closing the window while a table is read ends the reading, and then the window closes as a
// close does: a modified table asks first.
TEST_F(TableInOut, CloseWhileReadingCancelsItAndCloses) {
    MainWindow& w = StartWithBlock();
    const std::string before = Markup();
    const std::size_t steps = w.Editor().History().UndoCount();
    services.clipboardHtml = QString::fromStdString(SlowPage());
    services.answers = {QStringLiteral("保存しない(&N)")};
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(WhileReading(w, Action("paste"), [&] { w.close(); }));
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_EQ(Markup(), before);
    EXPECT_EQ(w.Editor().History().UndoCount(), steps);
    EXPECT_TRUE(services.questions.isEmpty());
    for (int i = 0; i < 100 && w.isVisible(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(services.questions.size(), 1);
    EXPECT_EQ(services.messages, QStringList());
}

// A file given at start that keeps the reader busy shows the window with the indication; Esc
// ends the reading, and the start dialog comes as it does without a file.
TEST_F(TableInOut, ReadingAtStartShowsTheWindowAndCancelledLeavesTheStartDialog) {
    std::ofstream(Path("slow.html")) << SlowPage();
    services.dialogSteps.push_back(StartWith(2, 3));
    bool shownWindow = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<MainWindow*>(top);
            auto* busy = window != nullptr ? window->statusBar()->findChild<QProgressBar*>(
                                                 QStringLiteral("readingProgress"))
                                           : nullptr;
            if (busy != nullptr && busy->isVisible()) {
                watch.stop();
                shownWindow = window->isVisible();
                QTest::keyClick(window->Grid(), Qt::Key_Escape);
            }
        }
    });
    watch.start(10);
    StartResult result = StartCellquilt(services, ExecutablePath(), "HTML4.01", Path("slow.html"));
    ASSERT_TRUE(result.main);
    EXPECT_TRUE(shownWindow);
    EXPECT_EQ(services.dialogsShown, 1) << "the start dialog";
    EXPECT_EQ(result.main->Document().DataColCount(), 2);
    EXPECT_EQ(result.main->Document().DataRowCount(), 3);
    EXPECT_EQ(result.main->File(), std::nullopt);
    EXPECT_EQ(services.messages, QStringList());
    EXPECT_EQ(result.main->statusBar()->findChild<QWidget*>(QStringLiteral("readingProgress")),
              nullptr);
}

TEST_F(TableInOut, SaveThatFailsSaysWhyAndSaveOfACrossingBlockWarns) {
    MainWindow& w = StartWithBlock();
    services.fileAnswers = {QString::fromStdString(Path("no-such-folder/t.html"))};
    Action("saveAs")->trigger();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].startsWith(QStringLiteral("ﾌｧｲﾙ \"")));
    EXPECT_TRUE(services.messages[0].contains(QStringLiteral("を保存できません。\n")));

    // A read-only file is refused as such, and stays as it was.
    const std::filesystem::path readOnly = Path("ro.html");
    std::ofstream(readOnly) << "old";
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    services.fileAnswers = {QString::fromStdString(readOnly.string())};
    services.answers = {QStringLiteral("ﾍﾟｰｼﾞ全体(&W)")};
    Action("saveAs")->trigger();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_TRUE(
        services.messages[1].endsWith(QStringLiteral("を保存できません。\n読み取り専用のﾌｧｲﾙです")))
        << services.messages[1].toStdString();
    EXPECT_EQ(std::filesystem::file_size(readOnly), 3u);
    services.messages.clear();

    // Rows 2 to 3 joined, with two header rows: the block crosses from the head into the body.
    SetAttributes([](TableAttributes& a) { a.headerRows = 2; });
    services.fileAnswers = {QString::fromStdString(Path("t.html"))};
    Action("saveAs")->trigger();
    EXPECT_EQ(services.messages.size(), 0);
    EXPECT_TRUE(Panel1().startsWith(QStringLiteral("行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙ")));
    EXPECT_TRUE(std::filesystem::exists(Path("t.html")));
    EXPECT_EQ(w.Document().headerRows, 2);
}

} // namespace
} // namespace cq::testing
