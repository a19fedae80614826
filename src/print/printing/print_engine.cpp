/*
 * Runs the print loop that both engines share. Imprimir begins a document on the target and draws
 * each page in order, asking for a page break between pages. A guard ends the document on every
 * way out. ExportPDF feeds the same loop into GravarPDF.
 */
#include "print/printing/print_engine.h"

#include "print/core/print_texts.h"
#include "print/printing/pdf_export.h"
#include "print/printing/print_geometry.h"

namespace print {

namespace {

// Ends the document on every way out, also when drawing throws.
class DocumentGuard {
public:
    explicit DocumentGuard(PageTarget& alvo) : alvo_(alvo) {}
    // The result of endDocument is dropped here. This path runs only when an early return or an
    // exception skipped end().
    ~DocumentGuard() {
        if (!ended_) alvo_.endDocument();
    }
    DocumentGuard(const DocumentGuard&) = delete;
    DocumentGuard& operator=(const DocumentGuard&) = delete;

    bool end() {
        ended_ = true;
        return alvo_.endDocument();
    }

private:
    PageTarget& alvo_;
    bool ended_ = false;
};

}  // namespace

platform::Result<int> PrintEngine::Imprimir(PageTarget& alvo) const {
    QPainter* tela = alvo.beginDocument(Orientacao());
    if (tela == nullptr) return platform::Error{texts::kImpressaoNaoIniciada};
    DocumentGuard documento(alvo);
    const double fator = FatorMilimetros(alvo.resolution());
    const QSize area = alvo.printableSize();
    const int total = TotalPaginas();
    for (int indice = 0; indice < total; ++indice) {
        // The first page comes with beginDocument, so a break is asked for only before the second
        // and later pages.
        if (indice > 0 && !alvo.newPage()) {
            // end() marks the document as ended, so the guard's destructor does not end it a
            // second time.
            documento.end();
            return platform::Error{texts::kPaginaNaoIniciada};
        }
        DesenharPagina(*tela, fator, area, indice);
    }
    if (!documento.end()) return platform::Error{texts::kImpressaoNaoConcluida};
    return total;
}

platform::Result<int> PrintEngine::ExportPDF(const std::filesystem::path& NomeArquivo) const {
    return GravarPDF(NomeArquivo, [this](PageTarget& alvo) { return Imprimir(alvo); });
}

}  // namespace print
