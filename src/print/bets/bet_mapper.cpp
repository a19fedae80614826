/*
 * Maps bet lines to the placed marks of a template. The constructor indexes the marks by
 * upper-case tag, and the clubs and months by accent-free name. MontarCartoes then reads the group
 * letters from the group names of the marks, builds the slip-wide marks once, pairs each line with
 * a letter in turn and cuts the games into slips of one game per letter. Each game's numbers and
 * extras become tag strings that are looked up among the indexed marks; a tag that no mark carries
 * adds nothing. CarregarTimes reads clubs from the catalogue in the form the constructor takes.
 */
#include "print/bets/bet_mapper.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/text_trim.h"
#include "print/bets/accents.h"
#include "print/bets/bet_line.h"
#include "print/core/catalogue_queries.h"
#include "print/core/print_texts.h"

namespace print {
namespace {

using texts::fillText;

// Month n sits at index n-1. The constructor indexes each name without accents, so "MARÇO" is
// found as "MARCO".
constexpr std::array<const char*, 12> kMeses = {"JANEIRO",  "FEVEREIRO", "MARÇO",    "ABRIL",
                                                "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                                                "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};

std::string upperByLocale(const std::string& text) {
    return QLocale().toUpper(QString::fromStdString(text)).toStdString();
}

std::string lowerByLocale(const std::string& text) {
    return QLocale().toLower(QString::fromStdString(text)).toStdString();
}

// Only ASCII a to z change; the bytes of a multi-byte UTF-8 letter lie outside that range and stay
// as they are.
std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    return QString::fromStdString(text).startsWith(QString::fromUtf8(prefix), Qt::CaseInsensitive);
}

platform::Error errorText(std::string text) {
    return platform::Error{std::move(text)};
}

// Whether an entry of the Surpresinha or Teimosinha list chooses something.
bool choosesEntry(const std::string& entry, const char* nothing) {
    // An entry without digits chooses nothing, since its tag is made only from its digits.
    return entry != nothing && !entry.empty() && !ExtrairDigitos(entry).empty();
}

std::string numberTag(TLoteria loteria, const std::string& g, int v) {
    // Super Sete tags keep the bare value ("cda_5"); the others pad it to two digits, so letter
    // "a" and 5 give "dz_gra_05".
    if (loteria == TLoteria::lSuperSete) return "cd" + g + "_" + std::to_string(v);
    std::array<char, 16> digits{};
    std::snprintf(digits.data(), digits.size(), "%.2d", v);
    return "dz_gr" + g + "_" + digits.data();
}

}  // namespace

std::string ExtrairDigitos(const std::string& text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

bool ContemTexto(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::vector<std::string> letrasDaLoteria(TLoteria loteria, const TGrupoParametroBloco& grupos) {
    switch (loteria) {
        case TLoteria::lDiaSorte:
            return grupos.Mes;
        case TLoteria::lMilionaria:
            return grupos.Trevos;
        default:
            return grupos.Dezenas;
    }
}

std::vector<TTimeManiaItem> CarregarTimes(TSQLiteHelper* catalogo) {
    std::vector<TTimeManiaItem> times;
    if (catalogo == nullptr) return times;
    const TResultadoConsulta result = catalogo->ExecuteSelect(kConsultaTimes);
    // Reads rows from index 0 up and stops at the first index that has no time cell in the result.
    for (int i = 0; result.contains(ChaveCelula("time", i)); ++i) {
        times.push_back({upperAscii(LerTexto(result, ChaveCelula("time", i))),
                         LerTexto(result, ChaveCelula("tag", i))});
    }
    return times;
}

BetMapper::BetMapper(std::vector<TParametroItem> parametros, std::vector<TTimeManiaItem> times)
    : parametros_(std::move(parametros)) {
    // The first club of a name wins. Months compare without accents, as the
    // validation compares the extras, so every line that passed validation
    // finds its month ("Marco" is March).
    for (const TTimeManiaItem& time : times) clubTags_.emplace(RemoverAcentos(time.Time), time.Tag);
    for (std::size_t i = 0; i < kMeses.size(); ++i) {
        months_.emplace(RemoverAcentos(kMeses[i]), static_cast<int>(i + 1));
    }
    for (const TParametroItem& item : parametros_) {
        // A later mark with the same tag replaces an earlier one.
        if (!item.Tag.empty()) tagParametros_.insert_or_assign(upperByLocale(item.Tag), item);
        // The flag lets MontarTagsExtras add the games-count tag only for templates that place the
        // count box.
        if (item.IdBloco == kBlocoNumeroJogos) temNumeroJogos_ = true;
    }
}

TGrupoParametroBloco BetMapper::AgruparBlocos() const {
    TGrupoParametroBloco grupos;
    for (const TParametroItem& item : parametros_) {
        if (item.Grupo.empty()) continue;
        // The group letter is the last character of the group name and must be A to Z: "Grupo
        // Dezenas B" adds "B". A letter already listed is skipped, which keeps the order of first
        // appearance.
        const char last = item.Grupo.back();
        if (last < 'A' || last > 'Z') continue;
        std::vector<std::string>* target = nullptr;
        // Both number prefixes feed the same letter list. A group name that matches none of the
        // prefixes adds nothing.
        if (startsWithIgnoringCase(item.Grupo, "Grupo Dezenas") ||
            startsWithIgnoringCase(item.Grupo, "Dezenas Super Sete")) {
            target = &grupos.Dezenas;
        } else if (startsWithIgnoringCase(item.Grupo, "Grupo Mês")) {
            target = &grupos.Mes;
        } else if (startsWithIgnoringCase(item.Grupo, "Grupo Trevos")) {
            target = &grupos.Trevos;
        }
        const std::string letter(1, last);
        if (target != nullptr && !ContemTexto(*target, letter)) target->push_back(letter);
    }
    return grupos;
}

std::vector<TJogos> BetMapper::AssociarGrupos(const std::vector<std::string>& linhas,
                                              const std::vector<std::string>& letras) {
    std::vector<TJogos> jogos;
    jogos.reserve(linhas.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // With five lines and the letters A and B, the games get A, B, A, B, A.
        jogos.push_back({linhas[i], letras[i % letras.size()]});
    }
    return jogos;
}

platform::Result<std::vector<std::string>> BetMapper::MontarTagsJogo(
    TLoteria loteria, const std::string& linha, const std::string& letra) const {
    // The letter is trimmed and lower-cased, so every tag of the game uses it in lower case.
    const std::string g = lowerByLocale(std::string(platform::trimmed(letra)));
    const std::vector<std::string> segments = splitSegments(linha);
    std::vector<std::string> tags;
    for (const std::string& token : numberTokens(segments)) {
        // Every token of the first segment must parse. The value is not checked against the slip's
        // range; a number with no placed mark is dropped later by appendIfPlaced.
        const std::optional<int> v = parseWholeNumber(token);
        if (!v) return errorText(fillText(texts::kNumeroInvalido, {token}));
        tags.push_back(numberTag(loteria, g, *v));
    }
    if (segments.size() < 2) return tags;

    const std::string& extras = segments[1];
    switch (loteria) {
        case TLoteria::lTimeMania: {
            // Clubs compare by accent-free upper-case name, as the constructor stored them, and
            // the error shows that accent-free name.
            const std::string name = RemoverAcentos(std::string(platform::trimmed(extras)));
            const auto club = clubTags_.find(name);
            if (club == clubTags_.end())
                return errorText(fillText(texts::kTimeNaoCadastrado, {name}));
            tags.push_back(club->second);
            break;
        }
        case TLoteria::lDiaSorte: {
            const auto month = months_.find(RemoverAcentos(std::string(platform::trimmed(extras))));
            // The month error quotes the extras segment as written, untrimmed.
            if (month == months_.end()) return errorText(fillText(texts::kMesInvalido, {extras}));
            // Letter "a" and "Março" give "mes_gra_3".
            tags.push_back("mes_gr" + g + "_" + std::to_string(month->second));
            break;
        }
        case TLoteria::lMilionaria:
            for (const std::string& token : splitTokens(extras)) {
                const std::optional<int> clover = parseWholeNumber(token);
                if (!clover) return errorText(fillText(texts::kNumeroInvalido, {token}));
                // Each clover token gives its own tag: clover 2 in letter "a" gives "ntrva_2".
                tags.push_back("ntrv" + g + "_" + std::to_string(*clover));
            }
            break;
        // Other lotteries ignore the second segment.
        default:
            break;
    }
    return tags;
}

std::optional<TParametroItem> BetMapper::findByTag(const std::string& tag) const {
    // The key is upper-cased the same way the constructor stored it, so the tag matches in any
    // case.
    const auto found = tagParametros_.find(upperByLocale(tag));
    if (found == tagParametros_.end()) return std::nullopt;
    return found->second;
}

TParametroItem BetMapper::ObterParametroPorTag(const std::string& tag) const {
    if (auto found = findByTag(tag)) return *found;
    TParametroItem empty;
    empty.Id = -1;
    empty.IdBloco = -1;
    empty.ImagemIndex = -1;
    return empty;
}

void BetMapper::appendIfPlaced(std::vector<TParametroItem>& marks, const std::string& tag) const {
    // A tag that no placed mark carries is dropped without error, so a template that lacks a mark
    // still prints the rest of the slip.
    if (auto found = findByTag(tag)) marks.push_back(std::move(*found));
}

platform::Result<std::vector<std::string>> BetMapper::MontarTagsExtras(int dezenas,
                                                                       const SlipExtras& extras,
                                                                       int gruposTrevo) const {
    std::vector<std::string> tags;
    // The games count is the number count of the first line, for example "jg_6".
    if (temNumeroJogos_) tags.push_back("jg_" + std::to_string(dezenas));
    if (choosesEntry(extras.surpresinha, texts::kNenhumaSurpresinha)) {
        tags.push_back("sup_" + ExtrairDigitos(extras.surpresinha));
    }
    if (choosesEntry(extras.teimosinha, texts::kNenhumaTeimosinha)) {
        tags.push_back("tm_" + ExtrairDigitos(extras.teimosinha));
    }
    const std::string quotaDigits = ExtrairDigitos(extras.cotaBolao);
    // The quota is read from every digit of the entry, so "Cota 25" reads 25.
    if (extras.cotaBolao != texts::kNenhumaCotaBolao && !quotaDigits.empty()) {
        // The slip holds a quota as a tens and a units digit, or in the 100 box.
        const std::optional<int> quota = parseWholeNumber(quotaDigits);
        if (!quota || *quota < 1 || *quota > 100) {
            return errorText(fillText(texts::kCotaInvalida, {extras.cotaBolao}));
        }
        const std::string d = std::to_string(*quota);
        // "Cota 100" gives "dz_100", "Cota 7" gives "bu_7", and "Cota 25" gives "bd_2" and "bu_5".
        if (*quota == 100) {
            tags.push_back("dz_100");
        } else if (d.size() == 1) {
            tags.push_back("bu_" + d);
        } else {
            tags.push_back("bd_" + d.substr(0, 1));
            tags.push_back("bu_" + d.substr(1, 1));
        }
    }
    // MontarCartoes passes a clover count only for +Milionária, so only that lottery gets this
    // tag.
    if (gruposTrevo > 0) tags.push_back("ntrv_" + std::to_string(gruposTrevo));
    return tags;
}

platform::Result<std::vector<TParametroItem>> BetMapper::MontarItensExtras(int dezenas,
                                                                           const SlipExtras& extras,
                                                                           int gruposTrevo) const {
    auto tags = MontarTagsExtras(dezenas, extras, gruposTrevo);
    if (!tags) return tags.error();
    std::vector<TParametroItem> marks;
    for (const std::string& tag : tags.value()) appendIfPlaced(marks, tag);
    return marks;
}

std::vector<TParametroItem> BetMapper::ObterItensFixos() const {
    std::vector<TParametroItem> fixed;
    std::copy_if(parametros_.begin(), parametros_.end(), std::back_inserter(fixed),
                 [](const TParametroItem& item) {
                     return item.IdBloco == kBlocoFixoA || item.IdBloco == kBlocoFixoB;
                 });
    return fixed;
}

platform::Result<SlipContent> BetMapper::assembleSlip(
    const std::vector<TJogos>& jogos, int firstNumber, const SlipRunOptions& opcoes,
    const std::vector<TParametroItem>& extras) const {
    SlipContent slip;
    std::string numbers;
    std::string games;
    for (std::size_t i = 0; i < jogos.size(); ++i) {
        // Games are numbered from firstNumber: a first number of 11 and three games give
        // "11,12,13" for the card footer.
        const std::string number = std::to_string(firstNumber + static_cast<int>(i));
        numbers += (i == 0 ? "" : ",") + number;
        games += (i == 0 ? "" : texts::kQuebraRodape) +
                 fillText(texts::kRodapeJogo, {number, jogos[i].Dezena});
        // A bad line fails the whole slip, and the marks already gathered for it are discarded
        // with it.
        auto tags = MontarTagsJogo(opcoes.loteria, jogos[i].Dezena, jogos[i].Letra);
        if (!tags) return tags.error();
        for (const std::string& tag : tags.value()) appendIfPlaced(slip.marcas, tag);
    }
    // Marks go game by game, then the slip-wide extras, then, on A4, the fixed marks.
    slip.marcas.insert(slip.marcas.end(), extras.begin(), extras.end());
    // On A4 the footer lists each game with its line, one per break; otherwise the footer only
    // lists the game numbers.
    if (opcoes.tipoPapel == TTipoPapel::pA4) {
        const std::vector<TParametroItem> fixed = ObterItensFixos();
        slip.marcas.insert(slip.marcas.end(), fixed.begin(), fixed.end());
        slip.rodape = games;
    } else {
        slip.rodape = fillText(texts::kRodapeCartao, {numbers});
    }
    // Every footer ends with the product line after a break.
    slip.rodape += texts::kQuebraRodape + opcoes.linhaProduto;
    return slip;
}

platform::Status BetMapper::MontarCartoes(
    const std::vector<std::string>& linhas, const SlipRunOptions& opcoes,
    const std::function<void(SlipContent)>& receberCartao) const {
    const TGrupoParametroBloco grupos = AgruparBlocos();
    const std::vector<std::string> letras = letrasDaLoteria(opcoes.loteria, grupos);
    // An empty letter list is refused here because AssociarGrupos takes each line's letter modulo
    // the letter count.
    if (letras.empty()) return errorText(texts::kSemGrupos);
    const int gruposTrevo =
        opcoes.loteria == TLoteria::lMilionaria ? static_cast<int>(grupos.Trevos.size()) : 0;
    // The slip-wide marks are the same on every slip, so they are built once, and a bad quota
    // fails before any slip is made.
    auto extras = MontarItensExtras(opcoes.dezenasPorLinha, opcoes.extras, gruposTrevo);
    if (!extras) return extras.error();

    const std::vector<TJogos> jogos = AssociarGrupos(linhas, letras);
    // Each slip takes one game per letter: five lines and two letters give slips of games 1-2, 3-4
    // and 5, numbered from primeiraLinha, primeiraLinha+2 and primeiraLinha+4.
    for (std::size_t first = 0; first < jogos.size(); first += letras.size()) {
        const std::size_t last = std::min(jogos.size(), first + letras.size());
        auto slip =
            assembleSlip({jogos.begin() + static_cast<std::ptrdiff_t>(first),
                          jogos.begin() + static_cast<std::ptrdiff_t>(last)},
                         opcoes.primeiraLinha + static_cast<int>(first), opcoes, extras.value());
        if (!slip) return slip.error();
        // A slip with no mark is skipped, yet its games still count toward the numbering of later
        // slips.
        if (!slip.value().marcas.empty()) receberCartao(std::move(slip).value());
    }
    return {};
}

platform::Result<std::vector<SlipContent>> BetMapper::MontarCartoes(
    const std::vector<std::string>& linhas, const SlipRunOptions& opcoes) const {
    std::vector<SlipContent> slips;
    const platform::Status mapped = MontarCartoes(
        linhas, opcoes, [&slips](SlipContent slip) { slips.push_back(std::move(slip)); });
    // On failure the slips already collected are discarded, so this form returns all slips or
    // none.
    if (!mapped) return mapped.error();
    return slips;
}

}  // namespace print
