/*
 * Builds the caption strings of the main window. TituloAba composes a tab caption from a text
 * template. MarcarTitulo edits an existing caption instead of rebuilding it, so it relies on the
 * layout TituloAba writes: the file part after the separator and the mark last. TextoVolante fills
 * the slip-size text with two-decimal measures.
 */
#include "print/app/window_captions.h"

#include <array>
#include <charconv>

#include "print/app/vrm_print_texts.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

using namespace std::string_view_literals;

bool terminaCom(std::string_view texto, std::string_view fim) {
    // The size check comes first because substr throws when its start passes the end of the text.
    return texto.size() >= fim.size() && texto.substr(texto.size() - fim.size()) == fim;
}

std::string duasCasas(TMedida valor, std::string_view separador) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor,
                                            std::chars_format::fixed, 2);
    // Falls back to "0.00" when to_chars cannot fit the value in the buffer.
    std::string texto =
        error == std::errc{} ? std::string(buffer.data(), end) : std::string("0.00");
    const std::size_t ponto = texto.find('.');
    // Fixed notation writes at most one point, so only that one is swapped: 210.5 with "," gives
    // "210,50".
    if (ponto != std::string::npos) texto.replace(ponto, 1, separador);
    return texto;
}

}  // namespace

std::string TituloAba(std::string_view nome, std::string_view versao, std::string_view loteria,
                      bool modificado, std::string_view nomeArquivo) {
    std::string titulo = texts::fillText(app_texts::kTituloAba, {nome, versao, loteria});
    if (!nomeArquivo.empty()) titulo.append(app_texts::kSeparadorArquivo).append(nomeArquivo);
    if (modificado) titulo.append(app_texts::kMarcaModificado);
    return titulo;
}

std::string MarcarTitulo(std::string titulo, bool salvo, std::string_view nomeArquivo) {
    const std::string_view marca = app_texts::kMarcaModificado;
    const bool marcado = terminaCom(titulo, marca);
    if (salvo && marcado) titulo.erase(titulo.size() - marca.size());
    if (!salvo && !marcado) titulo.append(marca);
    if (!nomeArquivo.empty()) {
        const std::size_t separador = titulo.find(app_texts::kSeparadorArquivo);
        if (separador != std::string::npos) titulo.erase(separador);
        titulo.append(app_texts::kSeparadorArquivo).append(nomeArquivo);
    }
    return titulo;
}

std::string TextoVolante(TMedida altura, TMedida largura, std::string_view separador) {
    return texts::fillText(app_texts::kVolanteTamanho,
                           {duasCasas(altura, separador), duasCasas(largura, separador)});
}

}  // namespace print
