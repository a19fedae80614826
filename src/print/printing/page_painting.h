#pragma once

// The drawing steps that both engines share: a mark's black area, a slip's
// outline and the footer text.

#include <QColor>
#include <string>

#include "print/printing/print_geometry.h"

class QPainter;

namespace print {

// "Arial" of the slips: Liberation Sans has the same metrics.
inline constexpr const char* kFonteRodape = "Liberation Sans";

// Fills exactly the pixels of `area` with black (nothing for an empty area).
void PintarAreaPreta(QPainter& tela, const PixelRect& area);

// A one-pixel outline on the rectangle's own edge pixels.
void PintarContorno(QPainter& tela, const PixelRect& contorno, const QColor& cor);

// The footer: `texto` with its "<br>" line breaks, word-wrapped to the box's
// width, every line centred, top-aligned, in black Liberation Sans of
// `pontos` points on a transparent background. Nothing for an empty text.
void PintarRodape(QPainter& tela, const std::string& texto, const CaixaRodape& caixa, int pontos);

}  // namespace print
