#pragma once

#include "FakeServices.h"
#include "app/Application.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace cq::testing {

// The table markup that a page written whole by a save holds as its body; empty for any other
// text.
inline std::string BodyOfPage(const std::string& page) {
    constexpr std::string_view kBodyStart = "<body>\r\n";
    const std::size_t start = page.find(kBodyStart);
    const std::size_t end = page.rfind("</body>\r\n");
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return {};
    }
    return page.substr(start + kBodyStart.size(), end - start - kBodyStart.size());
}

// The child widget of `parent` with that object name; the test stops when there is none.
template <class Widget> Widget* Child(const QObject& parent, const char* name) {
    Widget* child = parent.findChild<Widget*>(QLatin1String(name));
    if (child == nullptr) {
        ADD_FAILURE() << "no child " << name;
        throw std::runtime_error(name);
    }
    return child;
}

// A main window started for real in a folder of its own, with recorded side effects.
class GuiTest : public ::testing::Test {
protected:
    // Recent files, recovery copies and the preferences go into the test's own folder.
    GuiTest() {
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString(StateHome().string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(ConfigHome().string()));
    }

    std::filesystem::path StateHome() const { return folder.Path() / "state"; }
    std::filesystem::path StateFolder() const { return StateHome() / "cellquilt"; }
    std::filesystem::path ConfigHome() const { return folder.Path() / "config"; }

    std::filesystem::path ExecutablePath() const { return folder.Path() / "cellquilt"; }

    // Runs the start-up; `startDialog` plays the user's part in the start dialog.
    MainWindow& Start(const QString& argument = QStringLiteral("HTML4.01"),
                      FakeServices::DialogStep startDialog = {}) {
        if (startDialog) {
            services.dialogSteps.insert(services.dialogSteps.begin(), std::move(startDialog));
        }
        StartResult result = StartCellquilt(services, ExecutablePath(), argument.toStdString());
        exitCode = result.exitCode;
        main = std::move(result.main);
        if (main) {
            main->show();
        }
        return *main;
    }

    // A start dialog step that types the counts, caption and summary and presses OK.
    static FakeServices::DialogStep StartWith(int cols, int rows, QString caption = {},
                                              QString summary = {}) {
        return [=](QDialog& dialog) {
            Type(dialog, "columnsEdit", QString::number(cols));
            Type(dialog, "rowsEdit", QString::number(rows));
            Type(dialog, "captionEdit", caption);
            Type(dialog, "summaryEdit", summary);
            Click(dialog, "okButton");
        };
    }

    // Replaces the edit's text at once, as a paste would.
    static void Type(QWidget& parent, const char* editName, const QString& text) {
        auto* edit = parent.findChild<QLineEdit*>(QLatin1String(editName));
        ASSERT_TRUE(edit) << editName;
        edit->selectAll();
        edit->insert(text);
    }

    // Selects the edit's whole text and types over it one key at a time, as a user does.
    static void KeyIn(QWidget& parent, const char* editName, const QString& text) {
        auto* edit = parent.findChild<QLineEdit*>(QLatin1String(editName));
        ASSERT_TRUE(edit) << editName;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        QTest::keyClicks(edit, text);
    }

    static void Click(QWidget& parent, const char* buttonName) {
        auto* button = parent.findChild<QPushButton*>(QLatin1String(buttonName));
        ASSERT_TRUE(button) << buttonName;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void Choose(QWidget& parent, const char* listName, int index) {
        auto* list = parent.findChild<QComboBox*>(QLatin1String(listName));
        ASSERT_TRUE(list) << listName;
        list->setCurrentIndex(index);
    }

    static void Toggle(QWidget& parent, const char* checkBoxName) {
        auto* box = parent.findChild<QCheckBox*>(QLatin1String(checkBoxName));
        ASSERT_TRUE(box) << checkBoxName;
        box->click();
    }

    // Triggers the menu command that shows `Dialog`; `step` plays the user in it.
    template <class Dialog>
    void OpenThrough(const char* actionName, std::function<void(Dialog&)> step) {
        services.dialogSteps.push_back(
            [step](QDialog& dialog) { step(static_cast<Dialog&>(dialog)); });
        Action(actionName)->trigger();
    }

    QAction* Action(const char* name) const {
        return main->findChild<QAction*>(QLatin1String(name));
    }

    // Changes the window's table through its editor, as one command does.
    void Change(const std::function<void(TableEditor&)>& change) {
        const EditUnit unit(main->Editor(), "test");
        change(main->Editor());
    }

    void SetText(int c, int r, std::string text) {
        Change([&](TableEditor& e) { e.SetCellText(c, r, std::move(text)); });
    }

    // The table-wide fields as they are, with `set` applied.
    void SetAttributes(const std::function<void(TableAttributes&)>& set) {
        TableAttributes attributes = main->Document();
        set(attributes);
        Change([&](TableEditor& e) { e.SetTableAttributes(attributes); });
    }

    TempFolder folder;
    FakeServices services;
    std::unique_ptr<MainWindow> main;
    int exitCode = -1;
};

} // namespace cq::testing
