/*
 * Runs the template commands on the main window's tabs. Each tab holds a TFormProjeto, whose
 * TemplateModel keeps the header values, the file path and its own catalogue connection. Steps
 * that build or rebuild a tab run through TDialogWait::ShowWaitMessage, and their results leave
 * through captured locals, so the wait panel is gone before any message or exception follows. The
 * stored path identifies a template across tabs: opening or saving onto a path another tab holds
 * only activates that tab. The modified mark clears only after a successful write.
 */
#include "print/ui/editor/comandos_template.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLocale>
#include <QTreeWidget>
#include <exception>

#include "print/core/print_texts.h"
#include "print/core/template_file.h"
#include "print/ui/dialog_wait.h"
#include "print/ui/editor/catalogue_connection.h"
#include "print/ui/editor/dialog_frame.h"
#include "print/ui/editor/editor_texts.h"
#include "print/ui/editor/form_carregar.h"
#include "print/ui/editor/form_lote.h"
#include "print/ui/editor/form_projeto.h"
#include "print/ui/editor/form_visualizacao.h"
#include "print/ui/editor/form_wizard_novo_projeto.h"
#include "print/ui/editor/modal_runner.h"
#include "print/ui/editor/preview_geometry.h"

namespace print {
namespace {

using shared::TButtonType;
using shared::TCustomMessageDialog;
using shared::TMessageType;

// Keeps only the last path component, so "/dados/a.tivrm" gives "a.tivrm"; tab titles show this
// instead of the full path.
std::string nomeSemPasta(const std::string& caminho) {
    return QFileInfo(QString::fromStdString(caminho)).fileName().toStdString();
}

// The Open and Save dialogs differ only in `modo`: both filter on the template mask and ask before
// overwriting.
shared::FileDialogRequest dialogoDeTemplate(shared::FileDialogMode modo, QWidget* parent) {
    shared::FileDialogRequest pedido;
    pedido.mode = modo;
    pedido.types = {{Texto(editor_texts::kFiltroTemplate), Texto(editor_texts::kMascaraTemplate)}};
    pedido.defaultSuffix = Texto(editor_texts::kExtensaoTemplate);
    pedido.confirmOverwrite = true;
    pedido.parent = parent;
    return pedido;
}

}  // namespace

// Worked cases: "a" has no suffix and becomes "a.tivrm"; "a.txt" has suffix "txt" and becomes
// "a.tivrm"; "a.TIVRM" matches ignoring case and is returned unchanged.
std::string ComExtensaoTemplate(const std::string& nome) {
    const QString texto = QString::fromStdString(nome);
    const QString extensao = QFileInfo(texto).suffix();
    const QString desejada = Texto(editor_texts::kExtensaoTemplate);
    if (extensao.compare(desejada, Qt::CaseInsensitive) == 0) return nome;
    // Cuts the suffix and its dot: for "a.txt", size 5 minus 3 minus 1 keeps 1 character.
    // QFileInfo takes only the part after the last dot, so "a.b.txt" becomes "a.b.tivrm".
    const QString base =
        extensao.isEmpty() ? texto : texto.left(texto.size() - extensao.size() - 1);
    return (base + '.' + desejada).toStdString();
}

TComandosTemplate::TComandosTemplate(JanelaTemplates& janela, shared::MessagePresenter& presenter)
    : janela_(janela), principal_(janela.FormPrincipal()), presenter_(presenter) {}

void TComandosTemplate::Mensagem(TMessageType tipo, const char* legenda, const char* titulo,
                                 const QString& texto) {
    TCustomMessageDialog(presenter_)
        .Show(tipo, TButtonType::btOK, Texto(legenda), Texto(titulo), texto);
}

TFormProjeto* TComandosTemplate::ObterProjetoDaAba(int indice) const {
    return ProjetoDaAba(janela_.AbaNoIndice(indice));
}

TFormProjeto* TComandosTemplate::ObterProjetoAtivo() const {
    return ObterProjetoDaAba(janela_.IndiceAbaAtiva());
}

// Gives false with no active tab as well as with an unchanged template.
bool TComandosTemplate::SalvarHabilitado() const {
    const TFormProjeto* projeto = ObterProjetoAtivo();
    return projeto != nullptr && projeto->Modificado();
}

// Compares the stored path as an exact string, so the same file written with other letter case or
// separators is not found. `exceto` lets Save As pass over the tab being saved.
int TComandosTemplate::AbaDoArquivo(const std::string& caminho, int exceto) const {
    for (int indice = 0; indice < janela_.QuantidadeAbas(); ++indice) {
        const TFormProjeto* projeto = ObterProjetoDaAba(indice);
        if (indice != exceto && projeto != nullptr && projeto->Modelo().Arquivo == caminho)
            return indice;
    }
    return -1;
}

TFormProjeto* TComandosTemplate::CriarAba(const TValoresTemplate& valores, bool Modificado,
                                          const std::string& arquivo) {
    // Each tab opens its own catalogue connection. With no parent the failure notice stands alone,
    // and the model receives nullptr. The locale's decimal point is handed to the model as text.
    auto modelo = std::make_unique<TemplateModel>(AbrirCatalogoDaJanela(nullptr, presenter_),
                                                  QString(QLocale().decimalPoint()).toStdString());
    modelo->FormPrincipal = &principal_;
    modelo->LoteriaID = valores.LoteriaId;
    modelo->ValoresTemplate = valores;
    modelo->Arquivo = arquivo;
    // AdicionarAba takes ownership of the model; the tab it returns is then titled, with an empty
    // file name for a template never saved.
    QWidget* aba = janela_.AdicionarAba(std::move(modelo));
    principal_.AtualizarTituloAba(aba, valores.Nome, valores.Versao, valores.LoteriaDescricao,
                                  Modificado, arquivo.empty() ? "" : nomeSemPasta(arquivo));
    TFormProjeto* projeto = ProjetoDaAba(aba);
    // The component list is filled before the slip panel is refreshed for the new tab.
    projeto->ListarComponentes();
    janela_.AtualizarPainelVolante();
    return projeto;
}

void TComandosTemplate::CriarNovoTemplate(bool Modificado) {
    TFormWizardNovoProjeto assistente(nullptr, presenter_);
    // A cancelled wizard creates nothing.
    if (runModal(assistente) != QDialog::Accepted) return;
    TFormProjeto* projeto = nullptr;
    // If CriarAba throws, the exception leaves once the panel closes and the dereference below is
    // never reached, so `projeto` is always set there.
    TDialogWait::ShowWaitMessage(
        Texto(editor_texts::kCriandoTemplate),
        [&] { projeto = CriarAba(assistente.ValoresTemplate, Modificado, ""); },
        principal_.ObterOpcoesEspera());
    projeto->SetModificado(Modificado);
}

bool TComandosTemplate::ImportarNovoTemplate(const std::string& caminho) {
    // The whole file is checked before a tab exists, so a file that is not a
    // template leaves nothing half-built behind.
    const platform::Result<TTemplateArquivo> lido = LerArquivoTemplate(caminho);
    if (!lido) {
        Mensagem(TMessageType::mtError, texts::kLegendaErro, editor_texts::kErroImportar,
                 QString::fromStdString(lido.error().message));
        return false;
    }
    const TTemplateArquivo& arquivo = lido.value();
    TValoresTemplate valores;
    valores.Nome = arquivo.Nome;
    valores.Versao = arquivo.Versao;
    valores.LoteriaId = arquivo.LoteriaId;
    valores.LoteriaDescricao = arquivo.LoteriaDescricao;
    // A file without slip data keeps the size and cota defaults of TValoresTemplate.
    if (arquivo.Volante) {
        valores.Altura = arquivo.Volante->Altura;
        valores.Largura = arquivo.Volante->Largura;
        valores.CotaInicial = arquivo.Volante->CotaInicial;
        valores.CotaFinal = arquivo.Volante->CotaFinal;
    }
    // The results leave the step through these locals, so the error message is shown only after
    // the wait panel has closed.
    bool carregado = false;
    std::string motivo;
    TDialogWait::ShowWaitMessage(
        Texto(editor_texts::kCarregando),
        [&] {
            // CriarAba leaves the new tab active, which is how the failure path below finds the
            // tab to remove.
            TFormProjeto* projeto = CriarAba(valores, false, caminho);
            carregado = projeto->CarregarTemplate(caminho);
            if (!carregado) {
                motivo = projeto->Modelo().UltimoErro();
                FecharAbaNoIndice(janela_.IndiceAbaAtiva());
                return;
            }
            projeto->SetModificado(false);
            projeto->Modelo().Arquivo = caminho;
            projeto->RzLvComponentes->clearSelection();
        },
        principal_.ObterOpcoesEspera());
    // One title covers both a file that cannot be read and one whose content fails to load.
    if (!carregado)
        Mensagem(TMessageType::mtError, texts::kLegendaErro, editor_texts::kErroImportar,
                 QString::fromStdString(motivo));
    return carregado;
}

void TComandosTemplate::AbrirArquivo(const std::string& caminho) {
    const int aberta = AbaDoArquivo(caminho);
    // A path already open is never loaded twice: the user is told, and that tab comes to the
    // front.
    if (aberta >= 0) {
        Mensagem(TMessageType::mtInformation, editor_texts::kArquivoJaAberto,
                 editor_texts::kTituloArquivo, Texto(editor_texts::kAbertoEmUmaAba));
        janela_.AtivarAba(aberta);
        return;
    }
    ImportarNovoTemplate(caminho);
}

void TComandosTemplate::Abrir() {
    const shared::FileDialogAnswer escolha = shared::chooseFile(
        presenter_, dialogoDeTemplate(shared::FileDialogMode::Open, janela_.Janela()));
    if (!escolha.accepted) return;
    AbrirArquivo(escolha.fileName.toStdString());
}

// The list is built under the wait panel, but its modal runs after the panel has closed.
void TComandosTemplate::Carregar() {
    try {
        std::unique_ptr<TFormCarregar> lista;
        TDialogWait::ShowWaitMessage(
            Texto(editor_texts::kCarregandoTemplates),
            [&] { lista = std::make_unique<TFormCarregar>(nullptr, presenter_); },
            principal_.ObterOpcoesEspera());
        // If construction threw, control is already in the handler, so `lista` is never null here.
        if (runModal(*lista) != QDialog::Accepted) return;
        AbrirArquivo(lista->ArquivoSelecionado());
    } catch (const std::exception& erro) {
        // Closing when no panel stands does nothing, so this call is a no-op whenever a guard has
        // already run.
        TDialogWait::CloseWaitMessage();
        Mensagem(TMessageType::mtError, texts::kLegendaErro, editor_texts::kErroCarregar,
                 QString::fromUtf8(erro.what()));
    }
}

bool TComandosTemplate::GravarComo(TFormProjeto& projeto, const std::string& caminho) {
    if (projeto.SalvarTemplate(caminho)) return true;
    // The template keeps its changes and its mark: nothing was written.
    Mensagem(TMessageType::mtError, texts::kLegendaErro, editor_texts::kErroSalvar,
             QString::fromStdString(projeto.Modelo().UltimoErro()));
    return false;
}

bool TComandosTemplate::Salvar() {
    TFormProjeto* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return false;
    // A template never saved goes to Save As and returns its result.
    if (projeto->Modelo().Arquivo.empty()) return SalvarComo();
    // Only after the write succeeds is the tab retitled, with no new file name, and the modified
    // flag cleared.
    if (!GravarComo(*projeto, projeto->Modelo().Arquivo)) return false;
    principal_.MarcarAbaModificada(true, "");
    projeto->SetModificado(false);
    return true;
}

bool TComandosTemplate::SalvarComo() {
    TFormProjeto* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return false;
    const shared::FileDialogAnswer escolha = shared::chooseFile(
        presenter_, dialogoDeTemplate(shared::FileDialogMode::Save, janela_.Janela()));
    if (!escolha.accepted) return false;
    // The extension is fixed before the duplicate check, so "a" and "a.tivrm" name the same file.
    const std::string caminho = ComExtensaoTemplate(escolha.fileName.toStdString());
    // The active tab is left out, so saving a template again under its own path goes ahead.
    const int outra = AbaDoArquivo(caminho, janela_.IndiceAbaAtiva());
    if (outra >= 0) {
        Mensagem(TMessageType::mtInformation, editor_texts::kArquivoJaAberto,
                 editor_texts::kTituloArquivo, Texto(editor_texts::kAbertoEmOutraAba));
        janela_.AtivarAba(outra);
        // Nothing is written and the caller sees false, so a close waiting on this save is called
        // off.
        return false;
    }
    if (!GravarComo(*projeto, caminho)) return false;
    // The new path is stored only once the write succeeded, so a failed write keeps the old one.
    projeto->Modelo().Arquivo = caminho;
    principal_.MarcarAbaModificada(true, nomeSemPasta(caminho));
    projeto->SetModificado(false);
    return true;
}

void TComandosTemplate::EditarInformacoes() {
    // The tab widget is kept so the step retitles this same tab.
    QWidget* aba = janela_.AbaNoIndice(janela_.IndiceAbaAtiva());
    TFormProjeto* projeto = ProjetoDaAba(aba);
    if (projeto == nullptr) return;
    TemplateModel& modelo = projeto->Modelo();
    TFormWizardNovoProjeto assistente(nullptr, presenter_);
    assistente.setWindowTitle(Texto(editor_texts::kEditarInformacoes));
    assistente.Preencher(modelo.ValoresTemplate);
    // A cancelled wizard leaves the header untouched.
    if (runModal(assistente) != QDialog::Accepted) return;
    int removidos = 0;
    TDialogWait::ShowWaitMessage(
        Texto(editor_texts::kAtualizandoTemplate),
        [&] {
            modelo.ValoresTemplate = assistente.ValoresTemplate;
            // LoteriaID follows the header before the components are listed again;
            // SincronizarComponentes then returns how many parameters it dropped.
            modelo.LoteriaID = modelo.ValoresTemplate.LoteriaId;
            projeto->ListarComponentes();
            removidos = projeto->SincronizarComponentes();
            janela_.AtualizarPainelVolante();
            const TValoresTemplate& valores = modelo.ValoresTemplate;
            principal_.AtualizarTituloAba(
                aba, valores.Nome, valores.Versao, valores.LoteriaDescricao, true,
                modelo.Arquivo.empty() ? "" : nomeSemPasta(modelo.Arquivo));
            // The template counts as changed whenever the wizard was accepted, even with the same
            // values.
            projeto->SetModificado(true);
        },
        principal_.ObterOpcoesEspera());
    // Reported after the panel closes and only when something was dropped; for example, 3 fills
    // "%1" to give "3 parâmetro(s) foram removidos ...".
    if (removidos > 0)
        Mensagem(TMessageType::mtInformation, texts::kLegendaInformacao,
                 editor_texts::kTituloParametrosRemovidos,
                 QString::fromStdString(texts::fillText(editor_texts::kParametrosRemovidos,
                                                        {std::to_string(removidos)})));
}

void TComandosTemplate::Visualizar() {
    TFormProjeto* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return;
    const TValoresTemplate& valores = projeto->Modelo().ValoresTemplate;
    TFormVisualizacao visualizacao(nullptr, presenter_);
    // The preview area is sized from the template's width and height in millimetres, converted to
    // screen units by MilimetrosNaTela.
    visualizacao.PbVisualizacao->resize(MilimetrosNaTela(static_cast<double>(valores.Largura)),
                                        MilimetrosNaTela(static_cast<double>(valores.Altura)));
    visualizacao.FormProjeto = projeto;
    runModal(visualizacao);
}

void TComandosTemplate::AlterarTamanho(bool altura) {
    TFormProjeto* projeto = ObterProjetoAtivo();
    if (projeto == nullptr) return;
    TValoresTemplate& valores = projeto->Modelo().ValoresTemplate;
    // A reference into the header, so the accepted value is written straight into the template.
    TMedida& medida = altura ? valores.Altura : valores.Largura;
    TFormLote dialogo;
    dialogo.setWindowTitle(Texto(editor_texts::kVolanteTamanho));
    dialogo.LblInfo->setText(Texto(altura ? editor_texts::kAltura : editor_texts::kLargura));
    dialogo.RzSpnEdtValor->setValue(static_cast<double>(medida));
    if (runModal(dialogo) != QDialog::Accepted) return;
    const TMedida valor = MedidaDoCampo(*dialogo.RzSpnEdtValor);
    // Zero or less is refused with a message, and the measure, panel and modified flag stay as
    // they were.
    if (valor <= 0) {
        Mensagem(
            TMessageType::mtInformation, altura ? editor_texts::kAltura : editor_texts::kLargura,
            editor_texts::kTituloTamanhoVolante,
            Texto(altura ? editor_texts::kAlturaMaiorQueZero : editor_texts::kLarguraMaiorQueZero));
        return;
    }
    medida = valor;
    janela_.AtualizarPainelVolante();
    projeto->SetModificado(true);
}

void TComandosTemplate::AlterarAltura() {
    AlterarTamanho(true);
}

void TComandosTemplate::AlterarLargura() {
    AlterarTamanho(false);
}

void TComandosTemplate::FecharAbaNoIndice(int indice) {
    // The tab before the closed one becomes active, or else the first: closing index 2 of 4
    // activates 1, and closing index 0 activates the new index 0.
    janela_.RemoverAba(indice);
    if (janela_.QuantidadeAbas() > 0) janela_.AtivarAba(indice > 0 ? indice - 1 : 0);
}

// Returns false with no active tab, on Cancel, or when the save chosen with Yes fails or is
// abandoned; No closes without saving.
bool TComandosTemplate::FecharAba() {
    const int indice = janela_.IndiceAbaAtiva();
    if (indice < 0) return false;
    QWidget* aba = janela_.AbaNoIndice(indice);
    TFormProjeto* projeto = ObterProjetoDaAba(indice);
    if (projeto != nullptr && projeto->Modificado()) {
        const int resposta = TCustomMessageDialog(presenter_)
                                 .Show(TMessageType::mtWarning, TButtonType::btYesNoCancel,
                                       Texto(editor_texts::kConfirmacao),
                                       Texto(editor_texts::kTituloTemplateModificado),
                                       QString::fromStdString(texts::fillText(
                                           editor_texts::kTemplateModificado,
                                           {janela_.LegendaAba(indice).toStdString()})))
                                 .ModalResult;
        // Only Cancel stops here; No falls through to the close.
        if (resposta == shared::mrCancel) return false;
        // Yes closes the tab only once its changes are in a file.
        if (resposta == shared::mrYes && !Salvar()) return false;
    }
    // The tab the question named, wherever the save left the focus.
    int posicao = 0;
    while (janela_.AbaNoIndice(posicao) != aba) ++posicao;
    FecharAbaNoIndice(posicao);
    return true;
}

// One question covers all tabs and is asked only when at least one is modified; any answer other
// than Yes keeps every tab.
void TComandosTemplate::FecharTodos() {
    bool modificado = false;
    for (int indice = 0; indice < janela_.QuantidadeAbas(); ++indice)
        if (const TFormProjeto* projeto = ObterProjetoDaAba(indice))
            modificado = modificado || projeto->Modificado();
    if (modificado &&
        TCustomMessageDialog(presenter_)
                .Show(TMessageType::mtWarning, TButtonType::btYesNo,
                      Texto(editor_texts::kConfirmacao), Texto(editor_texts::kTituloFecharTodos),
                      Texto(editor_texts::kFecharTodosModificados))
                .ModalResult != shared::mrYes)
        return;
    // Removes from the last index down, so each removal leaves the indices still to be visited in
    // place.
    for (int indice = janela_.QuantidadeAbas() - 1; indice >= 0; --indice)
        janela_.RemoverAba(indice);
}

}  // namespace print
