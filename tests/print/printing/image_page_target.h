#pragma once

// A page target over a list of images at a fixed resolution: every page is a
// new image of the printable size (turned for landscape), filled with a grey
// that no engine paints, so a test sees what the engine covered.

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "print/printing/page_target.h"

namespace print_test {

inline const QColor kFundoPagina(200, 200, 200);

class ImagePageTarget final : public print::PageTarget {
public:
    // `retrato`: the printable area in portrait, in device pixels.
    ImagePageTarget(int dpi, QSize retrato) : dpi_(dpi), retrato_(retrato) {}

    QPainter* beginDocument(print::OrientacaoPagina orientacao) override {
        paisagem_ = orientacao == print::OrientacaoPagina::Paisagem;
        ++documentos;
        startPage();
        return &painter_;
    }
    bool newPage() override {
        if (paginas.size() >= paginasAceitas) return false;
        painter_.end();
        startPage();
        return true;
    }
    bool endDocument() override {
        ++finalizados;
        return painter_.end();
    }
    int resolution() const override { return dpi_; }
    QSize printableSize() const override { return paisagem_ ? retrato_.transposed() : retrato_; }

    // Pages after this many are refused, as a printer that fails mid-document.
    std::size_t paginasAceitas = SIZE_MAX;
    std::vector<QImage> paginas;
    int documentos = 0;
    int finalizados = 0;

private:
    void startPage() {
        QImage pagina(printableSize(), QImage::Format_RGB32);
        const int pontosPorMetro = static_cast<int>(dpi_ / 0.0254 + 0.5);
        pagina.setDotsPerMeterX(pontosPorMetro);
        pagina.setDotsPerMeterY(pontosPorMetro);
        pagina.fill(kFundoPagina);
        paginas.push_back(pagina);
        painter_.begin(&paginas.back());
    }

    int dpi_;
    QSize retrato_;
    bool paisagem_ = false;
    QPainter painter_;
};

}  // namespace print_test
