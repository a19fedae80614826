#pragma once

// The look every window of the print manager shares.

#include <QDialog>

namespace print {

// Names `window` and gives it its caption, no help button, and 9-point Arial
// on white.
void setUpPrintWindow(QDialog& window, const char* objectName, const char* caption);

}  // namespace print
