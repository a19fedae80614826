#pragma once

// The queries the print manager runs on its catalogue, in one place so the
// code and the tests use the same texts.

#include <string>

namespace print {

// The components of one lottery's slip, in listing order.
std::string ConsultaComponentes(int idLoteria);

// Every lottery with its display name.
inline constexpr const char* kConsultaLoterias = "SELECT id, descricao FROM loterias";

// The bet rules of one lottery.
std::string ConsultaInfoLoteria(int idLoteria);

// The Timemania clubs (block 11) and their tags.
inline constexpr const char* kConsultaTimes =
    "SELECT descricao as time, tag FROM itens WHERE id_bloco = 11";

}  // namespace print
