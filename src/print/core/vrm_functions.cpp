/*
 * Reads a lottery's rules and initial parameter groups from the catalogue's loterias row, where
 * both are stored as JSON. It also builds the SQL texts for the component and lottery queries and
 * resolves the folders the program works in. The folder functions chain: each calls the one
 * beneath it and passes that error on unchanged. Data paths build on the common data folder, and
 * the catalogue and templates paths build on the executable's folder.
 */
#include "print/core/vrm_functions.h"

#include <array>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/folders.h"
#include "print/core/catalogue_queries.h"
#include "print/core/print_texts.h"
#include "shared/core/lotteries.h"

namespace print {
namespace {

using nlohmann::json;

std::string jsonText(const json& value) {
    // Strings are returned as they are. Numbers and booleans become their JSON text, so 5 gives
    // "5" and true gives "true"; null, arrays and objects give an empty string.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return {};
}

std::string stringMember(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

// A whole number of the rules; 0 when missing, not a number or out of range.
int integerMember(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return 0;
    // Read as a double so that 3.0 and 3.7 are both taken; the cast truncates toward zero, giving
    // 3. The range check keeps a value such as 1e12 out of the int conversion.
    const double value = found->get<double>();
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(value);
}

std::vector<std::string> texts(const json& array) {
    std::vector<std::string> result;
    // Every element yields one string, so positions in the list match positions in the JSON array.
    for (const json& element : array) result.push_back(jsonText(element));
    return result;
}

platform::Status readRules(const std::string& text, TLoteriaInfo& info) {
    // Parsing runs without exceptions. Text that is not JSON comes back discarded and is treated
    // as success, with the rules left at their defaults.
    const json rules = json::parse(text, nullptr, false);
    if (rules.is_discarded()) return {};
    if (!rules.is_object()) return platform::Error{texts::kRegrasNaoObjeto};
    info.Loteria = stringMember(rules, "loteria");
    info.Inicio = integerMember(rules, "inicio");
    info.Fim = integerMember(rules, "fim");
    info.Dezena = integerMember(rules, "dezena");
    info.Max = integerMember(rules, "max");
    info.Formatacao = stringMember(rules, "formatacao");
    // DataItem is replaced only when the key holds an array.
    if (const auto items = rules.find("data_item"); items != rules.end() && items->is_array())
        info.DataItem = texts(*items);
    return {};
}

platform::Status readInitialGroups(const std::string& text, TLoteriaInfo& info) {
    const json groups = json::parse(text, nullptr, false);
    if (groups.is_discarded()) return {};
    if (!groups.is_array()) return platform::Error{texts::kParametrosIniciaisNaoLista};
    for (const json& group : groups)
        info.ParametrosIniciais.push_back(group.is_array() ? texts(group)
                                                           : std::vector<std::string>{});
    return {};
}

platform::Result<std::string> withTrailingSlash(std::string folder) {
    // Refusing an empty folder keeps the result from collapsing to "/", the root.
    if (folder.empty()) return platform::Error{texts::kPastaDadosComunsIndeterminada};
    if (folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

std::string ConsultaComponentes(int idLoteria) {
    // The id is an int converted with to_string, so only digits and a sign enter the SQL text.
    // Components come back in the parameters' ordem.
    return "SELECT i.id, i.tag, b.id as id_bloco, i.descricao, i.altura_mm, i.largura_mm, "
           "b.imagem_index, b.descricao AS grupo FROM parametros p INNER JOIN parametros_itens pi "
           "ON p.id = pi.id_parametro INNER JOIN itens i ON i.id = pi.id_item INNER JOIN blocos b "
           "ON b.id = p.id_bloco WHERE pi.id_jogo = " +
           std::to_string(idLoteria) + " ORDER BY p.ordem ASC";
}

std::string ConsultaInfoLoteria(int idLoteria) {
    return "SELECT info, parametros_iniciais FROM loterias WHERE id = " + std::to_string(idLoteria);
}

platform::Status CarregarInfoLoteria(TSQLiteHelper* conexao, int idLoteria, TLoteriaInfo& info) {
    // Cleared before any check, so every failure leaves info empty.
    info = TLoteriaInfo{};
    const std::string notFound =
        texts::fillText(texts::kLoteriaNaoEncontrada, {std::to_string(idLoteria)});
    if (conexao == nullptr) return platform::Error{notFound};
    const TResultadoConsulta resultado = conexao->ExecuteSelect(ConsultaInfoLoteria(idLoteria));
    // Cells are keyed by column name and row index. A missing "info_0" means the query returned no
    // row.
    if (resultado.find("info_0") == resultado.end()) return platform::Error{notFound};
    TLoteriaInfo read;
    if (platform::Status status = readRules(LerTexto(resultado, "info_0"), read); !status)
        return status;
    if (platform::Status status =
            readInitialGroups(LerTexto(resultado, "parametros_iniciais_0"), read);
        !status)
        return status;
    // The rules are parsed into a local and moved in only after both JSON texts pass, so info is
    // never left half-filled.
    info = std::move(read);
    return {};
}

std::string ObterChaveLoteria(TLoteria loteria) {
    const shared::Lottery* lottery = shared::lotteryByCatalogueId(IdCatalogo(loteria));
    // A value with no catalogue lottery gives an empty key.
    return lottery != nullptr ? std::string(lottery->key) : std::string();
}

platform::Result<std::string> ObterPastaEspecial(TPastaEspecial pasta) {
    platform::Result<std::filesystem::path> folder = pasta == TPastaEspecial::DadosComuns
                                                         ? platform::commonDataFolder()
                                                         : platform::documentsFolder();
    if (!folder) return folder.error();
    return folder.value().string();
}

platform::Result<std::string> ObterPastaDadosComuns() {
    platform::Result<std::string> folder = ObterPastaEspecial(TPastaEspecial::DadosComuns);
    if (!folder) return folder.error();
    return withTrailingSlash(folder.value());
}

platform::Result<std::string> ObterPastaDadosPrint() {
    platform::Result<std::string> folder = ObterPastaDadosComuns();
    if (!folder) return folder.error();
    // The appended "VRM Print/" supplies the trailing slash callers rely on.
    return folder.value() + (platform::suiteDataPath() / "VRM Print/").string();
}

platform::Result<std::string> ObterCaminhoProfiles() {
    platform::Result<std::string> folder = ObterPastaDadosPrint();
    if (!folder) return folder.error();
    return folder.value() + "profiles.json";
}

platform::Result<std::string> ObterPastaPrograma() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running executable. The error_code overload reports
    // failure without throwing.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path())
        return platform::Error{texts::kPastaProgramaIndeterminada};
    return program.parent_path().string();
}

platform::Result<std::string> ObterCaminhoCatalogo() {
    platform::Result<std::string> folder = ObterPastaPrograma();
    if (!folder) return folder.error();
    return (std::filesystem::path(folder.value()) / "db" / "vrm_print.db").string();
}

platform::Result<std::unique_ptr<TSQLiteHelper>> AbrirCatalogo() {
    platform::Result<std::string> path = ObterCaminhoCatalogo();
    if (!path) return path.error();
    // A path error is returned before any open is tried.
    return TSQLiteHelper::Create(path.value());
}

platform::Result<std::string> ObterPastaTemplates() {
    platform::Result<std::string> folder = ObterPastaPrograma();
    if (!folder) return folder.error();
    return (std::filesystem::path(folder.value()) / "templates").string();
}

}  // namespace print
