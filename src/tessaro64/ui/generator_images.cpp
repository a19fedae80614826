#include "tessaro64/ui/generator_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tessaro64 {
namespace {

// The images are drawn on a 24-unit grid and scaled to the size asked for,
// so the 24 and 32 pixel buttons show the same pictures.
constexpr qreal grid = 24;

const QColor green(0x2e, 0x8b, 0x3e);
const QColor red(0xc6, 0x28, 0x28);
const QColor blue(0x1e, 0x5a, 0xa8);
const QColor grey(0x55, 0x5d, 0x66);

void fillTriangle(QPainter& painter, const QPolygonF& corners, const QColor& colour) {
    QPainterPath triangle;
    triangle.addPolygon(corners);
    triangle.closeSubpath();
    painter.fillPath(triangle, colour);
}

void drawGerar(QPainter& painter) {
    fillTriangle(painter, {{7, 4}, {20, 12}, {7, 20}}, green);
}

void drawStop(QPainter& painter) {
    painter.setBrush(red);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(5, 5, 14, 14), 2, 2);
}

// A circle of arrow: start over.
void drawRestore(QPainter& painter) {
    painter.setPen(QPen(blue, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 290 * 16);
    fillTriangle(painter, {{10, 1.5}, {15.5, 5.5}, {10, 9.5}}, blue);
}

// A sheet with an arrow leaving it to the right.
void drawExport(QPainter& painter) {
    painter.setPen(QPen(grey, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3, 3, 12, 18));
    painter.setPen(QPen(green, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(9, 12), QPointF(17, 12));
    fillTriangle(painter, {{22, 12}, {16, 7}, {16, 17}}, green);
}

}  // namespace

QIcon generatorIcon(GeneratorImage image, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
    switch (image) {
        case GeneratorImage::Gerar:
            drawGerar(painter);
            break;
        case GeneratorImage::Stop:
            drawStop(painter);
            break;
        case GeneratorImage::Restore:
            drawRestore(painter);
            break;
        case GeneratorImage::Export:
            drawExport(painter);
            break;
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace tessaro64
