/*
 * Supplies the print manager's menu images. Each TImagemMenu value maps to a name in the icon
 * theme, with a fallback painted on a transparent 16-pixel pixmap. The fallback is either a bold
 * character in a colour or a small printer drawing. AdicionarItemMenu puts such an icon on a new
 * menu action with a caption and an object name.
 */
#include "print/ui/menu_images.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace print {
namespace {

constexpr int kImageSize = 16;

QIcon drawnSign(QChar sign, const QColor& colour) {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont bold(QStringLiteral("DejaVu Sans"));
    // The glyph is 14 pixels, two under the image, so it fits the square when centred.
    bold.setPixelSize(kImageSize - 2);
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(colour);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(sign));
    return QIcon(pixmap);
}

// No font of a plain system has a printer sign: this one is drawn.
QIcon drawnPrinter(const QColor& colour) {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::white);
    // The paper at the top, then the filled body, then the sheet at the foot. The sheet spans y 9
    // to 14 and the body y 5.5 to 11.5, so drawing the sheet last lets it cover the body's lower
    // edge.
    painter.drawRect(4, 1, 7, 4);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 5.5, 12, 6), 1.5, 1.5);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 9, 7, 5);
    return QIcon(pixmap);
}

QIcon themed(const char* name, const QIcon& drawn) {
    // fromTheme returns `drawn` when the current theme has no icon of that name; the fallback is
    // painted either way.
    return QIcon::fromTheme(QString::fromLatin1(name), drawn);
}

QIcon themed(const char* name, QChar sign, const QColor& colour) {
    return themed(name, drawnSign(sign, colour));
}

}  // namespace

QIcon ImagemMenu(TImagemMenu imagem) {
    switch (imagem) {
        case TImagemMenu::Adicionar:
            return themed("list-add", u'+', QColor(0x2E, 0x8B, 0x2E));
        case TImagemMenu::Deletar:
            return themed("edit-delete", QChar(0x2716), QColor(0xC0, 0x20, 0x20));
        case TImagemMenu::Editar:
            return themed("document-edit", QChar(0x270E), QColor(0x20, 0x50, 0xA0));
        case TImagemMenu::Imprimir:
            return themed("document-print", drawnPrinter(QColor(0x30, 0x30, 0x30)));
        case TImagemMenu::Padrao:
            return themed("emblem-default", QChar(0x2605), QColor(0xD0, 0x90, 0x00));
        case TImagemMenu::Arquivo:
            return themed("text-x-generic", QChar(0x2261), QColor(0x50, 0x70, 0x90));
    }
    // Reached only for a value that names no enumerator, such as one cast from the int 1; the
    // result is a null icon.
    return {};
}

QAction* AdicionarItemMenu(QMenu* menu, const char* objectName, const char* caption,
                           TImagemMenu imagem) {
    // The caption is decoded as UTF-8 and the object name as Latin-1.
    QAction* action = menu->addAction(ImagemMenu(imagem), QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(objectName));
    return action;
}

}  // namespace print
