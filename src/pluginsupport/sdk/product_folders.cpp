/*
 * Maps the kind numbers of the plug-ins' interface to the product's data and document folders and
 * to the host's component names, by table lookup. entryOf turns any kind outside a table into a
 * null entry, which each getter answers with the empty text. A folder path is built from a base
 * folder given by the platform, then the suite's relative path, then the table entry, joined with
 * "/".
 */
#include "pluginsupport/sdk/product_folders.h"

#include <array>
#include <filesystem>

#include "platform/folders.h"

namespace plgsdk {
namespace {

// Indexed by kind: kind 0 is the suite's data folder itself and kind 5 gives ".../Resultados/".
// Kind 7 and above give nothing.
constexpr std::array<const char*, 7> kProgramDataFolders = {
    "", "Config/", "Impressao/", "Tarnelo/", "Matrizes/", "Resultados/", "Som/"};

// Indexed by the kind numbers of the plug-ins' interface.
constexpr std::array<platform::SuiteDocuments, 5> kDocumentsFolders = {
    platform::SuiteDocuments::root, platform::SuiteDocuments::combinationFiles,
    platform::SuiteDocuments::updates, platform::SuiteDocuments::exportedBets,
    platform::SuiteDocuments::myStudies};

// The index is the kind, so the order must not change; kind 0 gives "comb_memo" and kind 26 gives
// "paginas_modulos".
constexpr std::array<const char*, 27> kComponentNames = {"comb_memo",
                                                         "aleatorios_memo",
                                                         "aleatoriospre_memo",
                                                         "aleatorioslinha_linhas",
                                                         "aleatorioslinha_memo",
                                                         "matrizes_memo",
                                                         "conferencia_memo",
                                                         "simulacoes_memo",
                                                         "filtro_memo",
                                                         "editmat_memo",
                                                         "impressao_memo",
                                                         "tabuada_memo",
                                                         "memo_jgocolunas",
                                                         "meus_jogos_memo",
                                                         "comb_seletor_jogos",
                                                         "aleatorios_seletorjogos",
                                                         "aleatoriospre_seletor",
                                                         "aleatorioslinha_selecao",
                                                         "matrizes_selecao",
                                                         "conferencia_selecao",
                                                         "simulacoes_selecao",
                                                         "filtro_selecao",
                                                         "impressao_selecao",
                                                         "jgo_colunas_seletor",
                                                         "comb_meusjogos",
                                                         "time_coracao",
                                                         "paginas_modulos"};

// The base folder with a trailing "/", or empty when it cannot be determined.
QString folderPrefix(const platform::Result<std::filesystem::path>& folder) {
    // A failed base folder gives no prefix, so the path starts at the suite's relative folder.
    if (!folder) return {};
    QString prefix = QString::fromStdString(folder.value().string());
    // Adds "/" only when missing, so a base folder that already ends in "/" does not get a double
    // separator.
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    return prefix;
}

template <typename Entry, std::size_t N>
const Entry* entryOf(const std::array<Entry, N>& table, int kind) {
    // Negative kinds and kinds at or past the table size give null; with the seven-entry table,
    // kind 7 is rejected.
    if (kind < 0 || kind >= static_cast<int>(N)) return nullptr;
    return &table[static_cast<std::size_t>(kind)];
}

}  // namespace

QString GetProgramDataVRM(int kind) {
    const char* const* folder = entryOf(kProgramDataFolders, kind);
    if (folder == nullptr) return {};
    // Each entry is either empty or ends in "/", so every result ends in "/", kind 0 included.
    return folderPrefix(platform::commonDataFolder()) +
           QString::fromStdString(platform::suiteDataPath().string()) + QLatin1Char('/') +
           QLatin1String(*folder);
}

QString GetMyDocumentsVRM(int kind) {
    const platform::SuiteDocuments* folder = entryOf(kDocumentsFolders, kind);
    if (folder == nullptr) return {};
    // The "/" is added after the suite path itself, because these entries are folder identifiers
    // rather than texts.
    return folderPrefix(platform::documentsFolder()) +
           QString::fromStdString(platform::suiteDocumentsPath(*folder).string()) +
           QLatin1Char('/');
}

QString GetNameVRMComponent(int kind) {
    const char* const* name = entryOf(kComponentNames, kind);
    // The names are plain ASCII, so Latin-1 decoding keeps them unchanged.
    return name == nullptr ? QString() : QString::fromLatin1(*name);
}

}  // namespace plgsdk
