#pragma once

// The look every window of the print manager shares.

#include <QDialog>

class QDoubleSpinBox;
class QLabel;

namespace print {

// The height of a one-line field; the bar of buttons at a window's foot and
// the width of its buttons.
inline constexpr int kFieldHeight = 23;
inline constexpr int kButtonBarHeight = 36;
inline constexpr int kButtonWidth = 80;

// Names `window` and gives it its caption, no help button, and 9-point Arial
// on white.
void setUpPrintWindow(QDialog& window, const char* objectName, const char* caption);

// A label with the text (UTF-8) whose top left corner stands at (left, top),
// as wide as its text.
QLabel* captionLabel(const char* utf8, int left, int top, QWidget* parent);

// A field for a margin in millimetres, named `name`, that takes what a
// profile of measures may hold.
QDoubleSpinBox* marginField(const char* name, QWidget* parent);

}  // namespace print
