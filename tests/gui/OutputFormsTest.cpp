/*
 * Takes one small table through the choice of an output language and checks every place the test
 * sees it come out: the markup pane, the clipboard, the preview page and the saved files. The
 * choice lives in the window's Output(), where a language stands beside an HTML form, so one can
 * change while the other stays. The helpers build the table, pick a form from the menu and answer
 * the save dialog. The steps of the test build on each other: MediaWiki stays chosen from the
 * first choice until the loop over the other languages.
 */
#include "GridInput.h"
#include "GuiFixture.h"
#include "app/MarkupPane.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "support/FileBytes.h"

#include <QCoreApplication>
#include <QLabel>

#include <filesystem>

namespace cq::testing {
namespace {

class OutputForms : public GuiTest {
protected:
    // Two columns, two rows: a header row, a block over the body's two cells, one of which holds
    // markup no other language has.
    MainWindow& StartWithTable() {
        MainWindow& w = Start(QStringLiteral("HTML4"), StartWith(2, 2, QStringLiteral("表")));
        // Texts are set by column, then row, and the rectangle of JoinCells is left, top, right,
        // bottom: {1, 2, 2, 2} is columns 1 to 2 of row 2, so the two texts in row 1 stay outside
        // the block.
        SetText(1, 1, "a");
        SetText(2, 1, "<span>b</span>");
        Change([](TableEditor& e) { e.JoinCells({1, 2, 2, 2}); });
        SetAttributes([](TableAttributes& a) { a.headerRows = 1; });
        return w;
    }

    void ChooseForm(const char* item) {
        OpenMenu(*main, "tableMenu");
        Action(item)->trigger();
    }

    // The answer has to be queued before the action runs, because the dialog takes it from the
    // list while the trigger is being handled. The path is returned whether or not a file was
    // written, so a caller can also check for its absence.
    std::filesystem::path SaveAs(const char* name) {
        const std::filesystem::path file = folder.Path() / name;
        services.fileAnswers << QString::fromStdString(file.string());
        Action("saveAs")->trigger();
        return file;
    }
};

TEST_F(OutputForms, LanguageGoesToCopyPaneAndSaveAsAndThePreviewStaysHtml5) {
    MainWindow& w = StartWithTable();
    // Taken after the table is made, so the comparison at the end counts only what the choices of
    // form, the copies and the saves might add.
    const std::size_t historyBefore = w.Editor().History().UndoCount();
    Action("showMarkup")->trigger();
    ChooseForm("mediaWikiForm");
    EXPECT_EQ(w.Output().language, TableLanguage::mediaWiki);
    EXPECT_EQ(w.Output().form, HtmlForm::html5) << "the preview's form";
    EXPECT_TRUE(Action("mediaWikiForm")->isChecked());
    EXPECT_FALSE(Action("html4Form")->isChecked());

    // Built once from the same document and output settings the window uses; the pane, the
    // clipboard and the saved file are all compared with this one string.
    const std::string wiki = BuildOutputMarkup(w.Document(), w.Output());
    EXPECT_EQ(wiki.substr(0, 3), "{|\n") << wiki;
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Markup()->Markup(), wiki);

    const qsizetype tables = services.clipboardTables.size();
    Action("copyMarkup")->trigger();
    EXPECT_EQ(services.clipboard.last().toStdString(), wiki);
    EXPECT_EQ(services.clipboardTables.size(), tables) << "plain text only, no text/html";
    EXPECT_EQ(w.Status().NotePanel()->text(),
              QStringLiteral("MediaWiki: ｾﾙ 2,1 のﾏｰｸｱｯﾌﾟは文字のまま書きました"));

    Action("openPreview")->trigger();
    // The 15 characters end with the closing bracket, so a longer document type, with a public
    // identifier after the name, would fail here.
    EXPECT_EQ(FileBytes(w.Output().previewFile).substr(0, 15), "<!DOCTYPE html>");

    // 名前を付けて保存 writes the language, with its extension offered; the table keeps its state.
    const std::filesystem::path written = SaveAs("table.wiki");
    EXPECT_EQ(FileBytes(written), wiki);
    EXPECT_EQ(services.fileDialogs.last(), QStringLiteral("名前を付けて保存\nMediaWiki (*.wiki)"));
    EXPECT_TRUE(services.saveDialogsAskOverwrite.back()) << "its only question for a file there";
    EXPECT_TRUE(w.Editor().Modified()) << "a table written in another language is not saved";
    EXPECT_FALSE(w.File());

    // Never over an HTML page, in any letter case.
    const std::filesystem::path page = SaveAs("page.HTML");
    EXPECT_FALSE(std::filesystem::exists(page));
    ASSERT_FALSE(services.messages.isEmpty());
    EXPECT_TRUE(services.messages.last().contains(QStringLiteral("HTML ﾍﾟｰｼﾞには書きません")))
        << services.messages.last().toStdString();

    // 上書き保存 stays HTML: a table without a file asks for an HTML page and writes the HTML5
    // form into it.
    services.fileAnswers << QString::fromStdString((folder.Path() / "kept.html").string());
    Action("save")->trigger();
    // The recorded dialog is its title, a line break and its filter; section from 1 on drops the
    // title and leaves the filter.
    EXPECT_EQ(services.fileDialogs.last().section(QLatin1Char('\n'), 1),
              QStringLiteral("HTML (*.html *.htm)"));
    // Searched for rather than compared whole, as the page has more around the table. MediaWiki is
    // still the chosen language here, yet BuildTableMarkup gives the HTML of Output().form.
    EXPECT_NE(
        FileBytes(folder.Path() / "kept.html").find(BuildTableMarkup(w.Document(), w.Output())),
        std::string::npos);
    EXPECT_FALSE(w.Editor().Modified());

    // Each language's item, with its extension offered.
    const struct {
        const char* item;
        TableLanguage language;
        const char* filter;
    } languages[] = {
        {"markdownForm", TableLanguage::markdown, "Markdown (*.md)"},
        {"latexForm", TableLanguage::latex, "LaTeX (*.tex)"},
        {"restructuredTextForm", TableLanguage::restructuredText, "reStructuredText (*.rst)"},
        {"asciiDocForm", TableLanguage::asciiDoc, "AsciiDoc (*.adoc)"}};
    for (const auto& language : languages) {
        ChooseForm(language.item);
        EXPECT_EQ(w.Output().language, language.language) << language.item;
        services.fileAnswers << QString();
        Action("saveAs")->trigger();
        EXPECT_EQ(services.fileDialogs.last().section(QLatin1Char('\n'), 1),
                  QString::fromUtf8(language.filter));
    }

    // The loop ended on AsciiDoc, so this one item has to set both values: the language back to
    // HTML and the form from HTML5 to HTML4.
    ChooseForm("html4Form");
    EXPECT_EQ(w.Output().language, TableLanguage::html);
    EXPECT_EQ(w.Output().form, HtmlForm::html4);
    EXPECT_EQ(w.Editor().History().UndoCount(), historyBefore) << "no step of the table";
}

} // namespace
} // namespace cq::testing
