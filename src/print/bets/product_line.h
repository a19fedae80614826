#pragma once

// The product line that ends every printed footer: the suite's name, " - "
// and the product family's web address. It is a setting.

#include <string>

namespace print {

inline const std::string kLinhaProdutoPadrao =
    "Velmora Devezezevize - www.velmoradevezezevize.com.br";

// The product line as configured: $VRM_PRINT_PRODUCT_LINE when set, else the
// key LinhaProduto (in section [Rodape]) of vrm_print.ini in the suite's
// configuration folder (".../Korvane/Velmora Devezezevize/"), else the default.
// Only a regular file of up to 1 MiB is read as that file.
std::string linhaProdutoConfigurada();

}  // namespace print
