#include "dialogs/DialogLayout.h"

#include "dialogs/SpinButtons.h"
#include "qt/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cq {

void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void Place(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    Place(button, name, left, top, 75, 25);
    return button;
}

QLineEdit* PlaceEdit(QWidget* parent, const char* name, QLabel* label, int left, int top,
                     int width) {
    auto* edit = new QLineEdit(parent);
    Place(edit, name, left, top, width, 20);
    label->setBuddy(edit);
    return edit;
}

SpinButtons* PlaceUpDown(QWidget* parent, QLineEdit*& edit, const char* editName, const char* name,
                         QLabel* label, int left, int top) {
    edit = PlaceEdit(parent, editName, label, left, top, 41);
    auto* upDown = new SpinButtons(edit, parent);
    Place(upDown, name, left + 41, top, 15, 20);
    // Unnamed, the spinner would take the title of a group box it lies in.
    upDown->setAccessibleName(label->text());
    return upDown;
}

QComboBox* PlaceList(QWidget* parent, const char* name, QLabel* label,
                     std::span<const std::string_view> items, int left, int top, int width) {
    auto* list = new QComboBox(parent);
    for (const std::string_view item : items) {
        list->addItem(FromUtf8(item));
    }
    list->setMaxVisibleItems(static_cast<int>(items.size()));
    Place(list, name, left, top, width, 20);
    label->setBuddy(list);
    return list;
}

} // namespace cq
