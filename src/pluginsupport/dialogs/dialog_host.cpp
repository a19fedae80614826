#include "pluginsupport/dialogs/dialog_host.h"

#include <QApplication>
#include <QThread>

#include "shared/ui/portuguese_translations.h"

namespace kvdlg {

bool readyForDialogs() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || QThread::currentThread() != application->thread()) return false;
    // Without the translations the dialogs still work, with English buttons.
    shared::installPortugueseTranslations(*application);
    return true;
}

}  // namespace kvdlg
