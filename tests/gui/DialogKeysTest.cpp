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
        if (!main) {
            Start();
        }
        OpenThrough<QDialog>(dialog.command, std::move(step));
    }

    static void PressOn(QDialog& d, const QString& name, Qt::Key key) {
        auto* control = d.findChild<QWidget*>(name);
        ASSERT_TRUE(control) << name.toStdString();
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, key);
    }

    static void ExpectClosed(const QDialog& d, QDialog::DialogCode result) {
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), result);
    }
};

TEST_F(DialogKeys, TabWrapsAndEnterPressesOnlyTheFocusedButton) {
    const QStringList rowColumnOrder{"BOK", "CBHorizontal", "CBVertical", "BCancel"};
    const std::pair<const char*, Dialog> dialogs[] = {
        {"start", {nullptr, {"BOK", "EColCount", "ERowCount", "ETableCaption", "ETableSummary"}}},
        {"version", {"MHAbout", {"BOK"}}},
        {"table",
         {"MTTAttribute",
          {"BOK", "BCancel", "ECaption", "CBShortOutput", "EHeaderLine", "EFooterLine", "ESummary",
           "EtaBorder", "EtaWidth", "CBtaFrame", "CBtaRules"}}},
        {"cell", {"MCAttribute", {"CBHorAlign", "CBVerAlign", "BOK", "BCancel", "CBHeaderCell"}}},
        {"row", {"MTRowAttr", rowColumnOrder}},
        {"column", {"MTColAttr", rowColumnOrder}},
    };
    for (const auto& [what, dialog] : dialogs) {
        SCOPED_TRACE(what);
        Show(dialog, [&](QDialog& d) {
            EXPECT_EQ(TabChain(d.focusWidget()), dialog.order);
            for (const QString& name : dialog.order) {
                if (!qobject_cast<QPushButton*>(d.findChild<QWidget*>(name))) {
                    PressOn(d, name, Qt::Key_Return);
                    EXPECT_TRUE(d.isVisible()) << "Enter in " << name.toStdString();
                }
            }
            PressOn(d, QStringLiteral("BOK"), Qt::Key_Return);
            ExpectClosed(d, QDialog::Accepted);
        });
        if (dialog.order.contains(QStringLiteral("BCancel"))) {
            Show(dialog, [](QDialog& d) {
                PressOn(d, QStringLiteral("BCancel"), Qt::Key_Enter);
                ExpectClosed(d, QDialog::Rejected);
            });
        }
        Show(dialog, [&](QDialog& d) {
            PressOn(d, dialog.order.front(), Qt::Key_Escape);
            ExpectClosed(d, QDialog::Rejected);
        });
    }
}

} // namespace
} // namespace cq::testing
