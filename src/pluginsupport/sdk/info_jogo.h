#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pluginsupport/sdk/config_ini.h"

namespace plgsdk {

inline constexpr int kJogoPersonalizado = 7;

// The section name of a game in config.ini ("Mega Sena", ..., "Personalizado");
// empty for an unknown game.
std::string nomeJogo(int game);

// The results table of a game ("dupla_sena_01" for the first Dupla Sena draw,
// variant 1; "dupla_sena_02" for any other variant); empty for a game without
// results.
std::string tabelaJogo(int game, int variant);

// The settings of one game, from its section of config.ini.
struct TInfoJogo {
    int idJogo = 0;
    std::string nomeJogo;
    std::string tabelaJogo;
    std::int32_t mediaRateio = 5;
    std::int32_t inicio = 0;
    std::int32_t fim = 0;
    std::int32_t premInicio = 0;
    std::int32_t premFim = 0;
    std::int32_t dezena = 0;  // the game's first number
    std::int32_t max = 0;     // the game's last number
    std::int32_t lerCasaH = 0;
    std::int32_t lerCasaV = 0;
    std::int32_t cor = 0xFFFFFF;
    std::int32_t corGrad = 0xFFFFFF;
    // The value of each number 0 to 99; numbers outside that range are not kept.
    std::array<double, 100> valoresDezenas{};

    // Reads the game's settings; missing or unreadable values take their
    // defaults, so a file without the game's section still names the table.
    static TInfoJogo carregar(int game, int variant, const platform::IniFile& config);
};

}  // namespace plgsdk
