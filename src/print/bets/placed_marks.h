#pragma once

// The placed marks of a template as the print run uses them.

#include <vector>

#include "print/core/template_model.h"
#include "print/core/vrm_types.h"

namespace print {

// One mark per row of the template, in row order: id and measures read from
// the row's texts (an unreadable id gives -1, an unreadable measure 0), and
// name, block, tag and group from the first catalogue component with that id
// (none: block 0 and empty texts).
std::vector<TParametroItem> CarregarParametros(const TemplateModel& modelo);

}  // namespace print
