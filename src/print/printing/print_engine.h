#pragma once

// What the slip engine and the A4 engine share: the pages they hold are
// drawn onto a page target one after another, or written into a PDF file.

#include <QSize>
#include <filesystem>

#include "platform/result.h"
#include "print/printing/page_target.h"

class QPainter;

namespace print {

class PrintEngine {
public:
    virtual ~PrintEngine() = default;

    // The pages (sheets) this engine holds.
    virtual int TotalPaginas() const = 0;

    // Draws every page onto `alvo` in one document and returns how many pages
    // were drawn. The document is ended also when a page fails; the error then
    // says why.
    platform::Result<int> Imprimir(PageTarget& alvo) const;

    // Writes every page into the PDF file `NomeArquivo` (A4, no margins,
    // 600 dpi). The file is complete or not there: nothing is left behind on
    // failure, and an existing file keeps its contents.
    platform::Result<int> ExportPDF(const std::filesystem::path& NomeArquivo) const;

protected:
    virtual OrientacaoPagina Orientacao() const = 0;
    // Draws page `indice` with `fator` device pixels per millimetre on a
    // printable area of `area` device pixels.
    virtual void DesenharPagina(QPainter& tela, double fator, QSize area, int indice) const = 0;
};

}  // namespace print
