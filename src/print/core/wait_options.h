#pragma once

// TWaitMessageOptions: the looks of the print manager's wait panel (font,
// colours, size, opacity). A plain record, so the main window can hand it out
// through IMainForm without the core knowing any widget.

#include <cstdint>
#include <string>

namespace print {

// A colour as the framework value $00BBGGRR.
using TColor = std::uint32_t;

inline constexpr TColor kCorBranca = 0x00FFFFFF;
inline constexpr TColor kCorAzulEscuro = 0x00804000;  // blue 128, green 64, red 0

struct TWaitMessageOptions {
    std::string FontName = "Tahoma";
    std::int32_t FontSize = 12;
    TColor FontColor = kCorBranca;
    TColor PanelColor = kCorAzulEscuro;
    std::int32_t Width = 450;
    std::int32_t Height = 120;
    std::uint8_t Opacity = 240;
};

}  // namespace print
