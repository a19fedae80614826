/*
 * Builds the template editor into the main window: each tab's view is a TFormProjeto, and an
 * AbasDaJanela adapter presents the window's tabs to TComandosTemplate. LigarComandosTemplate
 * creates that adapter as a Qt child of the window and connects each template action, and each
 * tab's close button, to the commands it holds.
 */
#include "print/app/template_editing.h"

#include <QAction>
#include <QTabWidget>
#include <memory>

#include "print/app/vrm_print_app.h"
#include "print/ui/editor/comandos_template.h"
#include "print/ui/editor/form_projeto.h"

namespace print {
namespace {

// The window's tabs as the template commands see them.
class AbasDaJanela final : public QObject, public JanelaTemplates {
public:
    // Members are set in declaration order, so janela_ and paginas_ already hold their values when
    // comandos_ receives *this. The tab widget is found by its object name.
    explicit AbasDaJanela(TVRMPrintApp& janela)
        : QObject(&janela),
          janela_(janela),
          paginas_(janela.findChild<QTabWidget*>(QStringLiteral("RzPgProjetos"))),
          comandos_(*this, janela.Presenter()) {}

    TComandosTemplate& Comandos() { return comandos_; }
    QTabWidget& Paginas() { return *paginas_; }

    IMainForm& FormPrincipal() override { return janela_; }
    QWidget* Janela() override { return &janela_; }
    QWidget* AdicionarAba(std::unique_ptr<TemplateModel> modelo) override {
        return janela_.AdicionarAba(std::move(modelo));
    }
    void RemoverAba(int indice) override { janela_.RemoverAba(indice); }
    int QuantidadeAbas() const override { return janela_.QuantidadeAbas(); }
    QWidget* AbaNoIndice(int indice) const override { return janela_.AbaNoIndice(indice); }
    int IndiceAbaAtiva() const override { return paginas_->currentIndex(); }
    void AtivarAba(int indice) override { paginas_->setCurrentIndex(indice); }
    // The caption as the window keeps it; the tab shows "&" doubled.
    QString LegendaAba(int indice) const override {
        // Example: a tab text "A && B" gives "A & B".
        return paginas_->tabText(indice).replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    void AtualizarPainelVolante() override { janela_.AtualizarPainelVolante(); }

private:
    TVRMPrintApp& janela_;
    QTabWidget* paginas_;
    TComandosTemplate comandos_;
};

}  // namespace

QWidget* CriarEditorTemplate(TemplateModel& modelo, QWidget* pai) {
    return new TFormProjeto(modelo, pai);
}

void LigarComandosTemplate(TVRMPrintApp& janela) {
    // Parented to the window, the adapter and the commands inside it live as long as the window,
    // which keeps the lambdas' references to them valid.
    auto* abas = new AbasDaJanela(janela);
    TComandosTemplate& comandos = abas->Comandos();
    const auto ligar = [&janela](QAction* acao, auto comando) {
        // Each connection uses the window as context, so it ends when the window goes.
        QObject::connect(acao, &QAction::triggered, &janela, comando);
    };
    ligar(janela.ActTemplateNovo, [&comandos] { comandos.CriarNovoTemplate(true); });
    ligar(janela.ActTemplateAbrir, [&comandos] { comandos.Abrir(); });
    ligar(janela.ActTemplateCarregar, [&comandos] { comandos.Carregar(); });
    ligar(janela.ActTemplateSalvar, [&comandos] { comandos.Salvar(); });
    ligar(janela.ActTemplateSalvarComo, [&comandos] { comandos.SalvarComo(); });
    ligar(janela.ActTemplateEditar, [&comandos] { comandos.EditarInformacoes(); });
    ligar(janela.ActTemplateVisualizar, [&comandos] { comandos.Visualizar(); });
    ligar(janela.ActTemplateFechar, [&comandos] { comandos.FecharAba(); });
    ligar(janela.ActTemplateFecharTodos, [&comandos] { comandos.FecharTodos(); });
    ligar(janela.ActAlterarAltura, [&comandos] { comandos.AlterarAltura(); });
    ligar(janela.ActAlterarLargura, [&comandos] { comandos.AlterarLargura(); });
    // The close button of a tab closes that tab as "Fechar" does.
    QTabWidget& paginas = abas->Paginas();
    paginas.setTabsClosable(true);
    QObject::connect(&paginas, &QTabWidget::tabCloseRequested, &janela,
                     [&paginas, &comandos](int indice) {
                         // The tab asking to close is made current first, so FecharAba, which
                         // takes no index, works on that tab.
                         paginas.setCurrentIndex(indice);
                         comandos.FecharAba();
                     });
}

}  // namespace print
