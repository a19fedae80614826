/*
 * Turns the template's parameter rows into placed marks. Ids and measures are read from their
 * texts with the template's decimal separator, and each mark is joined with the catalogue
 * component of the same id.
 */
#include "print/bets/placed_marks.h"

#include <algorithm>

#include "print/core/measure_text.h"

namespace print {

std::vector<TParametroItem> CarregarParametros(const TemplateModel& modelo) {
    const std::string& separator = modelo.SeparadorDecimal();
    const std::vector<TComponenteItem>& components = modelo.FComponentes();
    std::vector<TParametroItem> marks;
    marks.reserve(modelo.Parametros().size());
    for (const TLinhaParametro& row : modelo.Parametros()) {
        TParametroItem mark;
        mark.Id = LerIdTexto(row.Id);
        mark.Topo = LerMedida(row.Topo, separator);
        mark.Esquerda = LerMedida(row.Esquerda, separator);
        mark.Altura = LerMedida(row.Altura, separator);
        mark.Largura = LerMedida(row.Largura, separator);
        mark.ImagemIndex = row.ImagemIndex;
        // A linear search per row: the first component with a matching id wins, and a later
        // duplicate is never used.
        const auto component =
            std::find_if(components.begin(), components.end(),
                         [&mark](const TComponenteItem& c) { return c.Id == mark.Id; });
        if (component != components.end()) {
            mark.Componente = component->Descricao;
            mark.IdBloco = component->IdBloco;
            mark.Tag = component->Tag;
            mark.Grupo = component->Grupo;
        }
        marks.push_back(std::move(mark));
    }
    return marks;
}

}  // namespace print
