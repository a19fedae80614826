/*
 * Adapts a Qt paged device to PageTarget. The painter is a member that is begun on the device in
 * beginDocument and ended in endDocument.
 */
#include "print/printing/page_target.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace print {

QPainter* PagedDeviceTarget::beginDocument(OrientacaoPagina orientacao) {
    // The orientation is set before the painter begins, so the first page already uses it.
    device_.setPageOrientation(orientacao == OrientacaoPagina::Paisagem ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    if (!painter_.begin(&device_)) return nullptr;
    return &painter_;
}

bool PagedDeviceTarget::newPage() {
    return device_.newPage();
}

bool PagedDeviceTarget::endDocument() {
    // When the painter is not active, nothing is ended and the result is false.
    return painter_.isActive() && painter_.end();
}

int PagedDeviceTarget::resolution() const {
    return device_.logicalDpiY();
}

QSize PagedDeviceTarget::printableSize() const {
    return {device_.width(), device_.height()};
}

}  // namespace print
