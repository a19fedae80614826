/*
 * Draws the print manager's icons and its logo, taking the style's standard picture where doEstilo
 * names one and painting the rest with QPainter. iconeFigura calls figuraDesenhada twice, at 16
 * and at 24 pixels, and packs both pixmaps into one QIcon. figuraDesenhada either asks the style
 * for a standard icon or calls desenhada, which scales the 24-unit grid to the requested size and
 * dispatches to a drawing helper. logotipo reuses the printer drawing above the product name.
 */
#include "print/app/vrm_print_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include "print/core/print_texts.h"

namespace print {
namespace {

// Our own pictures are drawn on a 24-unit grid and scaled.
constexpr qreal grade = 24;
// The menu size; a toolbar picture is drawn at the grid's own scale, a menu one at 16/24 of it.
constexpr int tamanhoMenu = 16;
constexpr int tamanhoBarra = 24;

// Colours shared by every drawing here and by the logo's text.
const QColor cinza(0x45, 0x4d, 0x56);
const QColor azul(0x1e, 0x5a, 0xa8);
const QColor vermelho(0xd3, 0x2f, 0x2f);
const QColor papel(0xfa, 0xfa, 0xfa);

// Draws in grid units and leaves scaling to the caller. The front sheet comes after the body so
// that it covers the body's lower part.
void desenharImpressora(QPainter& painter) {
    painter.setPen(QPen(cinza, 1.5));
    painter.setBrush(papel);
    painter.drawRect(QRectF(7, 3, 10, 6));
    painter.setBrush(cinza);
    painter.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
    painter.setBrush(papel);
    painter.drawRect(QRectF(7, 14, 10, 7));
    painter.setPen(QPen(azul, 1.2));
    painter.drawLine(QPointF(9, 17), QPointF(15, 17));
    painter.drawLine(QPointF(9, 19), QPointF(13, 19));
}

// A clipboard with ticked lines; with `alerta`, a red badge on its corner.
void desenharTarefa(QPainter& painter, bool alerta) {
    painter.setPen(QPen(cinza, 1.5));
    painter.setBrush(papel);
    painter.drawRoundedRect(QRectF(4, 4, 15, 18), 2, 2);
    painter.setBrush(cinza);
    painter.drawRect(QRectF(8, 2, 7, 4));
    painter.setPen(QPen(azul, 1.5));
    // Three ticked lines, at y 10, 14 and 18.
    for (const qreal y : {10.0, 14.0, 18.0}) painter.drawLine(QPointF(8, y), QPointF(16, y));
    if (alerta) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(vermelho);
        // The badge spans x 13 to 23.5 and y 0.5 to 11, so its centre is at x 18.25, where the
        // exclamation mark is drawn.
        painter.drawEllipse(QRectF(13, 0.5, 10.5, 10.5));
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(18.25, 3), QPointF(18.25, 6.5));
        painter.drawPoint(QPointF(18.25, 9));
    }
}

// A clock face: the history of versions.
void desenharHistoria(QPainter& painter) {
    painter.setPen(QPen(azul, 2));
    painter.setBrush(papel);
    painter.drawEllipse(QRectF(3, 3, 18, 18));
    painter.setPen(QPen(cinza, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 12), QPointF(12, 6.5));
    painter.drawLine(QPointF(12, 12), QPointF(16, 14));
}

// A double arrow, upright for the height and lying for the width.
void desenharMedida(QPainter& painter, bool vertical) {
    if (!vertical) {
        // Turning by 90 degrees maps (x, y) to (-y, x), and the shift by the grid brings it back
        // into the square: the upper tip (12, 1) lands at (23, 12).
        painter.translate(grade, 0);
        painter.rotate(90);
    }
    painter.setPen(QPen(azul, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(12, 4), QPointF(12, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(azul);
    painter.drawPolygon(QPolygonF({{12, 1}, {17, 7}, {7, 7}}));
    painter.drawPolygon(QPolygonF({{12, 23}, {17, 17}, {7, 17}}));
}

QPixmap desenhada(Figura figura, int tamanho) {
    QPixmap pixmap(tamanho, tamanho);
    // The transparent fill keeps everything outside the shapes see-through on any background.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, a 16-pixel menu icon scales by 16/24, about 0.67.
    painter.scale(tamanho / grade, tamanho / grade);
    switch (figura) {
        case Figura::Imprimir:
            desenharImpressora(painter);
            break;
        case Figura::TarefaAlerta:
            desenharTarefa(painter, true);
            break;
        case Figura::Historia:
            desenharHistoria(painter);
            break;
        case Figura::Altura:
            desenharMedida(painter, true);
            break;
        case Figura::Largura:
            desenharMedida(painter, false);
            break;
        case Figura::Tarefa:
        default:  // the figures the style draws never come here
            desenharTarefa(painter, false);
            break;
    }
    painter.end();
    return pixmap;
}

// The figures the style draws well enough; the others are drawn here.
bool doEstilo(Figura figura, QStyle::StandardPixmap& padrao) {
    switch (figura) {
        case Figura::NovoTemplate:
            padrao = QStyle::SP_FileIcon;
            return true;
        case Figura::Abrir:
            padrao = QStyle::SP_DialogOpenButton;
            return true;
        case Figura::Carregar:
            padrao = QStyle::SP_DirOpenIcon;
            return true;
        case Figura::Salvar:
        case Figura::SalvarComo:
            padrao = QStyle::SP_DialogSaveButton;
            return true;
        case Figura::EditarTemplate:
            padrao = QStyle::SP_FileDialogDetailedView;
            return true;
        case Figura::Visualizar:
            padrao = QStyle::SP_FileDialogContentsView;
            return true;
        case Figura::Fechar:
            padrao = QStyle::SP_DialogCloseButton;
            return true;
        case Figura::FecharTodos:
            padrao = QStyle::SP_DialogDiscardButton;
            return true;
        case Figura::Sobre:
            padrao = QStyle::SP_MessageBoxInformation;
            return true;
        case Figura::Sair:
            padrao = QStyle::SP_DialogCancelButton;
            return true;
        case Figura::Ajuda:
            padrao = QStyle::SP_DialogHelpButton;
            return true;
        case Figura::Atualizar:
            padrao = QStyle::SP_ArrowDown;
            return true;
        default:
            return false;
    }
}

QPixmap figuraDesenhada(Figura figura, const QStyle& estilo, int tamanho) {
    // Read only when doEstilo returns true, which is also when it has been set.
    QStyle::StandardPixmap padrao{};
    return doEstilo(figura, padrao) ? estilo.standardIcon(padrao).pixmap(tamanho, tamanho)
                                    : desenhada(figura, tamanho);
}

}  // namespace

// The menu pixmap always shows `figura`; only the toolbar pixmap follows `figuraBarra`. QIcon
// picks the stored pixmap closest to the size it is asked for.
QIcon iconeFigura(Figura figura, const QStyle& estilo, std::optional<Figura> figuraBarra) {
    QIcon icone;
    icone.addPixmap(figuraDesenhada(figura, estilo, tamanhoMenu));
    icone.addPixmap(figuraDesenhada(figuraBarra.value_or(figura), estilo, tamanhoBarra));
    return icone;
}

QPixmap logotipo(int largura, int altura) {
    QPixmap pixmap(largura, altura);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a 500 by 300 logo, `lado` is 120: the printer is drawn at five times the grid, starting
    // at x 190 and y 60. The text box starts at y 186 and is 60 high, and the font is 40 pixels.
    const qreal lado = std::min(largura, altura) * 0.4;
    // Saving and restoring keeps the printer's shift and scale off the text drawn after it.
    painter.save();
    painter.translate((largura - lado) / 2, altura / 2.0 - lado * 0.75);
    painter.scale(lado / grade, lado / grade);
    desenharImpressora(painter);
    painter.restore();
    QFont fonte("Liberation Sans");
    fonte.setPixelSize(static_cast<int>(lado / 3));
    fonte.setBold(true);
    painter.setFont(fonte);
    painter.setPen(cinza);
    painter.drawText(QRectF(0, altura / 2.0 + lado * 0.3, largura, lado / 2), Qt::AlignCenter,
                     texts::kNomeProduto);
    painter.end();
    return pixmap;
}

}  // namespace print
