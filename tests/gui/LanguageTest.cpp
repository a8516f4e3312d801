/*
 * Runs the program with an English and a Japanese interface and checks the texts it shows: menus,
 * access keys, dialogs, messages and the choice of help file. It also checks that markup, preview
 * and saved file do not depend on the language. The language is settled at start-up from a
 * settings file and a translation file in the test's folder, so a test that needs both languages
 * drops its window and starts another one. The texts are collected from live widgets; those of a
 * dialog are read in the step that plays the user, while the dialog is open.
 */
#include "GuiFixture.h"
#include "app/Messages.h"
#include "support/FileBytes.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

namespace cq::testing {
namespace {

// The interface in either language, chosen by the Language setting; the English translation
// lies beside the program as the build puts it there.
class Language : public GuiTest {
protected:
    // Puts the settings and the translation in place and then starts, since both have to be there
    // when the window is built. The translation is copied for "ja" too, so a Japanese interface
    // comes from the setting and not from a missing file.
    MainWindow& StartInLanguage(const char* language, const QString& argument = "HTML4.01",
                                FakeServices::DialogStep startDialog = {}) {
        // A second call in the same test replaces the setting of the first.
        folder.Write("cellquilt.INI", std::string("[setting]\nLanguage=") + language + "\n");
        // Without overwrite_existing the second start in one test would throw, because the file is
        // already there.
        std::filesystem::copy_file(CELLQUILT_ENGLISH_TRANSLATION, folder.Path() / "cellquilt_en.qm",
                                   std::filesystem::copy_options::overwrite_existing);
        return Start(argument, std::move(startDialog));
    }

    // The ampersands stay in, so the access keys are compared along with the words.
    QStringList MenuBarCaptions() const {
        QStringList captions;
        for (const QAction* action : main->menuBar()->actions()) {
            captions << action->text();
        }
        return captions;
    }

    // An item's text may carry its shortcut after a tab; the part before it is the caption, and a
    // text without a tab comes back whole. The action must not be null.
    static QString Caption(const QAction* action) {
        return action->text().section(QLatin1Char('\t'), 0, 0);
    }
};

// Kana, kanji and the full- and half-width forms.
bool HoldsJapanese(const QString& text) {
    // The last range takes in the half-width kana that menus such as ﾌｧｲﾙ are written in. The
    // expression is static because the function runs for one text after another and needs to build
    // it just once.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

// Every text a widget and its children show or give to assistive technology.
QStringList ShownTexts(const QWidget& widget) {
    // The widget's own texts are taken here, because findChildren returns its descendants and not
    // the widget itself.
    QStringList texts{widget.windowTitle(), widget.accessibleName(), widget.accessibleDescription(),
                      widget.toolTip()};
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QAbstractButton* button : widget.findChildren<QAbstractButton*>()) {
        texts << button->text() << button->accessibleName();
    }
    for (const QGroupBox* group : widget.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    // Takes the items of the whole list, so a text that is not the current choice is checked too.
    for (const QComboBox* list : widget.findChildren<QComboBox*>()) {
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
        }
    }
    // Buttons give their accessible name a second time here; the callers look at one text after
    // another, so a duplicate changes nothing.
    for (const QWidget* child : widget.findChildren<QWidget*>()) {
        texts << child->accessibleName() << child->accessibleDescription() << child->toolTip();
    }
    // Removes empty texts as well as null ones, since QString compares the two as equal.
    texts.removeAll(QString());
    return texts;
}

// The access keys of a menu's items that more than one item uses, lower-cased.
QStringList SharedAccessKeys(const QMenu& menu) {
    // The map is sorted by key, so the result comes in a fixed order whatever the order of the
    // items.
    std::map<QChar, int> uses;
    for (const QAction* action : menu.actions()) {
        const QString text = action->text();
        // A doubled ampersand stands for the character itself, so the search goes on two places
        // further. In "A && &B" it finds the pair at 2, goes on from 4 and takes the key b after
        // the ampersand at 5. An ampersand at the very end has no key and ends the loop.
        for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
             i = text.indexOf(QLatin1Char('&'), i + 2)) {
            if (text[i + 1] != QLatin1Char('&')) {
                // Lower case makes "&S" and "&s" the same key. The break after it counts one key
                // per item.
                ++uses[text[i + 1].toLower()];
                break;
            }
        }
    }
    QStringList shared;
    for (const auto& [key, count] : uses) {
        if (count > 1) {
            shared << QString(key);
        }
    }
    return shared;
}

TEST_F(Language, EnglishMenusFollowDesktopConventions) {
    StartInLanguage("en");
    EXPECT_EQ(MenuBarCaptions(),
              (QStringList{"&File", "&Edit", "&Cell", "&Table", "&View", "&Window", "&Help"}));
    // Pairs of an action's object name and the caption it must show.
    const std::pair<const char*, const char*> items[] = {
        {"openFile", "&Open..."},
        {"saveAs", "Save &As..."},
        {"copyMarkup", "Copy as &HTML"},
        {"pasteAsText", "Paste as &Text"},
        {"joinCells", "&Join Cells"},
        {"cellAttributes", "Cell &Attributes..."},
        {"tableAttributes", "Table &Attributes..."},
        {"insertRowBelow", "Insert &Below"},
        {"showMarkup", "&Markup"},
        {"about", "&About Cellquilt"},
    };
    for (const auto& [name, caption] : items) {
        EXPECT_EQ(Caption(Action(name)), QString::fromUtf8(caption)) << name;
    }
    // The undo item names the step in English too.
    EXPECT_EQ(Action("undo")->text(), "&Undo");
    // Two steps are made, and the undo item names the later one, the appended row.
    SetAttributes([](TableAttributes& a) { a.border = 1; });
    Action("appendRow")->trigger();
    EXPECT_EQ(Action("undo")->text(), "&Undo Append Row");
}

TEST_F(Language, NoEnglishTextStillHoldsJapanese) {
    // Read while the start dialog is open; the step presses no button.
    FakeServices::DialogStep startDialog = [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "New Table");
        for (const QString& text : ShownTexts(dialog)) {
            EXPECT_FALSE(HoldsJapanese(text)) << text.toStdString();
        }
    };
    MainWindow& w = StartInLanguage("en", "HTML4.01", startDialog);
    // Actions and menu titles are checked by themselves, because ShownTexts does not look at them.
    for (const QAction* action : w.findChildren<QAction*>()) {
        EXPECT_FALSE(HoldsJapanese(action->text())) << action->text().toStdString();
    }
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        EXPECT_FALSE(HoldsJapanese(menu->title())) << menu->title().toStdString();
    }
    for (const QString& text : ShownTexts(w)) {
        EXPECT_FALSE(HoldsJapanese(text)) << text.toStdString();
    }
    // Each dialog as its command shows it, after it has filled its controls.
    int checked = 0;
    // The count shows that the step really ran. A command that opened no dialog would otherwise
    // pass without a single text being looked at.
    const auto check = [&checked](QDialog& dialog) {
        ++checked;
        for (const QString& text : ShownTexts(dialog)) {
            EXPECT_FALSE(HoldsJapanese(text))
                << dialog.objectName().toStdString() << ": " << text.toStdString();
        }
    };
    for (const char* command :
         {"tableAttributes", "cellAttributes", "rowAlignment", "columnAlignment", "about"}) {
        OpenThrough<QDialog>(command, check);
    }
    // One run of the step for each of the five commands.
    EXPECT_EQ(checked, 5);
}

TEST_F(Language, EnglishDialogsMessagesAndQtTexts) {
    StartInLanguage("en");
    OpenThrough<QDialog>("tableAttributes", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Table Attributes");
        EXPECT_EQ(Child<QLabel>(dialog, "borderLabel")->text(), "Border");
        EXPECT_EQ(Child<QPushButton>(dialog, "cancelButton")->text(), "Cancel");
        EXPECT_EQ(Child<QComboBox>(dialog, "frameList")->itemText(8), "All sides");
    });
    OpenThrough<QDialog>("rowAlignment", [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Row Attributes");
        EXPECT_EQ(Child<QLabel>(dialog, "rangeLabel")->text(), "Row 1");
    });
    // No help text lies in the test's folder, so the command reports the file it looked for, under
    // the English name.
    Action("helpText")->trigger();
    EXPECT_EQ(services.messages, QStringList{"CELLQUIL.en.TXT not found"});
    // Cell editing is not switched on in this test, so a typed letter brings up the hint.
    QTest::keyClick(main->findChild<QWidget*>(QStringLiteral("grid")), Qt::Key_A);
    EXPECT_EQ(main->Status().NotePanel()->text(), "To type in a cell, turn on Edit > Cell Editing (E)");
    EXPECT_EQ(main->Status().SummaryPanel()->text(), "Summary: ");
    EXPECT_EQ(SaveQuestion().text, "Do you want to save your changes?");
    EXPECT_EQ(SaveQuestion().buttons, (std::vector<QString>{"&Save", "Do&n't Save", "Cancel"}));
    // The system's reasons in the interface's language, the common ones and any other.
    EXPECT_EQ(RecoveryUnsavedText({ReplaceFailure::system, ENOTDIR}),
              "Cannot save the recovery copy: Not a directory");
    EXPECT_EQ(SystemReasonText(ENOENT), "No such file or directory");
    EXPECT_EQ(SystemReasonText(ECHILD), "No child processes");

    QLineEdit edit;
    // The caller owns this menu. It is declared after the edit and so destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_EQ(Caption(menu->actions().value(0)), "&Undo") << "Qt's own texts in English";
}

TEST_F(Language, JapaneseWhenChosenOrWithoutTheTranslation) {
    StartInLanguage("ja");
    EXPECT_EQ(MenuBarCaptions().value(0), "ﾌｧｲﾙ(&F)");
    // The old window goes before the next start. Without this it would live until Start assigns
    // the new one, and two windows would exist at once.
    main.reset();
    StartInLanguage("en");
    EXPECT_EQ(MenuBarCaptions().value(0), "&File");
    main.reset();
    // The setting still asks for English; just the translation is gone. Start is called directly
    // because StartInLanguage would copy the file back.
    std::filesystem::remove(folder.Path() / "cellquilt_en.qm");
    Start();
    EXPECT_EQ(MenuBarCaptions().value(0), "ﾌｧｲﾙ(&F)") << "no translation beside the program";
    QLineEdit edit;
    // Qt's own texts fall back to Japanese together with the program's.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_EQ(Caption(menu->actions().value(0)), "元に戻す(&U)");
}

// The English interface opens the English help text, the Japanese one the Japanese text.
TEST_F(Language, HelpTextInTheInterfacesLanguage) {
    // Both texts are there in both runs, so the language alone decides which one is opened.
    const auto japanese = folder.Write("CELLQUIL.TXT", "ヘルプ\n");
    const auto english = folder.Write("CELLQUIL.en.TXT", "help\n");
    StartInLanguage("en");
    Action("helpText")->trigger();
    main.reset();
    StartInLanguage("ja");
    Action("helpText")->trigger();
    // The services record the opened files in order over both windows: English first, then
    // Japanese.
    EXPECT_EQ(services.opened, (std::vector{english, japanese}));
    EXPECT_TRUE(services.messages.isEmpty());
}

// The Japanese help text lists every item of the menus by its caption ("上へ移動(U)" for
// "上へ移動(&U)"), so an item added to a menu is not left out of the help.
TEST_F(Language, HelpTextNamesEveryMenuItem) {
    // The help text is read from the share folder, not from the test's own.
    const QString help = QString::fromStdString(FileBytes(CELLQUILT_SHARE "/CELLQUIL.TXT"));
    MainWindow& w = StartInLanguage("ja");
    QStringList missing;
    for (const QMenu* menu : w.findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            // Brings the caption to the spelling of the help text: 属性(&A)... becomes 属性(A).
            QString caption = Caption(action).remove(QLatin1Char('&'));
            caption.remove(QStringLiteral("..."));
            // Collects the missing captions instead of stopping at the first, so one failure lists
            // them together.
            if (!action->isSeparator() && !help.contains(caption)) {
                missing << caption;
            }
        }
    }
    EXPECT_EQ(missing, QStringList{});
}

// No two items of one menu share an access key, in either language. The Japanese row and
// column menus have always given 追加(&A) and 属性(&A)... the same key, which cycles between them.
TEST_F(Language, AccessKeysAreUniqueInEachMenu) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        MainWindow& w = StartInLanguage(language);
        Action("appendRow")->trigger(); // undo and redo named, as they are once a step is made
        // Undoing the step gives the redo item a step to name as well.
        Action("undo")->trigger();
        const QList<QMenu*> menus = w.findChildren<QMenu*>();
        // Keeps the loop below from passing because too few menus were found.
        EXPECT_GE(menus.size(), 10);
        for (const QMenu* menu : menus) {
            const bool lines =
                menu->objectName() == "rowMenu" || menu->objectName() == "columnMenu";
            // The lists are compared whole, so the Japanese row and column menus must share the
            // key a and no other.
            EXPECT_EQ(SharedAccessKeys(*menu), lines && std::string_view(language) == "ja"
                                                   ? QStringList{"a"}
                                                   : QStringList{})
                << menu->objectName().toStdString();
        }
        // SharedAccessKeys takes a menu, so the top-level actions are put into one for the check.
        // They still belong to the menu bar.
        QMenu bar;
        bar.addActions(w.menuBar()->actions());
        EXPECT_EQ(SharedAccessKeys(bar), QStringList{}) << "menu bar";
        main.reset();
    }
}

// The markup, the preview page and a saved file are output, the same bytes in either language.
TEST_F(Language, OutputIsTheSameInBothLanguages) {
    folder.Write("WEFTPAD.INI", "[Prog]\nBrowser=/usr/bin/browser\n");
    // For each language six texts in a fixed order: clipboard, preview page and saved file in
    // HTML5, then the same three in HTML 4.01. Index 1 is therefore the HTML5 preview page.
    std::map<std::string, std::vector<std::string>> outputs;
    for (const char* language : {"ja", "en"}) {
        for (const char* form : {"HTML5", "HTML4.01"}) {
            // The services outlive the windows, so copies from an earlier pass would otherwise be
            // joined into this one's text.
            services.clipboard.clear();
            MainWindow& w = StartInLanguage(language, form, StartWith(3, 3, "表題", "概要"));
            SetText(1, 1, "a & b");
            // The block lies in rows 2 and 3, below the one header row, and so crosses no row
            // group boundary.
            Change([](TableEditor& e) { e.JoinCells(GridRect{2, 2, 3, 3}); });
            SetAttributes([](TableAttributes& a) {
                a.border = 1;
                a.frame = 8;
                a.headerRows = 1;
            });
            Action("copyMarkup")->trigger();
            Action("openPreview")->trigger();
            // The passes share this file name, so the bytes have to be read before the next pass
            // saves.
            const std::filesystem::path saved = folder.Path() / "saved.html";
            services.fileAnswers << QString::fromStdString(saved.string());
            Action("saveAs")->trigger();
            outputs[language].push_back(services.clipboard.join(QString()).toStdString());
            outputs[language].push_back(FileBytes(w.Output().previewFile));
            outputs[language].push_back(FileBytes(saved));
            // Done last, since the preview's path is asked of the window just above.
            main.reset();
        }
    }
    // Two forms with three outputs each. The test stops here on another count, because the next
    // lines index into the list.
    ASSERT_EQ(outputs["ja"].size(), 6u);
    // Two equal lists could also be equally empty; these two checks rule that out for the copied
    // markup and the page.
    EXPECT_FALSE(outputs["ja"][0].empty());
    EXPECT_NE(outputs["ja"][1].find("表題"), std::string::npos);
    EXPECT_EQ(outputs["ja"], outputs["en"]);
}

} // namespace
} // namespace cq::testing
