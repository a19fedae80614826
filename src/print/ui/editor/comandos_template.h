#pragma once

// TComandosTemplate: the main window's template commands. Each open template
// is a tab of the main window holding a template editor; these commands
// create, open, save, describe, preview, resize and close those tabs. The
// window hands over its tabs (JanelaTemplates) and runs the commands from
// its actions.

#include <QString>
#include <string>

#include "print/core/vrm_types.h"
#include "print/ui/editor/janela_templates.h"
#include "shared/ui/custom_message_dialog.h"

namespace print {

class TFormProjeto;

class TComandosTemplate {
public:
    explicit TComandosTemplate(JanelaTemplates& janela,
                               shared::MessagePresenter& presenter = shared::installedPresenter());

    // The commands.
    void CriarNovoTemplate(bool Modificado);
    // Builds a tab from a template file; false (after telling why) when the
    // file cannot be read as a template.
    bool ImportarNovoTemplate(const std::string& caminho);
    void Abrir();
    void Carregar();
    // True when the template was written.
    bool Salvar();
    bool SalvarComo();
    void EditarInformacoes();
    void Visualizar();
    void AlterarAltura();
    void AlterarLargura();
    // True when the active tab was closed.
    bool FecharAba();
    void FecharTodos();

    TFormProjeto* ObterProjetoAtivo() const;
    TFormProjeto* ObterProjetoDaAba(int indice) const;
    // Whether "Salvar" applies: the active tab's template has unsaved changes.
    bool SalvarHabilitado() const;

private:
    // A new tab with an editor for the header `valores`; it becomes active.
    TFormProjeto* CriarAba(const TValoresTemplate& valores, bool Modificado,
                           const std::string& arquivo);
    void FecharAbaNoIndice(int indice);
    // The index of the tab whose template is the file `caminho`, or -1;
    // `exceto` is left out.
    int AbaDoArquivo(const std::string& caminho, int exceto = -1) const;
    // Activates the tab holding `caminho` with the message, or imports the file.
    void AbrirArquivo(const std::string& caminho);
    bool GravarComo(TFormProjeto& projeto, const std::string& caminho);
    void AlterarTamanho(bool altura);
    // A message with an OK button.
    void Mensagem(shared::TMessageType tipo, const char* legenda, const char* titulo,
                  const QString& texto);

    JanelaTemplates& janela_;
    IMainForm& principal_;
    shared::MessagePresenter& presenter_;
};

// `nome` with the template extension: added when there is none, put in
// place of another one; ".tivrm" in any letter case stays as typed.
std::string ComExtensaoTemplate(const std::string& nome);

}  // namespace print
