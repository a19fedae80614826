#pragma once

// Shows a template model's messages (TAvisoTemplate) through the program's
// message presenter, so they close the wait panel first like every dialog.

#include <QWidget>

#include "print/core/template_model.h"

namespace vrm {

void MostrarAvisoTemplate(const TAvisoTemplate& aviso, QWidget* parent);

}  // namespace vrm
