#pragma once

#include <QString>

#include <initializer_list>
#include <span>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace cq {

class SpinButtons;

// Tab moves from each control to the next in this list.
void SetTabOrder(std::initializer_list<QWidget*> controls);

// Controls are placed at fixed positions inside the client area. Labels take the size of
// their text. A field is given the label that names it, placed before it under the same parent:
// assistive technology names the field by that label's text, and the label's caption is
// unchanged.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
void Place(QWidget* control, const char* name, int left, int top, int width, int height);
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& text, int left, int top);
// An edit 20 pixels high.
QLineEdit* PlaceEdit(QWidget* parent, const char* name, QLabel* label, int left, int top,
                     int width);
// An edit 41 pixels wide with its spinner at its right.
SpinButtons* PlaceUpDown(QWidget* parent, QLineEdit*& edit, const char* editName, const char* name,
                         QLabel* label, int left, int top);
// A drop-down list of fixed items (UTF-8), nothing typed; an item's index is the code it
// stands for. Its accessible name is its label's text.
QComboBox* PlaceList(QWidget* parent, const char* name, QLabel* label,
                     std::span<const std::string_view> items, int left, int top, int width);

// The alignment rows of the cell and the row/column attribute dialogs: the label of the
// horizontal alignment (its caption translated by the dialog) and its list, 48 from the top,
// then those of the vertical alignment, 80 from the top; the lists `listWidth` wide.
struct AlignmentLists {
    QComboBox* horizontal;
    QComboBox* vertical;
};
AlignmentLists PlaceAlignmentRows(QWidget* parent, const QString& horizontalCaption,
                                  const QString& verticalCaption, int listWidth);

} // namespace cq
