/*
 * Builds the read-only side of the test window's template tabs. AbrirTemplateSomenteLeitura reads
 * a template file's header and builds a TemplateModel with its own catalogue connection and the
 * locale's decimal separator. It then loads the file into that model and hands it to the window as
 * a new tab. CriarVistaSomenteLeitura is the view maker for those tabs: it lays out the model's
 * header fields above a non-editable table of its placed marks. A failure in either the header
 * read or the model's load is shown through the window's presenter as one error message, and the
 * opener then returns null without adding a tab.
 */
#include "read_only_template.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include "print/app/window_captions.h"
#include "print/core/measure_text.h"
#include "print/core/print_texts.h"
#include "print/core/template_file.h"
#include "shared/ui/message_presenter.h"

namespace print_test {

using namespace print;

namespace {

QString texto(const std::string& valor) {
    return QString::fromStdString(valor);
}

// Builds one row per placed mark. The table is sized before it is filled, so a model with no marks
// gives a table with headers and no rows.
QTableWidget* tabelaDeMarcas(const TemplateModel& modelo, QWidget* pai) {
    // The header labels must stay in the same order as the `celulas` array below, because column k
    // shows the k-th pointer of that array.
    const QStringList colunas{"ID", "Componente", "Topo", "Esquerda", "Altura", "Largura"};
    auto* tabela = new QTableWidget(static_cast<int>(modelo.Parametros().size()),
                                    static_cast<int>(colunas.size()), pai);
    tabela->setObjectName("RzLvParametros");
    tabela->setHorizontalHeaderLabels(colunas);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->verticalHeader()->hide();
    // Column 1 (Componente) takes whatever width the other five columns leave.
    tabela->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    int linha = 0;
    for (const TLinhaParametro& marca : modelo.Parametros()) {
        // Pointers into the mark let the loop below fill the six columns without copying the
        // strings first.
        const std::string* celulas[] = {&marca.Id,       &marca.Rotulo, &marca.Topo,
                                        &marca.Esquerda, &marca.Altura, &marca.Largura};
        for (int coluna = 0; coluna < static_cast<int>(std::size(celulas)); ++coluna)
            tabela->setItem(linha, coluna, new QTableWidgetItem(texto(*celulas[coluna])));
        ++linha;
    }
    return tabela;
}

// The title of every import error; the window tests match it exactly.
constexpr const char* kErroImportarTemplate = "Erro ao importar template";

// A connection of the template's own on the window's catalogue; none when
// the window has none.
std::unique_ptr<TSQLiteHelper> conexaoDoTemplate(const TVRMPrintApp& janela) {
    // With no catalogue on the window, the model is built without one and the opener skips listing
    // components.
    if (janela.FSQLite() == nullptr) return nullptr;
    // Opens a second connection on the same database path, so the model owns a connection of its
    // own. A failed open silently gives null, the same result as having no catalogue.
    platform::Result<std::unique_ptr<TSQLiteHelper>> conexao =
        TSQLiteHelper::Create(janela.FSQLite()->Caminho());
    return conexao ? std::move(conexao.value()) : nullptr;
}

// Shows one error message with an OK button, the shared error caption and the fixed title above,
// and the given reason as its text.
void mostrarErro(TVRMPrintApp& janela, const std::string& motivo) {
    shared::TCustomMessageDialog(janela.Presenter())
        .Show(shared::TMessageType::mtError, shared::TButtonType::btOK, texts::kLegendaErro,
              kErroImportarTemplate, QString::fromStdString(motivo));
}

}  // namespace

AbaTemplate* AbrirTemplateSomenteLeitura(TVRMPrintApp& janela, const std::string& caminho) {
    // The header is read first, so a missing or unreadable file fails before any model or
    // connection is made.
    const platform::Result<TTemplateArquivo> arquivo = LerArquivoTemplate(caminho);
    if (!arquivo) {
        mostrarErro(janela, arquivo.error().message);
        return nullptr;
    }
    auto modelo = std::make_unique<TemplateModel>(conexaoDoTemplate(janela),
                                                  QLocale().decimalPoint().toStdString());
    const TTemplateArquivo& cabecalho = arquivo.value();
    // The lottery id is set on both the model and its values before loading, so the load sees the
    // lottery.
    modelo->LoteriaID = cabecalho.LoteriaId;
    if (cabecalho.Volante) {
        modelo->ValoresTemplate.CotaInicial = cabecalho.Volante->CotaInicial;
        modelo->ValoresTemplate.CotaFinal = cabecalho.Volante->CotaFinal;
    }
    modelo->ValoresTemplate.LoteriaId = cabecalho.LoteriaId;
    // Listing components needs a connection. Without one it is skipped, and the template still
    // loads with no components listed.
    if (modelo->FSQLite() != nullptr) modelo->ListarComponentes();
    // On a load failure the model's last error is shown. The model is then destroyed with this
    // scope and no tab is added.
    if (!modelo->CarregarTemplate(caminho)) {
        mostrarErro(janela, modelo->UltimoErro());
        return nullptr;
    }
    // The path is recorded and the modified flag cleared after the load, so the tab caption ends
    // in the file name without the modified mark, e.g. " | megasena.tivrm".
    modelo->Arquivo = caminho;
    modelo->SetModificado(false);
    // Ownership of the model passes to the window's new tab.
    return janela.AdicionarAba(std::move(modelo));
}

// Every widget is parented to `vista`, so whoever owns the returned widget owns the whole view.
QWidget* CriarVistaSomenteLeitura(TemplateModel& modelo, QWidget* pai) {
    auto* vista = new QWidget(pai);
    vista->setObjectName("VistaTemplate");
    // This layout has no parent until it is added to the vertical layout further down.
    auto* cabecalho = new QFormLayout;
    const TValoresTemplate& valores = modelo.ValoresTemplate;
    const std::string& separador = modelo.SeparadorDecimal();
    const TRodapeJogo& rodape = modelo.Rodape();
    cabecalho->addRow("Nome:", new QLabel(texto(valores.Nome), vista));
    cabecalho->addRow("Versão:", new QLabel(texto(valores.Versao), vista));
    cabecalho->addRow("Loteria:", new QLabel(texto(valores.LoteriaDescricao), vista));
    cabecalho->addRow(
        "Tamanho:",
        new QLabel(texto(TextoVolante(valores.Altura, valores.Largura, separador)), vista));
    // The footer's four measures appear in top, left, width, height order, each formatted with the
    // model's separator.
    cabecalho->addRow("Rodapé (mm):",
                      new QLabel(QString("Topo %1, Esquerda %2, Largura %3, Altura %4")
                                     .arg(texto(FormatarMedidaGeral(rodape.Topo, separador)),
                                          texto(FormatarMedidaGeral(rodape.Esquerda, separador)),
                                          texto(FormatarMedidaGeral(rodape.Largura, separador)),
                                          texto(FormatarMedidaGeral(rodape.Altura, separador))),
                                 vista));
    auto* layout = new QVBoxLayout(vista);
    layout->addLayout(cabecalho);
    layout->addWidget(new QLabel(texto(modelo.RotuloTotalParametros()), vista));
    // A stretch factor of 1 gives the marks table all the height the header and total label leave.
    layout->addWidget(tabelaDeMarcas(modelo, vista), 1);
    return vista;
}

}  // namespace print_test
