/*
 * Converts millimetres to preview pixels at kResolucaoVisualizacao, and wheel deltas to scroll
 * steps.
 */
#include "print/ui/editor/preview_geometry.h"

#include "print/printing/print_geometry.h"

namespace print {
namespace {

constexpr int kPixelsPorEntalhe = 30;
constexpr int kDeltaPorEntalhe = 120;

}  // namespace

int MilimetrosNaTela(double mm) {
    return MilimetrosParaPixels(mm, FatorMilimetros(kResolucaoVisualizacao));
}

TamanhoVisualizacao TamanhoDaPintura(double larguraVolante, double alturaVolante) {
    return {MilimetrosNaTela(larguraVolante) + 2, MilimetrosNaTela(alturaVolante) + 2};
}

int RolagemRoda::Rolar(int delta) {
    // Delta 40 adds 1200: 10 pixels, nothing kept. Delta 50 adds 1500: 12 pixels, 60 kept. The
    // result is returned negated.
    FResto += delta * kPixelsPorEntalhe;
    const int pixels = FResto / kDeltaPorEntalhe;
    FResto -= pixels * kDeltaPorEntalhe;
    return -pixels;
}

}  // namespace print
