#pragma once

#include <QString>
#include <optional>

#include "shared/core/update_product.h"
#include "shared/ui/form_update.h"

class QWidget;

namespace shared {

// An archive the user downloaded and the version it holds.
struct AcceptedUpdate {
    QString pathZip;
    QString version;
};

// The whole "Atualizar" command up to the hand-over: reads the program's
// manifest from the update service (with the busy cursor; meanwhile the
// program's windows take no input and do not close), says so when the
// program is current, otherwise offers the download dialog. Every failure
// is told to the user. Gives the downloaded archive when the user accepted
// the update.
std::optional<AcceptedUpdate> checkForUpdate(const UpdateProduct& product,
                                             const UpdateDialogLayout& layout, QWidget* parent,
                                             MessagePresenter& presenter);

// Starts `updaterProgram` for the accepted archive of the program named
// `programFileName`. Tells the user why when it cannot start, and then the
// caller keeps running; true when the updater runs and the caller must end.
bool handOverToUpdater(const UpdateProduct& product, const QString& updaterProgram,
                       const QString& programFileName, const AcceptedUpdate& update,
                       MessagePresenter& presenter);

}  // namespace shared
