#pragma once

// Shows a template model's messages (TAvisoTemplate) through the program's
// message presenter, so they close the wait panel first like every dialog.

#include <QWidget>

#include "print/core/template_model.h"
#include "shared/ui/message_presenter.h"

namespace print {

void MostrarAvisoTemplate(const TAvisoTemplate& aviso, QWidget* parent,
                          shared::MessagePresenter& presenter = shared::installedPresenter());

}  // namespace print
