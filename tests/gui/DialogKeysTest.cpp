/*
 * Runs each dialog through up to three rounds, each opening it afresh because a round ends by
 * closing it. The first walks the Tab order, presses Return in the controls that are not push
 * buttons, then on OK; the second cancels by button, the third by Escape. The checks run inside
 * the step handed to Show, while the dialog is still under the step's control.
 */
#include "DialogChecks.h"
#include "GuiFixture.h"

#include <QPushButton>

namespace cq::testing {
namespace {

// Every dialog by keys alone. No button is the default: Enter presses the focused button, and
// nothing while an edit, a list or a check box has the focus.
class DialogKeys : public GuiTest {
protected:
    struct Dialog {
        const char* command; // the menu item that shows it; none for the start dialog
        QStringList order;   // Tab order, from the control focused when it opens
    };

    void Show(const Dialog& dialog, FakeServices::DialogStep step) {
        if (!dialog.command) {
            Start(QStringLiteral("HTML4.01"), std::move(step));
            return;
        }
        // The start dialog's last round ends with Escape, so there may be no main window to take
        // the menu command.
        if (!main) {
            Start();
        }
        OpenThrough<QDialog>(dialog.command, std::move(step));
    }

    // A failed ASSERT_TRUE leaves only this helper; the calling step goes on.
    static void PressOn(QDialog& d, const QString& name, Qt::Key key) {
        auto* control = d.findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name.toStdString();
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, key);
    }

    // Call it inside the step: ExecDialog presets Rejected and closes a dialog left open, so only
    // the visibility check here shows that the key closed it.
    static void ExpectClosed(const QDialog& d, QDialog::DialogCode result) {
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), result);
    }
};

TEST_F(DialogKeys, TabWrapsAndEnterPressesOnlyTheFocusedButton) {
    const QStringList rowColumnOrder{"okButton", "horizontalList", "verticalList", "cancelButton"};
    const std::pair<const char*, Dialog> dialogs[] = {
        {"start", {nullptr, {"okButton", "columnsEdit", "rowsEdit", "captionEdit", "summaryEdit"}}},
        {"version", {"about", {"okButton"}}},
        {"table",
         {"tableAttributes",
          {"okButton", "cancelButton", "captionEdit", "oneLineCheck", "headerRowsEdit",
           "footerRowsEdit", "summaryEdit", "borderEdit", "widthEdit", "frameList", "rulesList"}}},
        {"cell",
         {"cellAttributes",
          {"horizontalList", "verticalList", "okButton", "cancelButton", "headerCheck"}}},
        {"row", {"rowAlignment", rowColumnOrder}},
        {"column", {"columnAlignment", rowColumnOrder}},
    };
    for (const auto& [what, dialog] : dialogs) {
        SCOPED_TRACE(what);
        Show(dialog, [&](QDialog& d) {
            EXPECT_EQ(TabChain(d.focusWidget()), dialog.order);
            for (const QString& name : dialog.order) {
                // Push buttons are skipped because pressing cancelButton here would end the round
                // before OK is tried.
                if (!qobject_cast<QPushButton*>(d.findChild<QWidget*>(name))) {
                    PressOn(d, name, Qt::Key_Return);
                    EXPECT_TRUE(d.isVisible()) << "Enter in " << name.toStdString();
                }
            }
            PressOn(d, QStringLiteral("okButton"), Qt::Key_Return);
            ExpectClosed(d, QDialog::Accepted);
        });
        if (dialog.order.contains(QStringLiteral("cancelButton"))) {
            Show(dialog, [](QDialog& d) {
                PressOn(d, QStringLiteral("cancelButton"), Qt::Key_Enter);
                ExpectClosed(d, QDialog::Rejected);
            });
        }
        // Escape goes to the first control in the order, a list for "cell" and okButton for the
        // others.
        Show(dialog, [&](QDialog& d) {
            PressOn(d, dialog.order.front(), Qt::Key_Escape);
            ExpectClosed(d, QDialog::Rejected);
        });
    }
}

} // namespace
} // namespace cq::testing
