#pragma once

// The nine lotteries as every program of the suite names them: the key of the
// settings files and of the repair command, the print catalogue's id, the
// display name, and the tables of the host program's results database.

#include <array>
#include <string_view>
#include <vector>

namespace shared {

struct Lottery {
    std::string_view key;  // "megasena"; tasks.json, profiles.json, fixdelbd
    int catalogueId;       // the print catalogue's loterias.id (1 to 9)
    std::string_view displayName;
    // The results tables, in the order the draws are numbered; the second is
    // empty for a lottery with one draw per contest.
    std::array<std::string_view, 2> resultsTableSlots;

    std::vector<std::string_view> resultsTables() const;
};

// In the order of the catalogue ids.
inline constexpr std::array<Lottery, 9> kLotteries{{
    {"megasena", 1, "Mega-Sena", {"mega_sena", ""}},
    {"duplasena", 2, "Dupla Sena", {"dupla_sena_01", "dupla_sena_02"}},
    {"lotofacil", 3, "Lotofácil", {"lotofacil", ""}},
    {"lotomania", 4, "Lotomania", {"lotomania", ""}},
    {"quina", 5, "Quina", {"quina", ""}},
    {"timemania", 6, "Timemania", {"timemania", ""}},
    {"diasorte", 7, "Dia de Sorte", {"dia_sorte", ""}},
    {"supersete", 8, "Super Sete", {"super_sete", ""}},
    {"milionaria", 9, "+Milionária", {"milionaria", ""}},
}};

// The lottery of a key, ignoring the case of ASCII letters; nullptr when
// there is none.
const Lottery* lotteryByKey(std::string_view key);

// The lottery of a catalogue id; nullptr outside 1 to 9.
const Lottery* lotteryByCatalogueId(int id);

}  // namespace shared
