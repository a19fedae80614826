/*
 * Turns millimetres into device pixels and computes where marks, footers and slips land for both
 * engines. Every length passes MilimetrosParaPixels, which rounds halves to even and clamps. Slip
 * pages convert each length and then add the page offset, while A4 sheets convert millimetre sums.
 * AreaPreta shrinks a mark's box for economy mode. The file also converts footer text, lays out
 * the A4 row and checks a slip's size against the paper.
 */
#include "print/printing/print_geometry.h"

#include <algorithm>
#include <cmath>

#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {

namespace {

constexpr double kMilimetrosPorPolegada = 25.4;

// A whole number held within -kMaiorPixel to kMaiorPixel, a NaN as 0: a
// double beyond the range of int has no int value at all.
int inteiroLimitado(double inteiro) {
    // std::clamp would pass a NaN through, and casting a NaN to int has no defined result.
    if (std::isnan(inteiro)) return 0;
    constexpr double limite = kMaiorPixel;
    // After clamping, the value is whole and within about 16.7 million, so the cast is exact.
    return static_cast<int>(std::clamp(inteiro, -limite, limite));
}

// Rounds to the nearest integer with halves going to the even neighbour,
// whatever the floating-point environment's rounding mode is.
int arredondarParaPar(double valor) {
    // Examples: 2.5 floors to 2, which is even, and stays 2. 3.5 goes to 4. -0.5 floors to -1,
    // which is odd, and gives 0. 1.7 gives 2.
    const double inteiro = std::floor(valor);
    const double fracao = valor - inteiro;
    double resultado = inteiro;
    if (fracao > 0.5 || (fracao == 0.5 && std::fmod(inteiro, 2.0) != 0.0)) resultado += 1.0;
    return inteiroLimitado(resultado);
}

platform::Error tamanhoRecusado(const char* padrao, std::initializer_list<std::string_view> args) {
    return platform::Error{texts::fillText(padrao, args)};
}

}  // namespace

TMarcaImpressa MarcaImpressa(const TParametroItem& marca) {
    return {marca.IdBloco, static_cast<double>(marca.Topo), static_cast<double>(marca.Esquerda),
            static_cast<double>(marca.Altura), static_cast<double>(marca.Largura)};
}

double FatorMilimetros(int dpi) {
    // Example: 600 dpi gives 600 / 25.4, about 23.62 pixels per millimetre.
    return static_cast<double>(dpi) / kMilimetrosPorPolegada;
}

int MilimetrosParaPixels(double mm, double fator) {
    return arredondarParaPar(mm * fator);
}

DeslocamentoPagina CalcularDeslocamento(int larguraImprimivel, int alturaImprimivel, double fator,
                                        double margemTopo, double margemEsquerda) {
    // A4 is rounded like every other length: at 600 dpi it is 4961 x 7016 pixels.
    const int larguraA4 = MilimetrosParaPixels(kLarguraA4, fator);
    const int alturaA4 = MilimetrosParaPixels(kAlturaA4, fator);
    // Integer division truncates toward zero, so a printable area narrower
    // than A4 by an odd number of pixels gives -80 rather than -81.
    return {(larguraImprimivel - larguraA4) / 2 + MilimetrosParaPixels(margemEsquerda, fator),
            (alturaImprimivel - alturaA4) / 2 + MilimetrosParaPixels(margemTopo, fator)};
}

int LarguraCanetaEconomica(double altura, double largura, double fator) {
    // Example: a 4 x 6 mm mark gives a 2 mm pen, which is 47 pixels at 600 dpi.
    return MilimetrosParaPixels(std::min(altura, largura) / 2.0, fator);
}

bool ImprimeSempreCheia(int idBloco) {
    return idBloco == kBlocoFixoA || idBloco == kBlocoFixoB;
}

PixelRect MarcaNoVolante(const TMarcaImpressa& marca, DeslocamentoPagina deslocamento,
                         double fator) {
    return {MilimetrosParaPixels(marca.Esquerda, fator) + deslocamento.x,
            MilimetrosParaPixels(marca.Topo, fator) + deslocamento.y,
            MilimetrosParaPixels(marca.Largura, fator), MilimetrosParaPixels(marca.Altura, fator)};
}

PixelRect MarcaNaFolha(const TMarcaImpressa& marca, double posicaoEsquerda, double posicaoTopo,
                       double fator) {
    return {MilimetrosParaPixels(posicaoEsquerda + marca.Esquerda, fator),
            MilimetrosParaPixels(posicaoTopo + marca.Topo, fator),
            MilimetrosParaPixels(marca.Largura, fator), MilimetrosParaPixels(marca.Altura, fator)};
}

PixelRect AreaPreta(const PixelRect& caixa, const TMarcaImpressa& marca, bool economica,
                    double fator) {
    if (!economica || ImprimeSempreCheia(marca.IdBloco)) return caixa;
    const int caneta = LarguraCanetaEconomica(marca.Altura, marca.Largura, fator);
    // The pen is centred on the box's border: half of it on each side of the
    // border covers the mark's rim.
    const int recuo = caneta / 2;
    // Example: a 94-pixel side with a 47-pixel pen moves in 23 pixels on the left or top and 24 on
    // the right or bottom, leaving 47.
    const PixelRect nucleo{caixa.x + recuo, caixa.y + recuo, caixa.width - caneta,
                           caixa.height - caneta};
    // An empty rectangle at the box's corner, which PintarAreaPreta skips.
    if (nucleo.width <= 0 || nucleo.height <= 0) return {caixa.x, caixa.y, 0, 0};
    return nucleo;
}

CaixaRodape RodapeNoVolante(double topo, double esquerda, double largura,
                            DeslocamentoPagina deslocamento, double fator) {
    return {MilimetrosParaPixels(esquerda, fator) + deslocamento.x,
            MilimetrosParaPixels(topo, fator) + deslocamento.y,
            MilimetrosParaPixels(largura, fator)};
}

CaixaRodape RodapeNaFolha(double topo, double esquerda, double largura, double posicaoEsquerda,
                          double posicaoTopo, double fator) {
    return {MilimetrosParaPixels(posicaoEsquerda + esquerda, fator),
            MilimetrosParaPixels(posicaoTopo + topo, fator), MilimetrosParaPixels(largura, fator)};
}

std::string ConverterTextoRodape(const std::string& texto) {
    static const std::string quebra = texts::kQuebraRodape;
    static const std::string fimDeLinha = "\r\n";
    std::string convertido;
    convertido.reserve(texto.size() + fimDeLinha.size());
    std::size_t inicio = 0;
    // Each search restarts after the previous marker, so two adjacent markers give two line ends.
    for (std::size_t achado = texto.find(quebra); achado != std::string::npos;
         achado = texto.find(quebra, inicio)) {
        convertido.append(texto, inicio, achado - inicio).append(fimDeLinha);
        inicio = achado + quebra.size();
    }
    convertido.append(texto, inicio, std::string::npos);
    // Example: "a" plus a final break already ends in CR LF and gets no second one. An empty text
    // stays empty.
    const bool terminaEmQuebra = convertido.size() >= fimDeLinha.size() &&
                                 convertido.compare(convertido.size() - fimDeLinha.size(),
                                                    fimDeLinha.size(), fimDeLinha) == 0;
    if (!convertido.empty() && !terminaEmQuebra) convertido += fimDeLinha;
    return convertido;
}

LayoutFolhaA4 CalcularLayoutA4(double largura, double altura, double margemTopoCampo,
                               double margemEsquerdaCampo) {
    // The sheet lies in landscape: 297 mm wide, 210 mm high.
    LayoutFolhaA4 layout;
    // Example: a width of 82 mm gives 297 / 82 = 3.62, so 3 slips. A width of 0 gives infinity,
    // which is clamped to kMaiorPixel.
    layout.volantesPorFolha = inteiroLimitado(std::trunc(kAlturaA4 / largura));
    // Example: a slip height of 191 mm gives (210 - 191) / 2 = 9, with the odd pixel truncated.
    layout.margemTopo =
        margemTopoCampo != 0
            ? margemTopoCampo
            : static_cast<double>((static_cast<int>(kLarguraA4) - arredondarParaPar(altura)) / 2);
    // Example: 3 slips of 82 mm fill 246 mm, giving (297 - 246) / 2 = 25.
    layout.margemEsquerda =
        margemEsquerdaCampo != 0
            ? margemEsquerdaCampo
            : static_cast<double>((static_cast<int>(kAlturaA4) -
                                   arredondarParaPar(layout.volantesPorFolha * largura)) /
                                  2);
    return layout;
}

platform::Status VerificarTamanhoVolante(TTipoPapel papel, double largura, double altura) {
    // Sheets lie in landscape (297 mm wide, 210 mm high); slip paper is portrait.
    const double larguraPagina = papel == TTipoPapel::pA4 ? kAlturaA4 : kLarguraA4;
    const double alturaPagina = papel == TTipoPapel::pA4 ? kLarguraA4 : kAlturaA4;
    const std::string larguraTexto = FormatarMedidaGeral(largura, ",");
    const std::string alturaTexto = FormatarMedidaGeral(altura, ",");
    // Written so that a NaN fails every comparison and is refused too.
    if (!(largura > 0) || !(altura > 0))
        return tamanhoRecusado(texts::kVolanteSemTamanho, {larguraTexto, alturaTexto});
    if (!(largura <= larguraPagina))
        return tamanhoRecusado(texts::kVolanteLargoDemais,
                               {larguraTexto, FormatarMedidaGeral(larguraPagina, ",")});
    if (!(altura <= alturaPagina))
        return tamanhoRecusado(texts::kVolanteAltoDemais,
                               {alturaTexto, FormatarMedidaGeral(alturaPagina, ",")});
    // An empty Status is success.
    return {};
}

}  // namespace print
