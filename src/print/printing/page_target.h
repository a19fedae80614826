#pragma once

// What the print engines draw on: a paint device with its printable size, its
// resolution and its page breaks. The engines never own a printer; a print
// run hands them a target over a printer, a PDF writer or, in tests, images.

#include <QPainter>
#include <QSize>

class QPagedPaintDevice;

namespace print {

enum class OrientacaoPagina { Retrato, Paisagem };

class PageTarget {
public:
    virtual ~PageTarget() = default;

    // Starts the document in `orientacao`; the painter draws the first page
    // and stays valid until endDocument. Null when the device refuses.
    virtual QPainter* beginDocument(OrientacaoPagina orientacao) = 0;
    // Moves the painter to a new page; false when the device refuses.
    virtual bool newPage() = 0;
    // Finishes the document; false when the device reports an error.
    virtual bool endDocument() = 0;

    // Valid after beginDocument: the vertical resolution in dots per inch and
    // the printable area in device pixels, its top-left corner at (0, 0).
    virtual int resolution() const = 0;
    virtual QSize printableSize() const = 0;
};

// A printer (QPrinter) or a PDF writer (QPdfWriter), borrowed for one document.
class PagedDeviceTarget final : public PageTarget {
public:
    explicit PagedDeviceTarget(QPagedPaintDevice& device) : device_(device) {}

    QPainter* beginDocument(OrientacaoPagina orientacao) override;
    bool newPage() override;
    bool endDocument() override;
    int resolution() const override;
    QSize printableSize() const override;

private:
    QPagedPaintDevice& device_;
    QPainter painter_;
};

}  // namespace print
