#pragma once

#include <QLoggingCategory>

namespace update {

// The updater's steps, for whoever follows a run from outside (the tests do):
// off unless QT_LOGGING_RULES holds "vrm.updater.info=true".
Q_DECLARE_LOGGING_CATEGORY(updateTrace)

}  // namespace update
