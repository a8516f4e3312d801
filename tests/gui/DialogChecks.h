#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace cq::testing {

// Every control of the dialog and of its group boxes lies inside its container, overlaps none
// of its neighbours and is wide enough for its caption or its longest item.
inline void ExpectTidyLayout(const QDialog& dialog) {
    std::vector<const QWidget*> containers{&dialog};
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        containers.push_back(group);
    }
    for (const QWidget* container : containers) {
        const QList<QWidget*> controls =
            container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const QWidget* control = controls[i];
            if (control->isWindow()) {
                continue;
            }
            const QString name = control->objectName();
            EXPECT_TRUE(QRect(QPoint(), container->size()).contains(control->geometry()))
                << name.toStdString() << " outside " << container->objectName().toStdString();
            // A push button's size hint holds a style's minimum width besides its text.
            if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                EXPECT_GE(button->width(),
                          button->fontMetrics().horizontalAdvance(button->text()) + 12)
                    << name.toStdString() << " too narrow for its text";
            } else if (qobject_cast<const QLabel*>(control) ||
                       qobject_cast<const QComboBox*>(control) ||
                       qobject_cast<const QAbstractButton*>(control)) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << name.toStdString() << " too narrow for its text";
            }
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                if (!controls[j]->isWindow()) {
                    EXPECT_FALSE(control->geometry().intersects(controls[j]->geometry()))
                        << name.toStdString() << " overlaps "
                        << controls[j]->objectName().toStdString();
                }
            }
        }
    }
}

// The controls that the Tab key reaches from `first`, by name, until the focus is back on
// `first`; a walk that does not come back ends with "(no wrap)". The focus is put back.
inline QStringList TabChain(QWidget* first) {
    QWidget* window = first->window();
    QWidget* focused = window->focusWidget();
    first->setFocus(Qt::TabFocusReason);
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < 30 && w; ++i) {
        names << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className())
                                            : w->objectName());
        QTest::keyClick(w, Qt::Key_Tab);
        w = window->focusWidget();
        if (w == first) {
            break;
        }
    }
    if (w != first) {
        names << QStringLiteral("(no wrap)");
    }
    if (focused) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    return names;
}

inline QStringList ListItems(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    return items;
}

// OK and Cancel with their captions, neither pressed by Enter on its own.
inline void ExpectOkAndCancel(const QPushButton* ok, const QPushButton* cancel) {
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    for (const QPushButton* button : {ok, cancel}) {
        EXPECT_FALSE(button->isDefault() || button->autoDefault())
            << button->objectName().toStdString();
    }
}

inline void ExpectAlignmentItems(const QComboBox* horizontal, const QComboBox* vertical) {
    EXPECT_EQ(ListItems(horizontal),
              (QStringList{"無指定", "左寄せ", "中央寄せ", "右寄せ", "均等"}));
    EXPECT_EQ(ListItems(vertical),
              (QStringList{"無指定", "上寄せ", "中央寄せ", "下寄せ", "ﾍﾞｰｽﾗｲﾝ"}));
}

} // namespace cq::testing
