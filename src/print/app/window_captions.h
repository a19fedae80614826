#pragma once

// The captions the print manager's main window writes: a template tab's
// caption, its modified mark and file name, and the slip-size pane.

#include <string>
#include <string_view>

#include "print/core/vrm_types.h"

namespace print {

// "name - version - [lottery]", then " | " and the file name when there is
// one, then " *" when the template is modified.
std::string TituloAba(std::string_view nome, std::string_view versao, std::string_view loteria,
                      bool modificado, std::string_view nomeArquivo);

// A tab caption after a save (`salvo` true: the mark " *" goes) or a change
// (false: the mark comes, once). A non-empty `nomeArquivo` replaces the
// caption's file part (from its first " | " on), which drops the mark too.
std::string MarcarTitulo(std::string titulo, bool salvo, std::string_view nomeArquivo);

// "Volante <height> mm (Altura) x <width> mm (Largura)", each with two
// decimals and the given decimal separator.
std::string TextoVolante(TMedida altura, TMedida largura, std::string_view separador);

}  // namespace print
