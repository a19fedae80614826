#include "pluginsupport/dialogs/dialog_host.h"

#include <QApplication>
#include <QThread>

namespace kvdlg {

bool canShowDialogs() {
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application != nullptr && QThread::currentThread() == application->thread();
}

}  // namespace kvdlg
