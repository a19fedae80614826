#pragma once

// The texts of the print dialog and of its options window that no other
// window shows; the shared ones are in print/core/print_texts.h.

namespace print::texts {

// The print dialog's toolbar hints and the open dialog's filter.
inline constexpr const char* kDicaAbrirJogos = "Abrir Jogos";
inline constexpr const char* kDicaImprimirJogos = "Imprimir Jogos";
inline constexpr const char* kDicaSair = "Sair";
inline constexpr const char* kDicaSupresinha = "Supresinha";
inline constexpr const char* kDicaTeimosinha = "Teimosinha";
inline constexpr const char* kDicaCotaBolao = "Cota de Bolão";
inline constexpr const char* kDicaProfiles = "Profiles de Medidas";
inline constexpr const char* kRotuloMargemEsq = "Margem Esq. (mm)";
inline constexpr const char* kRotuloMargemTopoMm = "Margem Topo (mm)";
inline constexpr const char* kTiposTexto = "Arquivos de Texto (*.txt)";

// The options window.
inline constexpr const char* kTituloCartoes = "Cartões";
inline constexpr const char* kRotuloCartaoInicial = "Cartão Inicial";
inline constexpr const char* kRotuloCartaoFim = "Cartão Fim";
inline constexpr const char* kRotuloTipoPapel = "Tipo Papel";
inline constexpr const char* kPapelVolante = "Volante";
inline constexpr const char* kPapelA4 = "Folha A4";
inline constexpr const char* kRotuloCorBorda = "Cor Demarcação Volante (A4)";
inline constexpr const char* kMaisCores = "Mais Cores";
inline constexpr const char* kImpressaoEconomica = "Ativar impressão econômica";
inline constexpr const char* kImprimirEmPDF = "Imprimir em formato PDF (Impressora virtual)";
inline constexpr const char* kTiposPDF = "PDF Files (*.pdf)";

}  // namespace print::texts
