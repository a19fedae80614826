#pragma once

// Routines the print manager's windows share: a lottery's bet rules from the
// catalogue (CarregarInfoLoteria), the lottery keys of the settings files
// (ObterChaveLoteria), and the folders the program works in.

#include <memory>
#include <string>

#include "platform/result.h"
#include "print/core/sqlite_helper.h"
#include "print/core/vrm_types.h"

namespace print {

// Reads the rules of lottery `idLoteria` into `info` (cleared first). Fails
// when there is no connection, when the catalogue has no such lottery, or
// when `info` / `parametros_iniciais` hold valid JSON of the wrong kind. An
// `info` text that is not JSON leaves the rules empty.
platform::Status CarregarInfoLoteria(TSQLiteHelper* conexao, int idLoteria, TLoteriaInfo& info);

// The key of a lottery in tasks.json and profiles.json ("megasena" to
// "milionaria"); empty for a value outside the nine lotteries.
std::string ObterChaveLoteria(TLoteria loteria);

// Folders the program asks the system for.
enum class TPastaEspecial { DadosComuns, Documentos };

// The folder as the system reports it; an error when it cannot be found.
platform::Result<std::string> ObterPastaEspecial(TPastaEspecial pasta);

// The common application data folder with a trailing "/"; an error (never
// the root folder) when it cannot be determined.
platform::Result<std::string> ObterPastaDadosComuns();

// The print manager's data folder: "Brisklow/Velmora Devezezevize/VRM Print/"
// in the common application data folder, with a trailing "/".
platform::Result<std::string> ObterPastaDadosPrint();

// The margin profiles file: "profiles.json" in the print manager's data folder.
platform::Result<std::string> ObterCaminhoProfiles();

// The folder of the running program (the print manager's program folder).
platform::Result<std::string> ObterPastaPrograma();

// The catalogue file: "db/vrm_print.db" in the program folder.
platform::Result<std::string> ObterCaminhoCatalogo();

// Opens a connection on the program's catalogue; the error is the one the
// window that asked shows ("Arquivo de banco de dados não encontrado: ...").
platform::Result<std::unique_ptr<TSQLiteHelper>> AbrirCatalogo();

// The sample templates' folder: "templates" in the program folder.
platform::Result<std::string> ObterPastaTemplates();

}  // namespace print
