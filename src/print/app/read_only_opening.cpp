/*
 * Opens a template file into a new read-only tab of the main window and wires the window's "Abrir"
 * action to do it. The file's header is read first for the lottery id and slip quotas. A model is
 * then built on its own catalogue connection, the lottery's components are listed, and the full
 * template is loaded. Any failure shows an error dialog and adds no tab.
 */
#include "print/app/read_only_opening.h"

#include <QAction>
#include <QLocale>

#include "print/app/vrm_print_app.h"
#include "print/core/print_texts.h"
#include "print/core/template_file.h"
#include "shared/ui/message_presenter.h"

namespace print {
namespace {

constexpr const char* kFiltroTemplate = "Template Impressão VRM (*.tivrm)";
constexpr const char* kMascaraTemplate = "*.tivrm";
constexpr const char* kErroImportarTemplate = "Erro ao importar template";

// A connection of the template's own on the window's catalogue; none when
// the window has none.
std::unique_ptr<TSQLiteHelper> conexaoDoTemplate(const TVRMPrintApp& janela) {
    // Without the window's catalogue the model gets no connection, and its components are not
    // listed.
    if (janela.FSQLite() == nullptr) return nullptr;
    // A fresh connection on the catalogue's path, owned by the tab's model; if it cannot be opened
    // the model gets none.
    platform::Result<std::unique_ptr<TSQLiteHelper>> conexao =
        TSQLiteHelper::Create(janela.FSQLite()->Caminho());
    return conexao ? std::move(conexao.value()) : nullptr;
}

void mostrarErro(TVRMPrintApp& janela, const std::string& motivo) {
    shared::TCustomMessageDialog(janela.Presenter())
        .Show(shared::TMessageType::mtError, shared::TButtonType::btOK, texts::kLegendaErro,
              kErroImportarTemplate, QString::fromStdString(motivo));
}

}  // namespace

AbaTemplate* AbrirTemplateSomenteLeitura(TVRMPrintApp& janela, const std::string& caminho) {
    const platform::Result<TTemplateArquivo> arquivo = LerArquivoTemplate(caminho);
    if (!arquivo) {
        mostrarErro(janela, arquivo.error().message);
        return nullptr;
    }
    // Numbers in the template are read with the current locale's decimal separator.
    auto modelo = std::make_unique<TemplateModel>(conexaoDoTemplate(janela),
                                                  QLocale().decimalPoint().toStdString());
    const TTemplateArquivo& cabecalho = arquivo.value();
    modelo->LoteriaID = cabecalho.LoteriaId;
    if (cabecalho.Volante) {
        modelo->ValoresTemplate.CotaInicial = cabecalho.Volante->CotaInicial;
        modelo->ValoresTemplate.CotaFinal = cabecalho.Volante->CotaFinal;
    }
    modelo->ValoresTemplate.LoteriaId = cabecalho.LoteriaId;
    // Components are listed before CarregarTemplate, and only when a connection exists.
    if (modelo->FSQLite() != nullptr) modelo->ListarComponentes();
    if (!modelo->CarregarTemplate(caminho)) {
        mostrarErro(janela, modelo->UltimoErro());
        return nullptr;
    }
    modelo->Arquivo = caminho;
    // Cleared after loading so that the new tab does not count as unsaved when the window asks
    // before closing.
    modelo->SetModificado(false);
    return janela.AdicionarAba(std::move(modelo));
}

void LigarAberturaSomenteLeitura(TVRMPrintApp& janela) {
    // The window is the connection's context, so the slot and its reference to the window go away
    // together.
    QObject::connect(janela.ActTemplateAbrir, &QAction::triggered, &janela, [&janela] {
        shared::FileDialogRequest pedido;
        pedido.mode = shared::FileDialogMode::Open;
        pedido.types = {{kFiltroTemplate, kMascaraTemplate}};
        pedido.parent = &janela;
        const shared::FileDialogAnswer resposta = shared::chooseFile(janela.Presenter(), pedido);
        if (resposta.accepted) AbrirTemplateSomenteLeitura(janela, resposta.fileName.toStdString());
    });
}

}  // namespace print
