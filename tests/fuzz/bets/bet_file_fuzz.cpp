// Feeds arbitrary bytes through the bet-file reader, the validation against
// the rules of several lotteries and the mapping to slip marks. Besides
// crashes it catches two broken promises: a report that disagrees with its
// verdict, and a file that passes validation but cannot be mapped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text_encoding.h"
#include "platform/text_lines.h"
#include "print/bets/bet_file_reader.h"
#include "print/bets/bet_line.h"
#include "print/bets/bet_mapper.h"
#include "print/bets/bet_validation.h"

namespace {

// One lottery under test: its kind, the rules that ValidarJogos checks, and the team list handed
// to BetMapper. The team list is empty for all but TimeMania.
struct Lottery {
    print::TLoteria loteria;
    print::TLoteriaInfo regras;
    std::vector<print::TTimeManiaItem> times;
};

// Rules are the number range inicio..fim, dezena, max, a format string and the item names: months,
// teams or clover values.
print::TLoteriaInfo rules(int inicio, int fim, int dezena, int max, std::string formatacao,
                          std::vector<std::string> itens) {
    print::TLoteriaInfo info;
    info.Inicio = inicio;
    info.Fim = fim;
    info.Dezena = dezena;
    info.Max = max;
    info.Formatacao = std::move(formatacao);
    info.DataItem = std::move(itens);
    return info;
}

// Every mark gets Id 1 and block 1; only the group and tag differ.
print::TParametroItem mark(std::string grupo, std::string tag) {
    print::TParametroItem item;
    item.Id = 1;
    item.IdBloco = 1;
    item.Grupo = std::move(grupo);
    item.Tag = std::move(tag);
    return item;
}

// SuperSete's range starts at 0, so it is the one lottery where 0 is a valid number.
std::vector<Lottery> lotteries() {
    const std::vector<std::string> months{"Janeiro",  "Fevereiro", "Março",    "Abril",
                                          "Maio",     "Junho",     "Julho",    "Agosto",
                                          "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // As the catalogue gives them: upper case for the letters a to z only.
    const std::vector<print::TTimeManiaItem> teams{{"SãO PAULO", "time_1"}, {"GRêMIO", "time_2"}};
    return {
        {print::TLoteria::lMegaSena, rules(1, 60, 6, 15, "", {}), {}},
        {print::TLoteria::lDiaSorte, rules(1, 31, 7, 15, "dezenas|mes", months), {}},
        {print::TLoteria::lTimeMania, rules(1, 80, 10, 10, "dezenas|time", {"São Paulo", "Grêmio"}),
         teams},
        {print::TLoteria::lMilionaria,
         rules(1, 50, 6, 12, "dezenas|trevos min=2 max=6", {"1", "2", "3", "4", "5", "6"}),
         {}},
        {print::TLoteria::lSuperSete, rules(0, 9, 7, 21, "", {}), {}},
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process, because the lottery set is the same for every input.
    static const std::vector<Lottery> kLotteries = lotteries();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes are decoded as Windows text and cut into lines, and empty lines are dropped before
    // any validation.
    const std::vector<std::string> lines =
        print::RemoverLinhasVazias(platform::splitTextLines(platform::decodeWindowsText(bytes)));
    for (const Lottery& lottery : kLotteries) {
        const print::TValidacaoJogos result = print::ValidarJogos(lottery.regras, lines);
        // A valid verdict must come with an empty report, and an invalid one with a non-empty
        // report.
        if (result.Valido != result.Relatorio.empty()) std::abort();
        // Mapping is tried only on valid, non-empty input. The count of numbers per line is taken
        // from the first line.
        if (!result.Valido || lines.empty()) continue;
        print::SlipRunOptions options;
        options.loteria = lottery.loteria;
        options.dezenasPorLinha = print::ContarDezenasPrimeiraLinha(lines);
        // Every lottery gets the same three marks, one each for the numbers, month and clover
        // groups.
        const print::BetMapper mapper(
            {mark("Grupo Dezenas A", "dz_gra_01"), mark("Grupo Mês A", "mes_gra_3"),
             mark("Grupo Trevos A", "ntrva_1")},
            lottery.times);
        // A file that passed validation must always map to slips; a failure aborts.
        if (!mapper.MontarCartoes(lines, options).ok()) std::abort();
    }
    return 0;
}
