/*
 * Tells whether a descriptor is a terminal, and allows colours only there and only while NO_COLOR
 * is unset or empty.
 */
#include "platform/terminal.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

bool isTerminal(int descriptor) {
    return ::isatty(descriptor) == 1;
}

bool colorsAllowed(int descriptor) {
    const char* noColor = std::getenv("NO_COLOR");
    if (noColor != nullptr && *noColor != '\0') return false;
    return isTerminal(descriptor);
}

}  // namespace platform
