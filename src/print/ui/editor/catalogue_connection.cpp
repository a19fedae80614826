/*
 * Opens the catalogue for an editor window. A failed open becomes an error notice shown over
 * `parent`, and the caller gets a null connection.
 */
#include "print/ui/editor/catalogue_connection.h"

#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/template_notices.h"

namespace print {

std::unique_ptr<TSQLiteHelper> AbrirCatalogoDaJanela(QWidget* parent,
                                                     shared::MessagePresenter& presenter) {
    platform::Result<std::unique_ptr<TSQLiteHelper>> conexao = AbrirCatalogo();
    // The error path starts only past this return, so nullptr always comes after a notice has been
    // shown.
    if (conexao) return std::move(conexao.value());
    MostrarAvisoTemplate({TTipoAviso::Erro, texts::kLegendaErro, editor_texts::kTituloCatalogo,
                          conexao.error().message},
                         parent, presenter);
    return nullptr;
}

}  // namespace print
