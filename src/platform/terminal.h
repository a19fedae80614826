#pragma once

namespace platform {

// Whether the descriptor is a terminal (not a pipe or a file).
bool isTerminal(int descriptor);

// Whether coloured text may be written to the descriptor: only to a terminal,
// and not when the user asked for no colours with NO_COLOR (no-color.org).
bool colorsAllowed(int descriptor);

}  // namespace platform
