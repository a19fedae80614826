/*
 * Builds a template tab: a white panel with 1-pixel margins that holds the view made for the tab's
 * own model, and that view is deleted before the model it shows.
 */
#include "print/app/template_tab.h"

#include <QVBoxLayout>

namespace print {

AbaTemplate::AbaTemplate(std::unique_ptr<TemplateModel> modelo,
                         const CriarVistaTemplate& criarVista, QWidget* pai)
    : QWidget(pai), FModelo(std::move(modelo)) {
    auto* painel = new QWidget(this);
    painel->setObjectName("PainelTemplate");
    painel->setAutoFillBackground(true);
    painel->setStyleSheet("#PainelTemplate { background: white; }");
    auto* layoutPainel = new QVBoxLayout(painel);
    layoutPainel->setContentsMargins(1, 1, 1, 1);
    // Without a view maker the panel stays empty and FVista stays null.
    if (criarVista) {
        FVista = criarVista(*FModelo, painel);
        layoutPainel->addWidget(FVista);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painel);
}

// The view may refer to the model until it goes: it goes first.
AbaTemplate::~AbaTemplate() {
    delete FVista;
}

}  // namespace print

#include "moc_template_tab.cpp"
