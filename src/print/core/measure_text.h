#pragma once

// Measures in millimetres as text: the forms a template's rows show (with
// the user's decimal separator) and the form of the JSON files the print
// manager writes. Measures are parsed straight into long double, never
// through a double, so 12.35 stays 12.35.

#include <string>
#include <string_view>

namespace print {

// General form, shortest text with up to 15 significant digits, no trailing
// zeros, fixed-point from 0.00001 up ("0,00005", "1E-6"): what every edit,
// load or reorder writes into a row.
std::string FormatarMedidaGeral(long double valor, std::string_view separador);

// Form "0.##" (at most two decimals, no trailing zeros): the catalogue's
// default sizes of a row added from the component list.
std::string FormatarMedidaCatalogo(long double valor, std::string_view separador);

// A measure text of a row, read with the given decimal separator (blanks
// around it ignored); 0 when it does not parse.
long double LerMedida(std::string_view texto, std::string_view separador);

// An id text of a row; -1 when it is not a whole number.
int LerIdTexto(std::string_view texto);

// Number form of the JSON files: the general form with up to 17 significant
// digits and a point, ".0" added to a whole number (12 gives "12.0", 3.3
// gives "3.3", 0.00005 gives "0.00005").
std::string FormatarNumeroJson(long double valor);
// The same form for a double (3.3 gives "3.2999999999999998").
std::string FormatarNumeroJson(double valor);

}  // namespace print
