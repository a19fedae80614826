#pragma once

// The template editor's commands on the placed-mark rows of a template, with
// no window: the editor turns the user's selection into row positions, calls
// these and shows the rows again. A selection is a list of row positions in
// ascending order. Every command that changes the template sets Modificado.

#include <vector>

#include "print/core/template_model.h"
#include "print/core/vrm_types.h"

namespace print {

// The measure columns of a row, in the order the increment dialog offers them.
enum class TColunaMedida { Topo = 0, Esquerda = 1, Altura = 2, Largura = 3 };

// Adds a row for each component of `componentes` (positions in
// FComponentes, taken in that order) that no row holds yet: at the end, or
// one after another right below row `aposLinha`. Returns the positions of
// the new rows.
std::vector<int> IncluirComponentes(TemplateModel& modelo, std::vector<int> componentes,
                                    int aposLinha = -1);

// The row's label and measures, read as the dialog shows them.
TLoteItemInfo LerLinha(const TemplateModel& modelo, int linha);
void EscreverLinha(TemplateModel& modelo, int linha, const TLoteItemInfo& valores);

void ExcluirLinhas(TemplateModel& modelo, const std::vector<int>& linhas);

// Writes `valor` into one column of every row of `linhas`.
void AplicarValor(TemplateModel& modelo, const std::vector<int>& linhas, TColunaMedida coluna,
                  long double valor);

// The k-th row of `linhas` (k from 0) gets inicio + k x passo in `coluna`.
void IncrementarValores(TemplateModel& modelo, const std::vector<int>& linhas, TColunaMedida coluna,
                        long double inicio, long double passo);

// Whether some selected row has an unselected row right above (below) it.
bool PodeMoverCima(const std::vector<int>& linhas);
bool PodeMoverBaixo(const std::vector<int>& linhas, int totalLinhas);

// Moves every selected row that has an unselected neighbour above (below) it
// one place up (down), so a block of selected rows moves as a whole. Returns
// the new positions of the selected rows.
std::vector<int> MoverCima(TemplateModel& modelo, const std::vector<int>& linhas);
std::vector<int> MoverBaixo(TemplateModel& modelo, const std::vector<int>& linhas);

// Puts the rows in catalogue order, the first row of each component in the
// component's place; rows of components the catalogue lacks and further
// rows of a component follow at the end, in their old order. Every measure
// is written again in the general form.
void ReordenarLinhas(TemplateModel& modelo);

// Gives each row of `linhas` its component's current label, or "Componente
// não encontrado" when the catalogue lacks it.
void RenomearLinhas(TemplateModel& modelo, const std::vector<int>& linhas);

}  // namespace print
