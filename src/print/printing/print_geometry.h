#pragma once

// Where things land on the printed page: millimetres become device pixels
// only here, so the engines and their tests share one rule. Plain C++ with no
// drawing: every result is an integer device position or size.

#include <string>

#include "platform/result.h"
#include "print/core/vrm_types.h"

namespace print {

// The footer font size in points that every print run uses.
inline constexpr int kTamanhoFonteRodape = 7;

// A4 in millimetres; the slip engine centres a portrait A4 area on the
// printable area, the A4 engine lays slips on a landscape sheet.
inline constexpr double kLarguraA4 = 210.0;
inline constexpr double kAlturaA4 = 297.0;

// A rectangle in device pixels; right and bottom edges exclusive.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// What the engines keep of a placed mark: its block and its box in
// millimetres from the slip's top-left corner.
struct TMarcaImpressa {
    int IdBloco = 0;
    double Topo = 0;
    double Esquerda = 0;
    double Altura = 0;
    double Largura = 0;

    bool operator==(const TMarcaImpressa&) const = default;
};

TMarcaImpressa MarcaImpressa(const TParametroItem& marca);

// Device position of the slip's origin on a portrait page.
struct DeslocamentoPagina {
    int x = 0;
    int y = 0;

    bool operator==(const DeslocamentoPagina&) const = default;
};

// Device pixels per millimetre at `dpi` (the printer's vertical resolution,
// used for both axes).
double FatorMilimetros(int dpi);

// The farthest a converted length reaches from 0, in device pixels. A
// template's measures end at 999 mm, under 400,000 pixels even at 9,600 dots
// per inch, so no real page comes near it; and the engines' sums of a few
// positions, sizes and offsets stay far below the largest int.
inline constexpr int kMaiorPixel = 1 << 24;

// round(mm x factor) to the nearest integer, halves to the even neighbour,
// held within -kMaiorPixel to kMaiorPixel (a NaN gives 0), so that no value
// can overflow the conversion.
int MilimetrosParaPixels(double mm, double fator);

// The slip's origin: a 210 x 297 mm area centred on the printable area
// (integer halves truncated toward zero), moved by the margins; a negative
// margin moves it left or up.
DeslocamentoPagina CalcularDeslocamento(int larguraImprimivel, int alturaImprimivel, double fator,
                                        double margemTopo, double margemEsquerda);

// The pen of economy mode: half the mark's smaller side.
int LarguraCanetaEconomica(double altura, double largura, double fator);

// Blocks 4 and 5, the slip's column bars, print solid also in economy mode.
bool ImprimeSempreCheia(int idBloco);

// A mark on a slip page: each length converted on its own, then moved by the
// page offset.
PixelRect MarcaNoVolante(const TMarcaImpressa& marca, DeslocamentoPagina deslocamento,
                         double fator);

// A mark of a slip standing at (posicaoEsquerda, posicaoTopo) mm on an A4
// sheet: the millimetre sums are converted, not the parts.
PixelRect MarcaNaFolha(const TMarcaImpressa& marca, double posicaoEsquerda, double posicaoTopo,
                       double fator);

// What is painted black for a mark: the whole box, or in economy mode (for
// marks outside blocks 4 and 5) the core that the white outline pen of width
// LarguraCanetaEconomica leaves, half of the pen lying inside the box. An
// empty rectangle when nothing of the mark stays black.
PixelRect AreaPreta(const PixelRect& caixa, const TMarcaImpressa& marca, bool economica,
                    double fator);

// The footer box's left, top and width in device pixels; its height comes from
// the laid-out text.
struct CaixaRodape {
    int esquerda = 0;
    int topo = 0;
    int largura = 0;

    bool operator==(const CaixaRodape&) const = default;
};

// The footer box on a slip page (lengths converted on their own, then moved by
// the offset) and on an A4 sheet (the millimetre sums converted).
CaixaRodape RodapeNoVolante(double topo, double esquerda, double largura,
                            DeslocamentoPagina deslocamento, double fator);
CaixaRodape RodapeNaFolha(double topo, double esquerda, double largura, double posicaoEsquerda,
                          double posicaoTopo, double fator);

// The footer text as it is drawn: every "<br>" becomes a carriage return and
// line feed, and a text that does not end in one gets one.
std::string ConverterTextoRodape(const std::string& texto);

// How many slips stand side by side on a landscape A4 sheet, and the row's
// margins in millimetres.
struct LayoutFolhaA4 {
    int volantesPorFolha = 0;
    double margemTopo = 0;
    double margemEsquerda = 0;

    bool operator==(const LayoutFolhaA4&) const = default;
};

// Slips per sheet trunc(297 / width); a margin field that is not 0 is used as
// it is, 0 selects the whole-millimetre margin that centres the row on the
// 297 x 210 mm sheet.
LayoutFolhaA4 CalcularLayoutA4(double largura, double altura, double margemTopoCampo,
                               double margemEsquerdaCampo);

// Refuses a slip size that cannot be printed on the paper: a width or height
// of zero or less, a width over the page's width or a height over its height
// (portrait A4 for slips, landscape A4 for sheets).
platform::Status VerificarTamanhoVolante(TTipoPapel papel, double largura, double altura);

}  // namespace print
