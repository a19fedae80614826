#pragma once

// The pictures of the print manager's toolbar and menus. Each icon holds a
// 16-pixel picture for the menus and a 24-pixel one for the toolbar, so one
// action shows the right size in both places.

#include <QIcon>
#include <optional>

class QStyle;

namespace print {

enum class Figura {
    NovoTemplate,
    Abrir,
    Carregar,
    Salvar,
    SalvarComo,
    EditarTemplate,
    Visualizar,
    Fechar,
    FecharTodos,
    Imprimir,
    Tarefa,
    TarefaAlerta,  // the tasks picture while tasks wait: the blink's other half
    Sobre,
    Sair,
    Ajuda,
    Atualizar,
    Historia,
    Altura,
    Largura,
};

// The icon of `figura`; with `figuraBarra`, the toolbar shows that one instead.
QIcon iconeFigura(Figura figura, const QStyle& estilo, std::optional<Figura> figuraBarra = {});

// The picture of the work area while no template is open.
QPixmap logotipo(int largura, int altura);

}  // namespace print
