/*
 * Builds and runs the print dialog: a toolbar of buttons, slip-wide choice lists and margin
 * fields, a numbered read-only view of the bet lines, and a status bar with the game's title and
 * totals. On first show, FormShow loads the template's parameters, fills the lists, applies the
 * default profile's margins and queues the task file's loading. Loading a file validates it and
 * sets whether printing is allowed; AtualizarTotais recomputes the totals and the Print button's
 * state on every text change. Printing asks for the options, hands template, lines and options to
 * print::ImprimirCartoes with a printer-choosing callback, and records the outcome in FResultado.
 */
#include "print/ui/form_imprimir.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "print/bets/placed_marks.h"
#include "print/core/print_texts.h"
#include "print/core/profile_manager.h"
#include "print/core/vrm_functions.h"
#include "print/printing/page_target.h"
#include "print/ui/bet_file_loading.h"
#include "print/ui/form_cartao_impressao.h"
#include "print/ui/form_erro_validacao.h"
#include "print/ui/form_imprimir_texts.h"
#include "print/ui/form_profiles.h"
#include "print/ui/menu_images.h"
#include "print/ui/numbered_text_view.h"
#include "print/ui/template_notices.h"
#include "print/ui/window_look.h"
#include "shared/ui/qt_text.h"

namespace print {
namespace {

using shared::text;

constexpr int kImprimirWidth = 897;
constexpr int kImprimirHeight = 527;
// Fixed widths of the status bar's game pane and total pane; the third pane takes the remaining
// width.
constexpr int kPainelJogo = 385;
constexpr int kPainelTotal = 256;
constexpr int kFonteJogos = 13;
// Tight, as the toolbar's controls must fit the window's width side by side.
constexpr int kEspacoBarra = 1;

// The icon theme's picture, or the style's own where the theme has none: a
// button always shows a picture, and the toolbar fits the window's width.
QIcon themedIcon(const char* themeIcon, QStyle::StandardPixmap styleIcon, const QWidget& window) {
    return QIcon::fromTheme(QString::fromLatin1(themeIcon),
                            window.style()->standardIcon(styleIcon));
}

// The hint serves as both tooltip and text; the icon-only style does not draw the text.
QToolButton* toolButton(const char* name, const char* hint, const QIcon& icon, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(text(hint));
    button->setText(text(hint));
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

QComboBox* choiceList(const char* name, const char* hint, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(text(hint));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The row may not squeeze a list below its longest entry: "Nenhuma
    // Teimosinha" cut to "Nenhuma" would hide which choice is made.
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return list;
}

void fill(QComboBox& list, const std::vector<std::string>& entries) {
    list.clear();
    for (const std::string& entry : entries) list.addItem(text(entry));
    // Selects the first entry; when there are no entries, the index stays -1 and currentText is
    // empty.
    list.setCurrentIndex(0);
}

QLabel* statusPane(const char* name, QWidget* parent) {
    auto* pane = new QLabel(parent);
    pane->setObjectName(QString::fromLatin1(name));
    return pane;
}

// True when any parameter belongs to block `bloco`; false for an empty list.
bool temBloco(const std::vector<TParametroItem>& parametros, int bloco) {
    return std::any_of(parametros.begin(), parametros.end(),
                       [bloco](const TParametroItem& item) { return item.IdBloco == bloco; });
}

}  // namespace

ResultadoImpressao ExecutarFormImprimir(const TemplateModel& FormProjeto,
                                        std::unique_ptr<TSQLiteHelper> FSQLite,
                                        const QString& ArquivoTarefa, IMainForm* FormPrincipal,
                                        QWidget* parent) {
    // The form owns the catalogue connection from here on. FormPrincipal and ArquivoTarefa are set
    // before exec so that FormShow sees them.
    TFormImprimir form(FormProjeto, std::move(FSQLite), parent);
    form.FormPrincipal = FormPrincipal;
    form.ArquivoTarefa = ArquivoTarefa;
    form.exec();
    // Copied out before the form, and with it FResultado, is destroyed on return.
    return form.Resultado();
}

TFormImprimir::TFormImprimir(const TemplateModel& FormProjeto,
                             std::unique_ptr<TSQLiteHelper> FSQLite, QWidget* parent,
                             shared::MessagePresenter& presenter)
    : QDialog(parent),
      FFormProjeto(FormProjeto),
      FSQLite(std::move(FSQLite)),
      presenter_(presenter) {
    setUpPrintWindow(*this, "FormImprimir", texts::kTituloImprimirJogos);
    resize(kImprimirWidth, kImprimirHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(CriarBarraFerramentas());
    // Stretch 1 gives all extra height to the bet view.
    layout->addWidget(CriarVisorJogos(), 1);
    layout->addWidget(CriarBarraStatus());
}

QHBoxLayout* TFormImprimir::CriarBarraFerramentas() {
    RzBtnAbrir = toolButton("RzBtnAbrir", texts::kDicaAbrirJogos,
                            themedIcon("document-open", QStyle::SP_DialogOpenButton, *this), this);
    RzBtnImprimir = toolButton("RzBtnImprimir", texts::kDicaImprimirJogos,
                               ImagemMenu(TImagemMenu::Imprimir), this);
    // Stays disabled until AtualizarTotais finds validated lines worth printing.
    RzBtnImprimir->setEnabled(false);
    RzBtnSair =
        toolButton("RzBtnSair", texts::kDicaSair,
                   themedIcon("application-exit", QStyle::SP_DialogCancelButton, *this), this);
    RzCbxSupresinha = choiceList("RzCbxSupresinha", texts::kDicaSupresinha, this);
    RzCbxSupresinha->setEnabled(false);
    RzCbxTeimosinha = choiceList("RzCbxTeimosinha", texts::kDicaTeimosinha, this);
    RzCbxCotaBolao = choiceList("RzCbxCotaBolao", texts::kDicaCotaBolao, this);
    RzSpnEdtMargemEsquerda = marginField("RzSpnEdtMargemEsquerda", this);
    RzSpnEdtMargemTopo = marginField("RzSpnEdtMargemTopo", this);
    RzBtnPerfil = toolButton(
        "RzBtnPerfil", texts::kDicaProfiles,
        themedIcon("preferences-desktop", QStyle::SP_FileDialogDetailedView, *this), this);
    connect(RzBtnAbrir, &QToolButton::clicked, this, &TFormImprimir::RzBtnAbrirClick);
    connect(RzBtnImprimir, &QToolButton::clicked, this, &TFormImprimir::RzBtnImprimirClick);
    // Closing leaves FResultado as it was last recorded.
    connect(RzBtnSair, &QToolButton::clicked, this, &QDialog::close);
    connect(RzBtnPerfil, &QToolButton::clicked, this, &TFormImprimir::RzBtnPerfilClick);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(kEspacoBarra);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{RzBtnAbrir, RzBtnImprimir, RzBtnSair, RzCbxSupresinha,
                                         RzCbxTeimosinha, RzCbxCotaBolao}) {
        toolbar->addWidget(widget);
    }
    toolbar->addWidget(new QLabel(text(texts::kRotuloMargemEsq), this));
    toolbar->addWidget(RzSpnEdtMargemEsquerda);
    toolbar->addWidget(new QLabel(text(texts::kRotuloMargemTopoMm), this));
    toolbar->addWidget(RzSpnEdtMargemTopo);
    toolbar->addWidget(RzBtnPerfil);
    // The trailing stretch keeps the controls packed to the left.
    toolbar->addStretch();
    return toolbar;
}

QPlainTextEdit* TFormImprimir::CriarVisorJogos() {
    SynEdtJogos = new NumberedTextView(this);
    SynEdtJogos->setObjectName(QStringLiteral("SynEdtJogos"));
    SynEdtJogos->setReadOnly(true);
    SynEdtJogos->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont consolas(QStringLiteral("DejaVu Sans Mono"));
    consolas.setPixelSize(kFonteJogos);
    SynEdtJogos->setFont(consolas);
    // Every change of the view's text, from a load or otherwise, recomputes the totals and the
    // Print button's state.
    connect(SynEdtJogos, &QPlainTextEdit::textChanged, this, &TFormImprimir::AtualizarTotais);
    return SynEdtJogos;
}

QStatusBar* TFormImprimir::CriarBarraStatus() {
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    RzStPnJogo = statusPane("RzStPnJogo", status);
    RzStPnJogo->setFixedWidth(kPainelJogo);
    RzStPnTotal = statusPane("RzStPnTotal", status);
    RzStPnTotal->setFixedWidth(kPainelTotal);
    RzStPnTotal->setAlignment(Qt::AlignCenter);
    RzStPnJogosLinhaCartao = statusPane("RzStPnJogosLinhaCartao", status);
    status->addWidget(RzStPnJogo);
    status->addWidget(RzStPnTotal);
    status->addWidget(RzStPnJogosLinhaCartao, 1);
    return status;
}

TFormImprimir::~TFormImprimir() = default;

void TFormImprimir::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent fires on every show; this flag makes FormShow run only once per dialog.
    if (FMostrado) return;
    FMostrado = true;
    FormShow();
}

void TFormImprimir::FormShow() {
    FParametros = CarregarParametros(FFormProjeto);
    AtualizarTotais();
    AtualizarTituloJogo();
    fill(*RzCbxSupresinha, PreencherSurpresinha(FParametros));
    fill(*RzCbxTeimosinha, PreencherTeimosinha(FParametros));
    fill(*RzCbxCotaBolao, PreencherCotaBolao(FParametros, FFormProjeto.ValoresTemplate));
    // An unknown lottery id keeps the default lMegaSena.
    if (IdLoteriaValido(FFormProjeto.LoteriaID)) FLoteria = LoteriaDoId(FFormProjeto.LoteriaID);
    // The team list is loaded only for Timemania.
    if (FLoteria == TLoteria::lTimeMania) FTimes = CarregarTimes(FSQLite.get());
    TemNumeroJogos = temBloco(FParametros, kBlocoNumeroJogos);
    AplicarPerfilPadrao();
    // A task's file is loaded once the window is on screen.
    QMetaObject::invokeMethod(this, &TFormImprimir::AbrirArquivoTarefa, Qt::QueuedConnection);
}

void TFormImprimir::AbrirArquivoTarefa() {
    // Runs at most once, and only for a task. ArquivoAbertoTarefa is set even when the load fails,
    // so the task file is not tried again.
    if (ArquivoTarefa.isEmpty() || ArquivoAbertoTarefa) return;
    CarregarArquivo(ArquivoTarefa);
    ArquivoAbertoTarefa = true;
}

void TFormImprimir::RzBtnAbrirClick() {
    // The widget that had focus before the file dialog, so focus can go back to it if the user
    // cancels.
    QWidget* focado = QApplication::focusWidget();
    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Open;
    request.types = {{text(texts::kTiposTexto), QStringLiteral("*.txt")}};
    request.defaultSuffix = QStringLiteral("txt");
    request.parent = this;
    const shared::FileDialogAnswer answer = shared::chooseFile(presenter_, request);
    if (!answer.accepted) {
        if (focado != nullptr) focado->setFocus();
        return;
    }
    CarregarArquivo(answer.fileName);
}

void TFormImprimir::CarregarArquivo(const QString& arquivo) {
    // The lines before the load, used to tell whether a load that gave no validation still changed
    // the view.
    const std::vector<std::string> anteriores = linhasDoVisor(*SynEdtJogos);
    const std::optional<TValidacaoJogos> validacao = CarregarJogos(
        arquivo, *SynEdtJogos, FSQLite.get(), FFormProjeto.LoteriaID, FormPrincipal, presenter_);
    // If the file was validated, validity and file are recorded whether it passed or not. If it
    // was not validated but the lines changed, the new lines become unprintable. If nothing
    // changed, the previous lines, validity and file stay as they were.
    if (validacao) {
        FJogosValidos = validacao->Valido;
        FArquivoJogos = arquivo;
    } else if (linhasDoVisor(*SynEdtJogos) != anteriores) {
        // New lines that could not be validated stay in view, unprintable.
        FJogosValidos = false;
        FArquivoJogos = arquivo;
    }
    // Called again because FJogosValidos changes after the text does, so the textChanged calls
    // during the load saw the old validity.
    AtualizarTotais();
    // The report is shown only for a file that was validated and failed, after the totals are up
    // to date.
    if (validacao && !validacao->Valido) showValidationReport(validacao->Relatorio, this);
    SynEdtJogos->setFocus();
}

void TFormImprimir::AtualizarTituloJogo() {
    RzStPnJogo->setText(text(TituloJogo(FFormProjeto.ValoresTemplate)));
}

void TFormImprimir::AtualizarTotais() {
    const TotaisJogos totais = print::AtualizarTotais(linhasDoVisor(*SynEdtJogos));
    RzStPnTotal->setText(text(totais.total));
    // When the totals give no per-slip count, the pane keeps its old text.
    if (totais.jogosPorCartao) RzStPnJogosLinhaCartao->setText(text(*totais.jogosPorCartao));
    // Only lines that passed validation against the catalogue are printed.
    RzBtnImprimir->setEnabled(FSQLite != nullptr && FJogosValidos &&
                              totais.dezenasPrimeiraLinha > 0);
}

void TFormImprimir::AplicarPerfilPadrao() {
    MargensImpressao margens;
    if (const platform::Result<std::string> caminho = ObterCaminhoProfiles(); caminho) {
        const PerfilInicial perfil = print::AplicarPerfilPadrao(caminho.value(), FLoteria);
        // When the profiles path cannot be found, the margins stay at MargensImpressao's defaults.
        margens = perfil.margens;
        if (!perfil.arquivoGuardado.empty())
            AvisarProfilesGuardados(perfil.arquivoGuardado, this, presenter_);
    }
    RzSpnEdtMargemTopo->setValue(margens.topo);
    RzSpnEdtMargemEsquerda->setValue(margens.esquerda);
}

void TFormImprimir::RzBtnPerfilClick() {
    TFormProfiles form(this, presenter_);
    form.SetLoteria(FLoteria);
    // If accepted, the chosen profile's measures are used. Otherwise the default profile's margins
    // are read and applied again, replacing any edits in the margin fields.
    if (form.exec() == QDialog::Accepted) {
        RzSpnEdtMargemEsquerda->setValue(form.Medidas().Esquerda);
        RzSpnEdtMargemTopo->setValue(form.Medidas().Topo);
    } else {
        AplicarPerfilPadrao();
    }
}

void TFormImprimir::RzBtnImprimirClick() {
    TFormCartaoImpressao form(this, presenter_);
    // The range runs from 1 to the number of lines in the view. SetCartaoFim goes first because it
    // sets the maximum that SetCartaoInicial is held to.
    form.SetCartaoFim(static_cast<int>(linhasDoVisor(*SynEdtJogos).size()));
    form.SetCartaoInicial(1);
    if (form.exec() != QDialog::Accepted) {
        // A cancelled options window is recorded as Cancelado; RegistrarResultado keeps it from
        // replacing an earlier Impresso.
        RegistrarResultado({DesfechoImpressao::Cancelado, 0, {}});
        return;
    }
    OpcoesImpressao opcoes;
    opcoes.cartaoInicial = form.CartaoInicial();
    opcoes.cartaoFim = form.CartaoFim();
    opcoes.tipoPapel = form.TipoPapel();
    opcoes.impressaoEconomica = form.ImpressoEconomica();
    opcoes.corBorda = form.CorBorda();
    opcoes.imprimirPDF = form.ImprimirPDF();
    opcoes.arquivoPDF = form.ArquivoPDF().toStdString();
    const ResultadoImpressao resultado = ImprimirCartoes(opcoes);
    // MostrarFalha shows nothing for Impresso or Cancelado.
    MostrarFalha(resultado);
    RegistrarResultado(resultado);
}

ResultadoImpressao TFormImprimir::ImprimirCartoes(const OpcoesImpressao& escolhidas) {
    OpcoesImpressao opcoes = escolhidas;
    // The margins and the three list choices are read at print time, so edits made up to this
    // click count.
    opcoes.margemTopo = RzSpnEdtMargemTopo->value();
    opcoes.margemEsquerda = RzSpnEdtMargemEsquerda->value();
    opcoes.extras = {RzCbxSupresinha->currentText().toStdString(),
                     RzCbxTeimosinha->currentText().toStdString(),
                     RzCbxCotaBolao->currentText().toStdString()};

    TemplateImpressao modelo;
    modelo.loteria = FLoteria;
    modelo.parametros = FParametros;
    modelo.times = FTimes;
    modelo.valores = FFormProjeto.ValoresTemplate;
    modelo.rodape = FFormProjeto.Rodape();

    // The printer and its target live until the run has drawn its pages.
    QPrinter impressora(QPrinter::HighResolution);
    // The target is built only once the user accepts a printer, and it refers to `impressora`.
    // Both are locals that outlive the print::ImprimirCartoes call below.
    std::optional<PagedDeviceTarget> alvo;
    const ConfirmarImpressora confirmar = [&]() -> PageTarget* {
        QPrintDialog escolha(&impressora, this);
        // A null target tells the print run that the printer choice was cancelled.
        if (escolha.exec() != QDialog::Accepted) return nullptr;
        return &alvo.emplace(impressora);
    };
    return print::ImprimirCartoes(modelo, linhasDoVisor(*SynEdtJogos), opcoes, confirmar);
}

void TFormImprimir::MostrarFalha(const ResultadoImpressao& resultado) {
    // Starts as an error with the error caption; each case below changes only what differs from
    // that.
    TAvisoTemplate aviso{TTipoAviso::Erro, texts::kLegendaErro, texts::kTituloImprimirJogos,
                         resultado.erro};
    switch (resultado.desfecho) {
        case DesfechoImpressao::Impresso:
        case DesfechoImpressao::Cancelado:
            return;
        // A run that produced no page is shown as a warning, not an error.
        case DesfechoImpressao::SemPaginas:
            aviso.Tipo = TTipoAviso::Aviso;
            aviso.Legenda = texts::kLegendaAviso;
            break;
        case DesfechoImpressao::Falhou:
            break;
        case DesfechoImpressao::FalhouPDF:
            aviso.Legenda = texts::kErroNaImpressao;
            aviso.Titulo = texts::kImpressaoVirtualPDF;
            break;
    }
    MostrarAvisoTemplate(aviso, this, presenter_);
}

void TFormImprimir::RegistrarResultado(const ResultadoImpressao& resultado) {
    // Once Impresso, later results are ignored, so a later cancel or failure cannot undo a print.
    if (FResultado.Impresso()) return;
    // A print task counts as printed only with its own file's lines.
    if (!ArquivoTarefa.isEmpty() && FArquivoJogos != ArquivoTarefa) return;
    FResultado = resultado;
}

}  // namespace print

#include "moc_form_imprimir.cpp"
