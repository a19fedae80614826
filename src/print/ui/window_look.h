#pragma once

// The look every window of the print manager shares.

#include <QDialog>

namespace print {

// The height of a one-line field; the bar of buttons at a window's foot and
// the width of its buttons.
inline constexpr int kFieldHeight = 23;
inline constexpr int kButtonBarHeight = 36;
inline constexpr int kButtonWidth = 80;

// Names `window` and gives it its caption, no help button, and 9-point Arial
// on white.
void setUpPrintWindow(QDialog& window, const char* objectName, const char* caption);

}  // namespace print
