#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace cq {

// The frame every dialog of the program has: a fixed client size, a title, no minimise or
// maximise box and no button that Enter presses on its own.
void SetUpFixedDialog(QDialog& dialog, const QString& caption, int width, int height);

// Moves a top-level window to the middle of the screen it is on.
void CenterOnScreen(QWidget& window);

// Controls are placed at fixed positions inside the client area. Labels take the size of
// their text.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
void Place(QWidget* control, const char* name, int left, int top, int width, int height);
QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& text, int left, int top);

} // namespace cq
