/*
 * Maps a game index to its display name and its results table, and loads a game's settings from
 * the config.ini section named after that game, using a default for each missing or unreadable
 * value.
 */
#include "pluginsupport/sdk/info_jogo.h"

#include <algorithm>
#include <string_view>

#include "shared/core/lotteries.h"

namespace plgsdk {
namespace {

// Indexes 0 to 7, with 7 for the custom game.
constexpr std::array<const char*, 8> kNomesJogos = {"Mega Sena",    "Quina",        "Dupla Sena",
                                                    "Lotomania",    "Lotofácil",    "TimeMania",
                                                    "Dia de Sorte", "Personalizado"};

// The lottery of each game that has results; "Personalizado" has none.
constexpr std::array<std::string_view, 7> kChavesLoterias = {
    "megasena", "quina", "duplasena", "lotomania", "lotofacil", "timemania", "diasorte"};

constexpr int kDuplaSena = 2;

}  // namespace

std::string nomeJogo(int game) {
    // Any index outside 0 to 7 yields an empty name.
    if (game < 0 || game >= static_cast<int>(kNomesJogos.size())) return {};
    return kNomesJogos[static_cast<std::size_t>(game)];
}

std::string tabelaJogo(int game, int variant) {
    // Index 7 and beyond have no results table and yield an empty name.
    if (game < 0 || game >= static_cast<int>(kChavesLoterias.size())) return {};
    const shared::Lottery* lottery =
        shared::lotteryByKey(kChavesLoterias[static_cast<std::size_t>(game)]);
    // Dupla Sena keeps its two draws apart: variant 1 is the first draw.
    const std::size_t draw = game == kDuplaSena && variant != 1 ? 1 : 0;
    return std::string(lottery->resultsTableSlots[draw]);
}

TInfoJogo TInfoJogo::carregar(int game, int variant, const platform::IniFile& config) {
    TInfoJogo info;
    info.idJogo = game;
    info.nomeJogo = plgsdk::nomeJogo(game);
    info.tabelaJogo = plgsdk::tabelaJogo(game, variant);
    // The section is the display name, so game 1 reads from "Quina".
    const std::string& section = info.nomeJogo;
    const auto read = [&](const char* key) { return config.value(section, key); };
    // media_rateio comes from the shared "Config" section rather than the game's own section, with
    // a default of 5.
    info.mediaRateio = platform::integerOr(config.value("Config", "media_rateio"), 5);
    info.inicio = platform::integerOr(read("inicio"), 0);
    info.fim = platform::integerOr(read("fim"), 0);
    info.premInicio = platform::integerOr(read("prem_inicio"), 0);
    info.premFim = platform::integerOr(read("prem_fim"), 0);
    info.dezena = platform::integerOr(read("dezena"), 0);
    info.max = platform::integerOr(read("max"), 0);
    info.lerCasaH = platform::integerOr(read("ler_casah"), 0);
    info.lerCasaV = platform::integerOr(read("ler_casav"), 0);
    info.cor = platform::colourOr(read("cor"), 0xFFFFFF);
    info.corGrad = platform::colourOr(read("corgrad"), 0xFFFFFF);
    // Values are read for keys "dezena" through "max", clipped to the array's bounds. With dezena
    // 1 and max 60, keys "1" to "60" are read and a missing key gives 0. For the custom game the
    // array is left as constructed.
    if (game != kJogoPersonalizado) {
        const int first = std::max(info.dezena, 0);
        const int last =
            std::min<std::int32_t>(info.max, static_cast<int>(info.valoresDezenas.size()) - 1);
        for (int number = first; number <= last; ++number)
            info.valoresDezenas[static_cast<std::size_t>(number)] =
                platform::decimalOr(read(std::to_string(number).c_str()), 0);
    }
    return info;
}

}  // namespace plgsdk
