#pragma once

// The print manager's 16 x 16 menu images, by their index in its menu image
// list, so that windows and tests name an image by the same number.

#include <QIcon>

class QAction;
class QMenu;

namespace print {

enum class TImagemMenu : int {
    Adicionar = 0,
    Deletar = 3,
    Editar = 4,
    Imprimir = 25,
    Padrao = 32,
    Arquivo = 34,
};

// The icon theme's image where it has one, else a sign drawn in its place.
QIcon ImagemMenu(TImagemMenu imagem);

// Adds an item with that image and caption (UTF-8) to `menu`; `objectName`
// lets tests find it.
QAction* AdicionarItemMenu(QMenu* menu, const char* objectName, const char* caption,
                           TImagemMenu imagem);

}  // namespace print
