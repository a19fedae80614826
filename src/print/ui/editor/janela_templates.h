#pragma once

// JanelaTemplates: the main window's template tabs as the template commands
// use them. The window owns the tabs; each tab owns its template's model and
// shows it in the template editor.

#include <QString>
#include <memory>

#include "print/core/main_form.h"
#include "print/core/template_model.h"

class QWidget;

namespace print {

class JanelaTemplates {
public:
    virtual ~JanelaTemplates() = default;

    virtual IMainForm& FormPrincipal() = 0;
    // The window, parent of the file dialogs.
    virtual QWidget* Janela() = 0;

    // A new tab that owns `modelo` and shows it in a template editor, placed
    // last and made the active tab. Returns the tab page.
    virtual QWidget* AdicionarAba(std::unique_ptr<TemplateModel> modelo) = 0;
    // Releases the tab at `indice` with its editor and template.
    virtual void RemoverAba(int indice) = 0;
    virtual int QuantidadeAbas() const = 0;
    // The tab page at `indice`; null outside the tabs.
    virtual QWidget* AbaNoIndice(int indice) const = 0;
    // The active tab's index; -1 without tabs.
    virtual int IndiceAbaAtiva() const = 0;
    virtual void AtivarAba(int indice) = 0;
    virtual QString LegendaAba(int indice) const = 0;
    // Shows the active template's slip size in the status bar.
    virtual void AtualizarPainelVolante() = 0;
};

}  // namespace print
