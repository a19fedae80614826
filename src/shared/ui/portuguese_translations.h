#pragma once

#include <QCoreApplication>

#include "shared/ui/shared_ui_export.h"

namespace shared {

// Loads Qt's Brazilian Portuguese translations (qtbase_pt_BR.qm from Qt's
// translations folder) into `application`, so that standard buttons ("Sim",
// "Não", "OK") and the file dialogs speak the suite's language whatever the
// user's locale. Done once per application object: the programs call it at
// start, and the plug-in dialogs call it again for a host that did not.
// Returns whether the translations are installed.
VRM_SHARED_UI_EXPORT bool installPortugueseTranslations(QCoreApplication& application);

}  // namespace shared
