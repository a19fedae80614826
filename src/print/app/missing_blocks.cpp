/*
 * Checks, before printing, that each block group a lottery requires has a placed mark, and reports
 * the groups that lack one. A group's entries are texts parsed into block ids. A placed row counts
 * for a block when some component of that block has the row's id. The report numbers the missing
 * groups and lists the distinct component group names of their blocks.
 */
#include "print/app/missing_blocks.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "print/app/vrm_print_texts.h"
#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

// A block id of a group; none for a text that is not a whole number.
std::optional<int> blocoDoTexto(const std::string& texto) {
    int valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [stop, error] = std::from_chars(texto.data(), fim, valor);
    // Only a text that is a whole number from start to end passes: "12" gives 12, "12a" stops
    // before the end and " 3" fails to parse, so both give none.
    if (texto.empty() || error != std::errc{} || stop != fim) return std::nullopt;
    return valor;
}

std::vector<int> blocosDoGrupo(const std::vector<std::string>& grupo) {
    std::vector<int> blocos;
    for (const std::string& elemento : grupo)
        if (const std::optional<int> bloco = blocoDoTexto(elemento)) blocos.push_back(*bloco);
    return blocos;
}

bool linhaDoBloco(const TLinhaParametro& linha, int bloco,
                  const std::vector<TComponenteItem>& componentes) {
    // The row's id text is read once; a component matches only when it both belongs to `bloco` and
    // has that id.
    const int id = LerIdTexto(linha.Id);
    return std::any_of(componentes.begin(), componentes.end(), [&](const TComponenteItem& item) {
        return item.IdBloco == bloco && item.Id == id;
    });
}

std::vector<std::string> nomesDosGrupos(const std::vector<int>& blocos,
                                        const std::vector<TComponenteItem>& componentes) {
    std::vector<std::string> nomes;
    // Names keep the order of the blocks, then of the components. A group name already taken for
    // an earlier block is not repeated, and components with no group name are skipped.
    for (const int bloco : blocos)
        for (const TComponenteItem& item : componentes)
            if (item.IdBloco == bloco && !item.Grupo.empty() &&
                std::find(nomes.begin(), nomes.end(), item.Grupo) == nomes.end())
                nomes.push_back(item.Grupo);
    return nomes;
}

}  // namespace

bool GrupoAtendido(const std::vector<std::string>& grupo,
                   const std::vector<TLinhaParametro>& linhas,
                   const std::vector<TComponenteItem>& componentes) {
    // A group with no numeric entries has no blocks, so it is never satisfied and always appears
    // in the report.
    for (const int bloco : blocosDoGrupo(grupo))
        for (const TLinhaParametro& linha : linhas)
            if (linhaDoBloco(linha, bloco, componentes)) return true;
    return false;
}

std::vector<std::string> RelatorioBlocosFaltantes(
    const std::vector<std::vector<std::string>>& grupos, const std::vector<TLinhaParametro>& linhas,
    const std::vector<TComponenteItem>& componentes) {
    std::vector<std::string> relatorio;
    int faltantes = 0;
    for (const std::vector<std::string>& grupo : grupos) {
        if (GrupoAtendido(grupo, linhas, componentes)) continue;
        ++faltantes;
        relatorio.push_back(
            texts::fillText(app_texts::kBlocoFaltante, {std::to_string(faltantes)}));
        const std::vector<std::string> nomes = nomesDosGrupos(blocosDoGrupo(grupo), componentes);
        for (const std::string& nome : nomes)
            relatorio.push_back(texts::fillText(app_texts::kGrupoFaltante, {nome}));
        if (nomes.empty()) relatorio.emplace_back(app_texts::kBlocoSemComponentes);
        relatorio.emplace_back();
    }
    // Drops the blank separator after the last missing group, so blank lines fall only between
    // groups.
    if (!relatorio.empty() && relatorio.back().empty()) relatorio.pop_back();
    return relatorio;
}

}  // namespace print
