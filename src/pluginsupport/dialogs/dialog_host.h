#pragma once

#include <QWidget>

#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace kvdlg {

// Whether a dialog can be shown from here: the process has a QApplication
// (the host creates it) and this is its thread.
bool canShowDialogs();

// The caller's window behind a VrmWindow argument.
inline QWidget* windowOf(VrmWindow window) {
    return static_cast<QWidget*>(window);
}

}  // namespace kvdlg
