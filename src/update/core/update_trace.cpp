/*
 * Defines the trace category; below warnings, messages stay off by default.
 */
#include "update/core/update_trace.h"

namespace update {

Q_LOGGING_CATEGORY(updateTrace, "vrm.updater", QtWarningMsg)

}  // namespace update
