#pragma once

// IMainForm: the print manager's main window as the template editors, the
// bet-file loading and the print dialog see it. Holding it does not own the
// window, which lives until the program ends.

#include <string>

#include "print/core/wait_options.h"

class QWidget;

namespace print {

class IMainForm {
public:
    virtual ~IMainForm() = default;

    // Sets the caption of `Aba` from the template's name, version, lottery,
    // modified state and file name.
    virtual void AtualizarTituloAba(QWidget* Aba, const std::string& Nome,
                                    const std::string& Versao, const std::string& Loteria,
                                    bool Modificado, const std::string& NomeArquivo) = 0;

    // Takes the modified mark " *" off the active tab's caption (`Salvo`
    // true) or puts it on (false); a non-empty `NomeArquivo` goes into the
    // caption too. Returns the new caption.
    virtual std::string MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) = 0;

    // The wait-panel options that the main window hands out.
    virtual TWaitMessageOptions ObterOpcoesEspera() = 0;
};

}  // namespace print
