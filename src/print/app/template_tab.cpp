#include "print/app/template_tab.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "print/app/window_captions.h"
#include "print/core/measure_text.h"

namespace print {
namespace {

QString texto(const std::string& valor) {
    return QString::fromStdString(valor);
}

QTableWidget* tabelaDeMarcas(const TemplateModel& modelo, QWidget* pai) {
    const QStringList colunas{"ID", "Componente", "Topo", "Esquerda", "Altura", "Largura"};
    auto* tabela = new QTableWidget(static_cast<int>(modelo.Parametros().size()),
                                    static_cast<int>(colunas.size()), pai);
    tabela->setObjectName("RzLvParametros");
    tabela->setHorizontalHeaderLabels(colunas);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->verticalHeader()->hide();
    tabela->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    int linha = 0;
    for (const TLinhaParametro& marca : modelo.Parametros()) {
        const std::string* celulas[] = {&marca.Id,       &marca.Rotulo, &marca.Topo,
                                        &marca.Esquerda, &marca.Altura, &marca.Largura};
        for (int coluna = 0; coluna < static_cast<int>(std::size(celulas)); ++coluna)
            tabela->setItem(linha, coluna, new QTableWidgetItem(texto(*celulas[coluna])));
        ++linha;
    }
    return tabela;
}

}  // namespace

QWidget* CriarVistaSomenteLeitura(TemplateModel& modelo, QWidget* pai) {
    auto* vista = new QWidget(pai);
    vista->setObjectName("VistaTemplate");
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
    layout->addWidget(tabelaDeMarcas(modelo, vista), 1);
    return vista;
}

AbaTemplate::AbaTemplate(std::unique_ptr<TemplateModel> modelo,
                         const CriarVistaTemplate& criarVista, QWidget* pai)
    : QWidget(pai), FModelo(std::move(modelo)) {
    auto* painel = new QWidget(this);
    painel->setObjectName("PainelTemplate");
    painel->setAutoFillBackground(true);
    painel->setStyleSheet("#PainelTemplate { background: white; }");
    FVista = criarVista(*FModelo, painel);
    auto* layoutPainel = new QVBoxLayout(painel);
    layoutPainel->setContentsMargins(1, 1, 1, 1);
    layoutPainel->addWidget(FVista);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
}

// The view may refer to the model until it goes: it goes first.
AbaTemplate::~AbaTemplate() {
    delete FVista;
}

}  // namespace print
