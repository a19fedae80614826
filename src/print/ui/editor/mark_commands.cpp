/*
 * Carries out the editor's commands on the template's parameter rows, the vector Parametros()
 * hands out by reference, so each change lands straight in the model. Measures sit in the rows as
 * text in the template's decimal separator: reads go through LerMedida and writes through
 * FormatarMedidaGeral with SeparadorDecimal(). A row names its component by a text Id, matched
 * against the catalogue's integer Id through to_string or LerIdTexto. Commands that add or remove
 * rows then call AtualizarTotalParametros.
 */
#include "print/ui/editor/mark_commands.h"

#include <algorithm>

#include "print/core/measure_text.h"
#include "print/ui/editor/editor_texts.h"

namespace print {
namespace {

// Returns the row's text field for the column, to read or to assign; Largura leaves the switch and
// takes the final return, as would any value outside the four.
std::string& medida(TLinhaParametro& linha, TColunaMedida coluna) {
    switch (coluna) {
        case TColunaMedida::Topo:
            return linha.Topo;
        case TColunaMedida::Esquerda:
            return linha.Esquerda;
        case TColunaMedida::Altura:
            return linha.Altura;
        case TColunaMedida::Largura:
            break;
    }
    return linha.Largura;
}

// Linear search: the first component with that Id, or null when none has it.
const TComponenteItem* componentePorId(const TemplateModel& modelo, int id) {
    const auto& componentes = modelo.FComponentes();
    const auto found = std::find_if(componentes.begin(), componentes.end(),
                                    [id](const TComponenteItem& c) { return c.Id == id; });
    return found != componentes.end() ? &*found : nullptr;
}

// binary_search needs `linhas` in ascending order, as every selection is.
bool contem(const std::vector<int>& linhas, int linha) {
    return std::binary_search(linhas.begin(), linhas.end(), linha);
}

}  // namespace

std::vector<int> IncluirComponentes(TemplateModel& modelo, std::vector<int> componentes,
                                    int aposLinha) {
    // Sorting adds the components in catalogue order, whatever order the caller gave.
    std::sort(componentes.begin(), componentes.end());
    std::vector<TLinhaParametro>& linhas = modelo.Parametros();
    std::vector<int> novas;
    int posicao = aposLinha < 0 ? -1 : aposLinha + 1;
    for (const int indice : componentes) {
        const TComponenteItem& componente = modelo.FComponentes().at(indice);
        const std::string id = std::to_string(componente.Id);
        // A component that already has a row is skipped, and so is a repeated position, since its
        // first pass added the row.
        if (std::any_of(linhas.begin(), linhas.end(),
                        [&id](const TLinhaParametro& linha) { return linha.Id == id; }))
            continue;
        // With aposLinha 2 and three new components, the rows go to 3, 4 and 5, each below the one
        // before; with -1 each goes to the current end.
        const int destino = posicao < 0 ? static_cast<int>(linhas.size()) : posicao++;
        linhas.insert(linhas.begin() + destino, modelo.LinhaDoComponente(componente));
        novas.push_back(destino);
        // The count and Modificado change only when a row is really added, so an empty result
        // leaves the template untouched.
        modelo.AtualizarTotalParametros();
        modelo.SetModificado(true);
    }
    return novas;
}

TLoteItemInfo LerLinha(const TemplateModel& modelo, int linha) {
    const TLinhaParametro& row = modelo.Parametros().at(linha);
    const std::string& separador = modelo.SeparadorDecimal();
    return {LerMedida(row.Topo, separador), LerMedida(row.Esquerda, separador),
            LerMedida(row.Altura, separador), LerMedida(row.Largura, separador), row.Rotulo};
}

void EscreverLinha(TemplateModel& modelo, int linha, const TLoteItemInfo& valores) {
    // Only the four measures are written; the label in `valores` is not copied into the row.
    TLinhaParametro& row = modelo.Parametros().at(linha);
    const std::string& separador = modelo.SeparadorDecimal();
    row.Topo = FormatarMedidaGeral(valores.Topo, separador);
    row.Esquerda = FormatarMedidaGeral(valores.Esquerda, separador);
    row.Altura = FormatarMedidaGeral(valores.Altura, separador);
    row.Largura = FormatarMedidaGeral(valores.Largura, separador);
    modelo.SetModificado(true);
}

void ExcluirLinhas(TemplateModel& modelo, const std::vector<int>& linhas) {
    std::vector<TLinhaParametro>& rows = modelo.Parametros();
    // Erasing from the last position back keeps the positions not yet erased valid; `linhas` must
    // be ascending and without repeats, since each erase shifts the rows below it.
    for (auto linha = linhas.rbegin(); linha != linhas.rend(); ++linha)
        rows.erase(rows.begin() + *linha);
    modelo.AtualizarTotalParametros();
    modelo.SetModificado(true);
}

void AplicarValor(TemplateModel& modelo, const std::vector<int>& linhas, TColunaMedida coluna,
                  long double valor) {
    // Formatted once, so every row gets the same text; Modificado is set even for an empty
    // selection.
    const std::string texto = FormatarMedidaGeral(valor, modelo.SeparadorDecimal());
    for (const int linha : linhas) medida(modelo.Parametros().at(linha), coluna) = texto;
    modelo.SetModificado(true);
}

void IncrementarValores(TemplateModel& modelo, const std::vector<int>& linhas, TColunaMedida coluna,
                        long double inicio, long double passo) {
    // With inicio 10 and passo 2.5 over three rows, they get 10, 12.5 and 15.
    for (std::size_t k = 0; k < linhas.size(); ++k)
        medida(modelo.Parametros().at(linhas[k]), coluna) = FormatarMedidaGeral(
            inicio + static_cast<long double>(k) * passo, modelo.SeparadorDecimal());
    modelo.SetModificado(true);
}

bool PodeMoverCima(const std::vector<int>& linhas) {
    // {0, 1} gives false and {0, 2} gives true through row 2; an empty selection gives false.
    return std::any_of(linhas.begin(), linhas.end(),
                       [&linhas](int linha) { return linha > 0 && !contem(linhas, linha - 1); });
}

bool PodeMoverBaixo(const std::vector<int>& linhas, int totalLinhas) {
    // With 5 rows, {3, 4} gives false and {2, 4} gives true through row 2.
    return std::any_of(linhas.begin(), linhas.end(), [&linhas, totalLinhas](int linha) {
        return linha < totalLinhas - 1 && !contem(linhas, linha + 1);
    });
}

std::vector<int> MoverCima(TemplateModel& modelo, const std::vector<int>& linhas) {
    std::vector<TLinhaParametro>& rows = modelo.Parametros();
    std::vector<int> selecao = linhas;
    for (int& linha : selecao) {
        // Rows are visited from the top, so the row above is already final.
        const bool acimaSelecionada =
            std::find(selecao.begin(), selecao.end(), linha - 1) != selecao.end();
        // The check reads the updated selection: for {1, 2}, row 1 goes to 0, so row 2 no longer
        // sees 1 selected and goes to 1, giving {0, 1}.
        if (linha > 0 && !acimaSelecionada) {
            std::swap(rows[linha], rows[linha - 1]);
            --linha;
        }
    }
    modelo.SetModificado(true);
    return selecao;
}

std::vector<int> MoverBaixo(TemplateModel& modelo, const std::vector<int>& linhas) {
    std::vector<TLinhaParametro>& rows = modelo.Parametros();
    std::vector<int> selecao = linhas;
    const int ultima = static_cast<int>(rows.size()) - 1;
    // Walked from the bottom: with 5 rows, {2, 3} moves 3 to 4, then 2 to 3, giving {3, 4}. With
    // no rows ultima is -1 and nothing moves.
    for (auto linha = selecao.rbegin(); linha != selecao.rend(); ++linha) {
        const bool abaixoSelecionada =
            std::find(selecao.begin(), selecao.end(), *linha + 1) != selecao.end();
        if (*linha < ultima && !abaixoSelecionada) {
            std::swap(rows[*linha], rows[*linha + 1]);
            ++*linha;
        }
    }
    modelo.SetModificado(true);
    return selecao;
}

void ReordenarLinhas(TemplateModel& modelo) {
    std::vector<TLinhaParametro>& rows = modelo.Parametros();
    std::vector<bool> tomada(rows.size(), false);
    std::vector<TLinhaParametro> ordenadas;
    ordenadas.reserve(rows.size());
    for (const TComponenteItem& componente : modelo.FComponentes()) {
        // Each component takes the first untaken row whose Id reads as its own, so a second row of
        // the same component waits for the leftover pass.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!tomada[i] && LerIdTexto(rows[i].Id) == componente.Id) {
                tomada[i] = true;
                ordenadas.push_back(rows[i]);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!tomada[i]) ordenadas.push_back(rows[i]);
    const std::string& separador = modelo.SeparadorDecimal();
    // Reading and writing each measure again puts it in the general form with the current
    // separator.
    for (TLinhaParametro& row : ordenadas)
        for (const TColunaMedida coluna : {TColunaMedida::Topo, TColunaMedida::Esquerda,
                                           TColunaMedida::Altura, TColunaMedida::Largura})
            medida(row, coluna) =
                FormatarMedidaGeral(LerMedida(medida(row, coluna), separador), separador);
    rows = std::move(ordenadas);
    modelo.AtualizarTotalParametros();
    modelo.SetModificado(true);
}

void RenomearLinhas(TemplateModel& modelo, const std::vector<int>& linhas) {
    for (const int linha : linhas) {
        TLinhaParametro& row = modelo.Parametros().at(linha);
        const TComponenteItem* componente = componentePorId(modelo, LerIdTexto(row.Id));
        row.Rotulo = componente != nullptr
                         ? TemplateModel::RotuloComponente(componente->Descricao, componente->Grupo)
                         : editor_texts::kComponenteNaoEncontrado;
    }
    modelo.SetModificado(true);
}

}  // namespace print
