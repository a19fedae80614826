/*
 * Holds one template editor's state and moves it between the catalogue, the editor rows and the
 * template file. ListarComponentes fills the component list for LoteriaID. Rows name their
 * component only by id text, so MontarArquivo, SalvarTemplate and SincronizarComponentes resolve
 * each row through ComponentePorId. The list must therefore be loaded first, or every row counts
 * as unknown. CarregarTemplate goes the other way, turning file measures into row texts with the
 * model's separator. Changes reach the main window through SetModificado and the handler the
 * constructor installs; messages go out through OnAviso.
 */
#include "print/core/template_model.h"

#include <algorithm>
#include <cmath>

#include "platform/atomic_file.h"
#include "print/core/catalogue_queries.h"
#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

// What a footer field accepts: two decimals, within the range of a measure.
TMedida footerValue(TMedida value) {
    // Example: 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35. The clamp then turns -3
    // into 0 and 1200 into 999.
    const TMedida rounded = std::round(value * 100) / 100;
    return std::clamp<TMedida>(rounded, kMenorMedida, kMaiorMedida);
}

}  // namespace

TemplateModel::TemplateModel(std::unique_ptr<TSQLiteHelper> conexao, std::string separadorDecimal)
    : FConexao(std::move(conexao)), FSeparador(std::move(separadorDecimal)) {
    // Runs before OnModificadoChange is assigned, so building the model fires no handler and marks
    // no tab.
    SetModificado(false);
    Arquivo.clear();
    // The handler captures this, so it always calls back into the object that installed it.
    OnModificadoChange = [this](TemplateModel&, bool valor) { QuandoModificado(valor); };
}

void TemplateModel::QuandoModificado(bool valor) {
    // Only a true value reaches the main window. Clearing the flag, as after a save, marks nothing
    // here.
    if (valor && FormPrincipal != nullptr) FormPrincipal->MarcarAbaModificada(false, "");
}

void TemplateModel::SetModificado(bool valor) {
    FModificado = valor;
    if (OnModificadoChange) OnModificadoChange(*this, valor);
}

void TemplateModel::DefinirRodape(const TRodapeJogo& rodape) {
    const TRodapeJogo adjusted{footerValue(rodape.Topo), footerValue(rodape.Esquerda),
                               footerValue(rodape.Largura), footerValue(rodape.Altura)};
    // The comparison uses the adjusted values. With 10 stored, an input of 10.001 rounds back to
    // 10, changes nothing and leaves Modificado alone.
    if (adjusted == FRodape) return;
    FRodape = adjusted;
    SetModificado(true);
}

// Keeps first-seen order by searching the result vector itself instead of sorting or using a set.
std::vector<std::string> TemplateModel::GruposComponentes() const {
    std::vector<std::string> groups;
    for (const TComponenteItem& component : FComponentesLista)
        if (std::find(groups.begin(), groups.end(), component.Grupo) == groups.end())
            groups.push_back(component.Grupo);
    return groups;
}

void TemplateModel::AtualizarTotalComponentes() {
    FRotuloComponentes = texts::kTotalComponentes + std::to_string(FComponentesLista.size());
}

void TemplateModel::AtualizarTotalParametros() {
    FRotuloParametros = texts::kTotalParametros + std::to_string(FParametros.size());
}

void TemplateModel::Avisar(TTipoAviso tipo, const std::string& legenda, const std::string& titulo,
                           const std::string& texto) const {
    if (OnAviso) OnAviso({tipo, legenda, titulo, texto});
}

void TemplateModel::ListarComponentes() {
    // Cleared even without a connection, so a failed catalogue leaves an empty list rather than
    // the previous lottery's components.
    FComponentesLista.clear();
    if (FConexao) {
        const TResultadoConsulta result = FConexao->ExecuteSelect(ConsultaComponentes(LoteriaID));
        // The result is a map keyed by column and row index. Reading stops at the first row index
        // that has no "id" cell, so rows are read in query order.
        for (int row = 0; result.count(ChaveCelula("id", row)) != 0; ++row) {
            const auto cell = [row](const char* column) { return ChaveCelula(column, row); };
            TComponenteItem component;
            component.Id = LerInteiro(result, cell("id"), -1);
            component.Tag = LerTexto(result, cell("tag"));
            component.Descricao = LerTexto(result, cell("descricao"));
            component.Altura = LerDecimal(result, cell("altura_mm"));
            component.Largura = LerDecimal(result, cell("largura_mm"));
            component.Grupo = LerTexto(result, cell("grupo"));
            component.ImagemIndex = LerInteiro(result, cell("imagem_index"), 0);
            component.IdBloco = LerInteiro(result, cell("id_bloco"), 0);
            FComponentesLista.push_back(std::move(component));
        }
    }
    AtualizarTotalComponentes();
    // Fires also when there is no connection, because the list is then empty.
    if (FComponentesLista.empty())
        Avisar(TTipoAviso::Informacao, texts::kLegendaInformacao, texts::kTituloComponentes,
               texts::kNenhumComponente);
}

// The pointer points into FComponentesLista and goes stale once ListarComponentes clears it. With
// duplicate ids, the first match wins.
const TComponenteItem* TemplateModel::ComponentePorId(int id) const {
    const auto found = std::find_if(FComponentesLista.begin(), FComponentesLista.end(),
                                    [id](const TComponenteItem& c) { return c.Id == id; });
    return found != FComponentesLista.end() ? &*found : nullptr;
}

TTemplateArquivo TemplateModel::MontarArquivo(int& descartados) const {
    TTemplateArquivo modelo;
    modelo.Nome = ValoresTemplate.Nome;
    modelo.Versao = ValoresTemplate.Versao;
    modelo.LoteriaId = ValoresTemplate.LoteriaId;
    modelo.LoteriaDescricao = ValoresTemplate.LoteriaDescricao;
    // Volante and Rodape are always filled, and Parametros is emplaced even with no rows. A saved
    // file therefore holds every part, with an empty list when there are no rows.
    modelo.Volante = TVolanteArquivo{ValoresTemplate.Altura, ValoresTemplate.Largura,
                                     ValoresTemplate.CotaInicial, ValoresTemplate.CotaFinal};
    modelo.Rodape = FRodape;
    modelo.Parametros.emplace();
    descartados = 0;
    for (const TLinhaParametro& row : FParametros) {
        const TComponenteItem* component = ComponentePorId(LerIdTexto(row.Id));
        if (component == nullptr) {
            ++descartados;
            continue;
        }
        // Descricao, Tag, Grupo and ImagemIndex come from the catalogue component, not from the
        // row's label. Only the four measures are parsed from the row texts.
        modelo.Parametros->push_back(
            {component->Id, component->Descricao, component->Tag, component->Grupo,
             component->ImagemIndex, LerMedida(row.Topo, FSeparador),
             LerMedida(row.Esquerda, FSeparador), LerMedida(row.Altura, FSeparador),
             LerMedida(row.Largura, FSeparador)});
    }
    return modelo;
}

bool TemplateModel::SalvarTemplate(const std::string& caminho) {
    if (!FConexao) return RecusarGravacao(texts::kSalvarSemConexao);
    // A header never filled in would give a file that no load accepts.
    if (!IdLoteriaValido(ValoresTemplate.LoteriaId))
        return RecusarGravacao(texts::fillText(texts::kSalvarLoteriaInvalida,
                                               {std::to_string(ValoresTemplate.LoteriaId)}));
    int descartados = 0;
    // Built only after both checks pass, so a refused save never counts or drops any rows.
    const TTemplateArquivo modelo = MontarArquivo(descartados);
    const platform::Status written =
        platform::writeFileAtomically(caminho, EscreverTemplate(modelo));
    // A write failure only records the message. Unlike a refusal, it sends nothing through
    // OnAviso.
    if (!written) {
        FUltimoErro = texts::fillText(texts::kSalvarFalhou, {written.error().message});
        return false;
    }
    // Announced only after the file was written, so a failed write never reports discarded rows.
    if (descartados > 0)
        Avisar(TTipoAviso::Aviso, texts::kLegendaAviso, texts::kTituloSalvarTemplate,
               texts::fillText(texts::kParametrosDescartados, {std::to_string(descartados)}));
    return true;
}

bool TemplateModel::RecusarGravacao(const std::string& motivo) {
    FUltimoErro = motivo;
    Avisar(TTipoAviso::Erro, texts::kLegendaErro, texts::kTituloSalvarTemplate, FUltimoErro);
    return false;
}

bool TemplateModel::CarregarTemplate(const std::string& caminho) {
    // The whole file is parsed before any member changes, which is what leaves the model untouched
    // on failure.
    platform::Result<TTemplateArquivo> read = LerArquivoTemplate(caminho);
    if (!read) {
        FUltimoErro = read.error().message;
        return false;
    }
    const TTemplateArquivo& modelo = read.value();
    ValoresTemplate.Nome = modelo.Nome;
    ValoresTemplate.Versao = modelo.Versao;
    ValoresTemplate.LoteriaId = modelo.LoteriaId;
    ValoresTemplate.LoteriaDescricao = modelo.LoteriaDescricao;
    if (modelo.Volante) {
        ValoresTemplate.Altura = modelo.Volante->Altura;
        ValoresTemplate.Largura = modelo.Volante->Largura;
    }
    // Goes through DefinirRodape, so the footer gets the same rounding and clamping as an edit,
    // and a change fires SetModificado(true).
    if (modelo.Rodape) DefinirRodape(*modelo.Rodape);
    // A file without a parameter list keeps the rows already present.
    if (modelo.Parametros) {
        FParametros.clear();
        for (const TParametroArquivo& mark : *modelo.Parametros)
            FParametros.push_back({std::to_string(mark.Id),
                                   RotuloComponente(mark.Descricao, mark.Grupo), mark.ImagemIndex,
                                   FormatarMedidaGeral(mark.Topo, FSeparador),
                                   FormatarMedidaGeral(mark.Esquerda, FSeparador),
                                   FormatarMedidaGeral(mark.Altura, FSeparador),
                                   FormatarMedidaGeral(mark.Largura, FSeparador)});
        AtualizarTotalParametros();
    }
    AtualizarTotalComponentes();
    if (FormPrincipal != nullptr) FormPrincipal->MarcarAbaModificada(true, "");
    return true;
}

int TemplateModel::SincronizarComponentes() {
    // Returns early without touching the parameter count label.
    if (FParametros.empty()) return 0;
    const auto removed =
        std::remove_if(FParametros.begin(), FParametros.end(), [this](const TLinhaParametro& row) {
            return ComponentePorId(LerIdTexto(row.Id)) == nullptr;
        });
    // remove_if moves the kept rows to the front in their original order. The distance from its
    // result to the end is the number of rows being dropped.
    const int count = static_cast<int>(FParametros.end() - removed);
    FParametros.erase(removed, FParametros.end());
    AtualizarTotalParametros();
    return count;
}

TLinhaParametro TemplateModel::LinhaDoComponente(const TComponenteItem& componente) const {
    // The new row starts at top and left "0". Its height and width use the catalogue format of the
    // component's default size.
    return {std::to_string(componente.Id),
            RotuloComponente(componente.Descricao, componente.Grupo),
            componente.ImagemIndex,
            "0",
            "0",
            FormatarMedidaCatalogo(componente.Altura, FSeparador),
            FormatarMedidaCatalogo(componente.Largura, FSeparador)};
}

std::string TemplateModel::RotuloComponente(const std::string& descricao,
                                            const std::string& grupo) {
    return descricao + " - [" + grupo + "]";
}

}  // namespace print
