/*
 * Checks how the chosen HTML form steers what a main window puts out: the markup pane, the
 * clipboard, the preview page and the saved file, and beside them the fields that dialogs enable
 * and the alignments that the grid draws. A test starts a window, changes its table through the
 * editor and triggers menu actions by object name. The helpers then hand back an output as a
 * string, which can be compared with what BuildTableMarkup gives for the same document and
 * settings. The outputs follow the form in force when a helper runs, so the form has to be chosen
 * first.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"
#include "dialogs/TableAttributeDialog.h"
#include "html/TableHtml.h"
#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QLabel>

#include <fstream>
#include <sstream>

namespace cq::testing {
namespace {

// In the tests the bare name HtmlForm means this fixture, so the enumeration has to be written
// cq::HtmlForm.
class HtmlForm : public GuiTest {
protected:
    // Two columns, one row; the second column right-aligned and the table bordered.
    MainWindow& StartWithAlignedColumn(const QString& argument) {
        MainWindow& w = Start(argument, StartWith(2, 1, QStringLiteral("T"), QStringLiteral("S")));
        SetText(1, 1, "a");
        SetText(2, 1, "b");
        // First and last column, then the horizontal and the vertical choice: 3 is right and 0
        // sets nothing, so the cell "b" gets text-align:right and no vertical style.
        Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {3, 0}); });
        SetAttributes([](TableAttributes& a) { a.border = 1; });
        return w;
    }

    // Pending events run first, so a pane refresh that waits in the event queue is done before the
    // text is read.
    std::string PaneMarkup() const {
        QCoreApplication::processEvents();
        return main->Markup()->Markup();
    }

    // The recorded clipboard keeps earlier copies too, so the newest entry is the one that belongs
    // to this command.
    std::string Copied() {
        Action("copyMarkup")->trigger();
        return services.clipboard.last().toStdString();
    }

    // The path is read after the command has run, from the window's own output settings, so the
    // test does not have to know where the page is written.
    std::string PreviewPage() {
        Action("openPreview")->trigger();
        return FileBytes(main->Output().previewFile);
    }

    // The answer to the file dialog must be queued before the command that asks for it. BodyOfPage
    // gives an empty string for a file that is not a whole page, so a comparison with the markup
    // then fails.
    std::string Saved() {
        const std::filesystem::path file = folder.Path() / "saved.html";
        services.fileAnswers << QString::fromStdString(file.string());
        Action("saveAs")->trigger();
        return BodyOfPage(FileBytes(file));
    }

    // The form's item chosen from the keyboard's point of view: triggered, as Enter on it does.
    void ChooseForm(const char* item) {
        OpenMenu(*main, "tableMenu");
        Action(item)->trigger();
    }
};

// The argument is in lower case here and in capitals in the other tests: both choose the HTML5
// form.
TEST_F(HtmlForm, StartsInTheFormOfTheArgumentAndSwitchesEveryOutput) {
    MainWindow& w = StartWithAlignedColumn(QStringLiteral("html5"));
    ASSERT_TRUE(main);
    EXPECT_EQ(w.Output().form, cq::HtmlForm::html5);
    EXPECT_TRUE(Action("html5Form")->isChecked());
    Action("showMarkup")->trigger();

    const std::string html5 = BuildTableMarkup(w.Document(), w.Output());
    EXPECT_NE(
        html5.find(
            R"(<TD STYLE="border-width:1px; border-style:inset; border-color:inherit; text-align:right">b</TD>)"),
        std::string::npos)
        << html5;
    EXPECT_EQ(PaneMarkup(), html5);
    EXPECT_EQ(Copied(), html5);
    EXPECT_EQ(Saved(), html5) << "the HTML5 form is saved as it is copied";
    const std::string page = PreviewPage();
    // Seventeen characters are the fifteen of the doctype and its CR LF.
    EXPECT_EQ(page.substr(0, 17), "<!DOCTYPE html>\r\n");
    EXPECT_NE(page.find(html5), std::string::npos) << "the page is UTF-8, as the markup";

    // Counted after the set-up, whose changes are steps of the table, so that only the switching
    // of forms lies between the two counts.
    const std::size_t historyBefore = w.Editor().History().UndoCount();
    // The window starts in HTML5, so this order makes each choice a real switch, the last one back
    // to the starting form.
    for (const char* item : {"html4Form", "html32Form", "html5Form"}) {
        ChooseForm(item);
        // The string_view makes this compare the texts; two const char pointers would be compared
        // by address.
        const cq::HtmlForm form = std::string_view(item) == "html4Form"   ? cq::HtmlForm::html4
                                  : std::string_view(item) == "html5Form" ? cq::HtmlForm::html5
                                                                          : cq::HtmlForm::html32;
        EXPECT_EQ(w.Output().form, form) << item;
        // Exactly the chosen item may be checked, so the other two must have lost their mark.
        for (const char* other : {"html5Form", "html4Form", "html32Form"}) {
            EXPECT_EQ(Action(other)->isChecked(), std::string_view(other) == item) << item;
        }
        OutputSettings expected = w.Output();
        expected.form = form;
        const std::string markup = BuildTableMarkup(w.Document(), expected);
        EXPECT_EQ(PaneMarkup(), markup) << item;
        EXPECT_EQ(Copied(), markup) << item;
        // The label counts bytes, which is what size() gives for the markup, not characters.
        EXPECT_EQ(w.Markup()->SizeLabel()->text(),
                  QString::number(markup.size()) + QStringLiteral(" ﾊﾞｲﾄ"));
        const std::string saved = Saved();
        // BuildTableFileMarkup is given no form, just the letter case of the tags. In HTML 3.2 the
        // file therefore differs in source from the pane and the clipboard, which were compared
        // with the 3.2 markup above.
        EXPECT_EQ(saved, form == cq::HtmlForm::html32
                             ? BuildTableFileMarkup(w.Document(), w.Output().lowerCaseTags)
                             : markup)
            << "the HTML 3.2 form saves the HTML 4 form, which holds every attribute";
        // Compares two truths, so it also fails when a page of another form opens with this
        // doctype.
        EXPECT_EQ(PreviewPage().substr(0, 15) == "<!DOCTYPE html>", form == cq::HtmlForm::html5)
            << item;
    }
    EXPECT_EQ(w.Editor().History().UndoCount(), historyBefore)
        << "a form is an output setting, no step of the table";
}

// A block from the head into the body: the HTML5 form writes it cut, which the markup pane and,
// after a copy, a preview or a save, the status note says; the HTML 4 form writes it whole, and
// its save says that it comes back cut.
TEST_F(HtmlForm, BlockTheHtml5FormCutsIsNamed) {
    std::ofstream(folder.Path() / "WEFTPAD.INI") << "[Prog]\nBrowser=/usr/bin/browser\n";
    MainWindow& w = Start(QStringLiteral("HTML5"), StartWith(3, 3));
    Action("showMarkup")->trigger();
    QLabel* paneCut = w.Markup()->CutLabel();
    // Called for the event processing alone; the label is up to date after it.
    PaneMarkup();
    EXPECT_TRUE(paneCut->isHidden());
    SetAttributes([](TableAttributes& a) { a.headerRows = 1; });
    Change([](TableEditor& e) {
        // One header row puts a boundary between rows 1 and 2, and both blocks cross it: columns 2
        // to 3 over rows 1 to 2, and column 1 over rows 1 to 3. The note names the block at 1,1,
        // though it was joined last, and counts the other one.
        ASSERT_TRUE(e.JoinCells(GridRect{2, 1, 3, 2}));
        ASSERT_TRUE(e.JoinCells(GridRect{1, 1, 1, 3}));
    });
    PaneMarkup();
    const QString cut = QStringLiteral(
        "HTML5 形式では連結ｾﾙ 1,1 - 1,3 を行ｸﾞﾙｰﾌﾟの境界で切って書きます (ほか 1 個)");
    EXPECT_EQ(paneCut->text(), cut);
    EXPECT_FALSE(paneCut->isHidden());
    // The pane alone has named the cut so far; the status note waits for a command that puts the
    // markup out.
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    for (const char* command : {"copyMarkup", "openPreview"}) {
        // Cleared before the command, so a note left by the one before cannot pass for its own.
        w.Status().NotePanel()->clear();
        Action(command)->trigger();
        EXPECT_EQ(w.Status().NotePanel()->text(), cut) << command;
    }
    w.Status().NotePanel()->clear();
    Saved();
    EXPECT_EQ(w.Status().NotePanel()->text(), cut);

    ChooseForm("html4Form");
    PaneMarkup();
    EXPECT_TRUE(paneCut->isHidden());
    w.Status().NotePanel()->clear();
    Action("copyMarkup")->trigger();
    EXPECT_EQ(w.Status().NotePanel()->text(), QString());
    Saved();
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("行ｸﾞﾙｰﾌﾟの境界をまたぐ連結ｾﾙは、開き直すとその境界で切れます"));

    ChooseForm("html5Form");
    // The header row stays, so it is the missing blocks that make the note go away.
    Change([](TableEditor& e) { e.UnjoinAllCells(); });
    PaneMarkup();
    EXPECT_TRUE(paneCut->isHidden());
}

TEST_F(HtmlForm, DialogsOfferTheHtml4FieldsInTheHtml5Form) {
    for (const char* argument : {"HTML5", "HTML4.01", "HTML3.2"}) {
        // New services for each argument. The start result is declared after them and so destroyed
        // before them, which keeps the window from outliving the services it was started with.
        FakeServices fresh;
        bool summaryEnabled = false;
        fresh.dialogSteps.push_back([&](QDialog& dialog) {
            summaryEnabled = Child<QLineEdit>(dialog, "summaryEdit")->isEnabled();
            Click(dialog, "okButton");
        });
        StartResult r = StartCellquilt(fresh, ExecutablePath(), argument);
        ASSERT_TRUE(r.main) << argument;
        EXPECT_EQ(summaryEnabled, std::string_view(argument) != "HTML3.2") << argument;
    }

    Start(QStringLiteral("HTML3.2"), StartWith(2, 3));
    // Opens the dialog anew at each call and rejects it, so the table stays as it is. The result
    // is true when the four fields are enabled together; one disabled field makes it false. It is
    // read after the trigger, which has run the step by then.
    const auto fieldsEnabled = [&] {
        bool enabled = false;
        OpenThrough<TableAttributeDialog>("tableAttributes", [&](TableAttributeDialog& d) {
            enabled = Child<QWidget>(d, "frameList")->isEnabled() &&
                      Child<QWidget>(d, "rulesList")->isEnabled() &&
                      Child<QWidget>(d, "summaryEdit")->isEnabled() &&
                      Child<QWidget>(d, "headerRowsEdit")->isEnabled();
            d.reject();
        });
        return enabled;
    };
    EXPECT_FALSE(fieldsEnabled());
    ChooseForm("html5Form");
    EXPECT_TRUE(fieldsEnabled()) << "the HTML5 form holds summary, frame, rules and row groups";
    ChooseForm("html4Form");
    EXPECT_TRUE(fieldsEnabled());
}

TEST_F(HtmlForm, GridDrawsColumnAlignmentsInTheHtml5FormOnly) {
    MainWindow& w = StartWithAlignedColumn(QStringLiteral("HTML4"));
    // A pair with a vertical choice alone: 0 sets no horizontal alignment and 1 is top.
    Change([](TableEditor& e) { e.StoreColumnAlignments(1, 1, {0, 1}); });
    Action("showFormat")->trigger();
    const auto alignment = [&](int c) {
        return CellIndex(w, c, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    // Column 2 holds the stored choice "right", yet the HTML 4 form draws the default, left and
    // centred in height.
    EXPECT_EQ(alignment(2), Qt::AlignLeft | Qt::AlignVCenter);
    // Attached after the set-up, so the changes made above are not counted.
    ModelSignals seen(w.Grid()->model());
    ChooseForm("html5Form");
    EXPECT_EQ(seen.changed.count(), 1) << "one redraw of the cells' alignments";
    EXPECT_EQ(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
    // The choice that is not set falls back to the default: left from the 0, top from the 1.
    EXPECT_EQ(alignment(1), Qt::AlignLeft | Qt::AlignTop);
    // A column's alignment changed later is redrawn over its column.
    Change([](TableEditor& e) { e.StoreColumnAlignments(2, 2, {2, 3}); });
    // The rectangle is left, top, right, bottom: column 2 over the table's single row.
    EXPECT_EQ(seen.LastChanged(), (GridRect{2, 1, 2, 1}));
    EXPECT_EQ(alignment(2), Qt::AlignHCenter | Qt::AlignBottom);
    // The pair stays stored and is no longer drawn.
    ChooseForm("html4Form");
    EXPECT_EQ(alignment(2), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(HtmlForm, Html5StyleSettingWritesClassNames) {
    // The setting has to be in the folder before the window starts.
    std::ofstream(folder.Path() / "cellquilt.INI") << "[setting]\nHtml5Style=Class\n";
    MainWindow& w = StartWithAlignedColumn(QStringLiteral("HTML5"));
    EXPECT_EQ(w.Output().html5Style, Html5StyleMode::classNames);
    const std::string copied = Copied();
    // The first class name takes the place of the border style and the second that of text-align;
    // the next check makes sure that the inline border style is not written as well.
    EXPECT_NE(copied.find(R"(<TD CLASS="quilt-cell-inset quilt-right">b</TD>)"), std::string::npos)
        << copied;
    EXPECT_EQ(copied.find("STYLE=\"border-width:1px; border-style:inset"), std::string::npos)
        << copied;
}

} // namespace
} // namespace cq::testing
