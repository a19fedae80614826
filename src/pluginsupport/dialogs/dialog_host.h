#pragma once

#include <QWidget>

#include "pluginsupport/abi/vrm_plugin_abi.h"

namespace kvdlg {

// Whether a dialog can be shown from here: the process has a QApplication
// (the host creates it) and this is its thread. When it can, Qt's own texts
// are made Portuguese for a host that did not do so itself.
bool readyForDialogs();

// The caller's window behind a VrmWindow argument.
inline QWidget* windowOf(VrmWindow window) {
    return static_cast<QWidget*>(window);
}

}  // namespace kvdlg
