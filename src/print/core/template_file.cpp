/*
 * Reads and writes .tivrm templates: a JSON object whose "template" object holds the name,
 * version, lottery, an optional slip box, an optional footer box and a list of marks. Reading
 * parses with nlohmann::json into a tree that keeps fractional numbers as long double. The
 * required and optional helpers then pull each member and throw ReadError with a message naming
 * its path, such as "template.parametros[2].topo"; LerTemplate turns that exception into an Error.
 * Writing goes the other way through JsonWriter, emits every section, fills absent ones with
 * defaults and prefixes a UTF-8 byte order mark. ListarTemplates reuses parse and requiredString
 * to list a folder's readable templates.
 */
#include "print/core/template_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "print/core/json_writer.h"
#include "print/core/measure_text.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

// Numbers with a fraction or exponent are parsed straight into long double.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, long double>;

// Far above any real template, which holds a few hundred marks.
constexpr std::size_t kLargestTemplate = 4 << 20;

// Reading failures carry the message the user sees.
struct ReadError {
    std::string message;
};

// `where` is the dotted path of the enclosing object, such as "template." or "template.volante.".
// Messages therefore give the full member path, for example "template.volante.altura".
const Json& required(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        throw ReadError{texts::fillText(texts::kChaveAusente, {where + key})};
    return *found;
}

[[noreturn]] void wrongKind(const char* key, const std::string& where) {
    throw ReadError{texts::fillText(texts::kValorInvalidoChave, {where + key})};
}

std::string requiredString(const Json& object, const char* key, const std::string& where) {
    const Json& value = required(object, key, where);
    if (!value.is_string()) wrongKind(key, where);
    return value.get<std::string>();
}

// Only integer lexemes pass; nlohmann reads 3.0 as a float, so it is refused. Non-negative
// literals parse as unsigned and need only the upper bound: 3000000000 is refused, while -5 takes
// the signed path and passes.
int asInteger(const Json& value, const char* key, const std::string& where) {
    if (!value.is_number_integer()) wrongKind(key, where);
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::numeric_limits<int>::max()) wrongKind(key, where);
        return static_cast<int>(value.get<std::uint64_t>());
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        wrongKind(key, where);
    return static_cast<int>(number);
}

int requiredInteger(const Json& object, const char* key, const std::string& where) {
    return asInteger(required(object, key, where), key, where);
}

// A quota key: 0 when missing or null.
int optionalInteger(const Json& object, const char* key, const std::string& where) {
    // Unlike the required members, null counts as absent here and gives 0.
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return 0;
    return asInteger(*found, key, where);
}

TMedida numericMeasure(const Json& value, const char* key, const std::string& where) {
    // Float lexemes keep the parser's long double precision, and integer lexemes are converted, so
    // both 12 and 12.0 give 12.
    if (value.is_number_float()) {
        // A lexeme beyond the range of long double (1e5000) reads as infinity,
        // which no file could hold again.
        if (!std::isfinite(value.get<long double>())) wrongKind(key, where);
        return value.get<long double>();
    }
    if (value.is_number_unsigned()) return static_cast<TMedida>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<TMedida>(value.get<std::int64_t>());
    // wrongKind is [[noreturn]], so no value needs returning after it.
    wrongKind(key, where);
}

TMedida requiredMeasure(const Json& object, const char* key, const std::string& where) {
    const TMedida measure = numericMeasure(required(object, key, where), key, where);
    // The range message quotes the value and both bounds with a comma as the decimal separator.
    if (!MedidaNoIntervalo(measure))
        throw ReadError{texts::fillText(
            texts::kMedidaForaDoIntervalo,
            {where + key, FormatarMedidaGeral(measure, ","), FormatarMedidaGeral(kMenorMedida, ","),
             FormatarMedidaGeral(kMaiorMedida, ",")})};
    return measure;
}

// An optional member that must be an object when present (null included).
const Json* optionalObject(const Json& object, const char* key, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end()) return nullptr;
    // null is present but is not an object, so "volante": null is refused rather than treated as
    // missing.
    if (!found->is_object()) wrongKind(key, where);
    return &*found;
}

TParametroArquivo readMark(const Json& element, std::size_t index) {
    const std::string where = "template.parametros[" + std::to_string(index) + "].";
    // The item message counts from 1 while `where` counts from 0: the third element is item 3 but
    // "template.parametros[2].".
    if (!element.is_object())
        throw ReadError{texts::fillText(texts::kItemNaoObjeto, {std::to_string(index + 1)})};
    TParametroArquivo mark;
    mark.Id = requiredInteger(element, "id", where);
    mark.Descricao = requiredString(element, "descricao", where);
    // tag is lenient: when it is missing, null or not a string, Tag keeps its default.
    if (const auto tag = element.find("tag"); tag != element.end() && tag->is_string())
        mark.Tag = tag->get<std::string>();
    mark.Grupo = requiredString(element, "grupo", where);
    mark.ImagemIndex = requiredInteger(element, "imagem_index", where);
    mark.Topo = requiredMeasure(element, "topo", where);
    mark.Esquerda = requiredMeasure(element, "esquerda", where);
    mark.Altura = requiredMeasure(element, "altura", where);
    mark.Largura = requiredMeasure(element, "largura", where);
    return mark;
}

Json parse(std::string_view bytes) {
    const std::string_view text = platform::withoutUtf8ByteOrderMark(bytes);
    // With exceptions disabled, bad JSON gives a discarded value instead of throwing a
    // parse_error, which the ReadError catch would not stop. The byte order mark is removed first
    // because the parser rejects it.
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) throw ReadError{texts::kTemplateNaoJson};
    // contains runs first, so operator[] on the non-const document never inserts a member.
    if (!document.is_object() || !document.contains("template") ||
        !document["template"].is_object())
        throw ReadError{texts::kTemplateSemObjeto};
    return document;
}

TTemplateArquivo readTemplate(std::string_view bytes) {
    const Json document = parse(bytes);
    const Json& root = document.at("template");
    const std::string where = "template.";
    TTemplateArquivo modelo;
    modelo.Nome = requiredString(root, "nome", where);
    modelo.Versao = requiredString(root, "versao", where);
    modelo.LoteriaId = requiredInteger(root, "id_loteria", where);
    modelo.LoteriaDescricao = requiredString(root, "loteria", where);
    // The id is checked after the four required members, so a missing "loteria" is reported before
    // an invalid id.
    if (!IdLoteriaValido(modelo.LoteriaId))
        throw ReadError{
            texts::fillText(texts::kTemplateLoteriaInvalida, {std::to_string(modelo.LoteriaId)})};
    if (const Json* slip = optionalObject(root, "volante", where)) {
        const std::string slipWhere = "template.volante.";
        modelo.Volante = TVolanteArquivo{requiredMeasure(*slip, "altura", slipWhere),
                                         requiredMeasure(*slip, "largura", slipWhere),
                                         optionalInteger(*slip, "cota_inicial", slipWhere),
                                         optionalInteger(*slip, "cota_fim", slipWhere)};
    }
    if (const Json* footer = optionalObject(root, "rodape", where)) {
        const std::string footerWhere = "template.rodape.";
        TRodapeJogo box;
        box.Altura = requiredMeasure(*footer, "altura", footerWhere);
        box.Largura = requiredMeasure(*footer, "largura", footerWhere);
        box.Topo = requiredMeasure(*footer, "topo", footerWhere);
        box.Esquerda = requiredMeasure(*footer, "esquerda", footerWhere);
        modelo.Rodape = box;
    }
    // An absent "parametros" leaves Parametros unset; a present array, even an empty one, sets it.
    if (const auto marks = root.find("parametros"); marks != root.end()) {
        if (!marks->is_array()) wrongKind("parametros", where);
        std::vector<TParametroArquivo> read;
        // An error in any mark aborts the whole read, so no partial template is returned.
        for (std::size_t index = 0; index < marks->size(); ++index)
            read.push_back(readMark((*marks)[index], index));
        modelo.Parametros = std::move(read);
    }
    return modelo;
}

}  // namespace

bool MedidaNoIntervalo(long double mm) {
    // Written so that a NaN fails both comparisons.
    return mm >= kMenorMedida && mm <= kMaiorMedida;
}

std::string EscreverTemplate(const TTemplateArquivo& modelo) {
    // Absent sections are written with default values, so a template read back after writing
    // always has Volante and Rodape set.
    const TVolanteArquivo slip = modelo.Volante.value_or(TVolanteArquivo{});
    const TRodapeJogo footer = modelo.Rodape.value_or(TRodapeJogo{});
    JsonWriter writer;
    // versao_id is written, but readTemplate never reads it.
    writer.beginObject().member("versao_id", kVersaoFormatoTemplate).key("template").beginObject();
    writer.member("nome", modelo.Nome)
        .member("versao", modelo.Versao)
        .member("id_loteria", modelo.LoteriaId)
        .member("loteria", modelo.LoteriaDescricao);
    writer.key("volante")
        .beginObject()
        .member("altura", slip.Altura)
        .member("largura", slip.Largura)
        .member("cota_inicial", slip.CotaInicial)
        .member("cota_fim", slip.CotaFinal)
        .endObject();
    writer.key("rodape")
        .beginObject()
        .member("altura", footer.Altura)
        .member("largura", footer.Largura)
        .member("topo", footer.Topo)
        .member("esquerda", footer.Esquerda)
        .endObject();
    writer.key("parametros").beginArray();
    for (const TParametroArquivo& mark :
         modelo.Parametros.value_or(std::vector<TParametroArquivo>{}))
        writer.beginObject()
            .member("id", mark.Id)
            .member("descricao", mark.Descricao)
            .member("tag", mark.Tag)
            .member("grupo", mark.Grupo)
            .member("imagem_index", mark.ImagemIndex)
            .member("topo", mark.Topo)
            .member("esquerda", mark.Esquerda)
            .member("altura", mark.Altura)
            .member("largura", mark.Largura)
            .endObject();
    writer.endArray().endObject().endObject();
    return std::string(platform::kUtf8ByteOrderMark) + writer.text();
}

platform::Result<TTemplateArquivo> LerTemplate(std::string_view bytes) {
    // Only ReadError becomes an Error; any other exception passes through to the caller.
    try {
        return readTemplate(bytes);
    } catch (const ReadError& error) {
        return platform::Error{error.message};
    }
}

platform::Result<TTemplateArquivo> LerArquivoTemplate(const std::string& caminho) {
    platform::Result<std::string> bytes = platform::readSmallFile(caminho, kLargestTemplate);
    if (!bytes) return bytes.error();
    platform::Result<TTemplateArquivo> modelo = LerTemplate(bytes.value());
    // Format errors get the path as context; readSmallFile's errors are returned as they come.
    if (!modelo) return modelo.error().withContext(caminho + ": ");
    return modelo;
}

std::vector<TTemplateListado> ListarTemplates(const std::string& pasta) {
    std::vector<TTemplateListado> listed;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an empty list instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(pasta, error)) {
        // The extension comparison is case-sensitive, so a file ending in ".TIVRM" is skipped.
        if (entry.path().extension() != ".tivrm" || !entry.is_regular_file(error)) continue;
        platform::Result<std::string> bytes =
            platform::readSmallFile(entry.path(), kLargestTemplate);
        if (!bytes) continue;
        try {
            const Json document = parse(bytes.value());
            const Json& root = document.at("template");
            // Only nome, versao and loteria are checked here, so a listed template may still fail
            // LerArquivoTemplate on its marks or lottery id. The empty `where` makes messages name
            // the bare key, though they are discarded.
            listed.push_back({entry.path().string(), requiredString(root, "nome", ""),
                              requiredString(root, "versao", ""),
                              requiredString(root, "loteria", "")});
        } catch (const ReadError&) {
            continue;
        }
    }
    // Sorted by full path because directory_iterator gives no defined order.
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.Arquivo < b.Arquivo; });
    return listed;
}

}  // namespace print
