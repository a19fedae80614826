#pragma once

// Marks made up for the printing tests: a block and a box in millimetres.

#include "print/core/vrm_types.h"

namespace print_test {

inline print::TParametroItem mark(int bloco, double topo, double esquerda, double altura,
                                  double largura) {
    print::TParametroItem item;
    item.IdBloco = bloco;
    item.Topo = topo;
    item.Esquerda = esquerda;
    item.Altura = altura;
    item.Largura = largura;
    return item;
}

}  // namespace print_test
