#pragma once

// Loading a bet file into the print dialog's bet view, behind the wait panel.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "print/core/main_form.h"
#include "print/core/sqlite_helper.h"
#include "print/core/vrm_types.h"
#include "shared/ui/message_presenter.h"

class QPlainTextEdit;

namespace print {

// The lines the bet view holds, in order.
std::vector<std::string> linhasDoVisor(const QPlainTextEdit& SynEdtJogos);

// Deletes the lines of the bet view that hold only whitespace. The reader
// already drops blank lines; this catches lines that only the view splits
// (at a paragraph separator, U+2029).
void RemoverLinhasVazias(QPlainTextEdit& SynEdtJogos);

// Loads the bet file at `caminho` into `SynEdtJogos` (blank lines removed)
// and validates it with the rules of lottery `idLoteria`, while the wait
// panel shows "Validando ..." with the options of `formPrincipal` (the
// defaults without one). Gives no result, after telling the user why, when
// the file cannot be read (the view keeps its lines) or the rules cannot be
// read (the new lines stay). Printing needs a result, and a valid one. The
// messages go through `presenter`.
std::optional<TValidacaoJogos> CarregarJogos(
    const QString& caminho, QPlainTextEdit& SynEdtJogos, TSQLiteHelper* catalogo, int idLoteria,
    IMainForm* formPrincipal, shared::MessagePresenter& presenter = shared::installedPresenter());

}  // namespace print
