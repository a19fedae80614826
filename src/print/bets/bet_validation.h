#pragma once

// Validation of the lines of a bet file against a lottery's rules.

#include <string>
#include <vector>

#include "platform/result.h"
#include "print/core/sqlite_helper.h"
#include "print/core/vrm_types.h"

namespace print {

// Checks the lines against the rules. Every defect becomes one entry of the
// report, in the order found; the result is valid exactly when the report is
// empty. Never fails, whatever the lines hold.
TValidacaoJogos ValidarJogos(const TLoteriaInfo& regras, const std::vector<std::string>& linhas);

// The same, with the rules of lottery `idLoteria` read from the catalogue.
// Fails when the rules cannot be read; printing needs a validation result, so
// then nothing can be printed.
platform::Result<TValidacaoJogos> ValidarJogos(TSQLiteHelper* catalogo, int idLoteria,
                                               const std::vector<std::string>& linhas);

}  // namespace print
