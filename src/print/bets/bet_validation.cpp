/*
 * Checks each line of a bet file against one lottery's rules and turns every defect into a filled
 * report text. ValidarJogos builds a Validator over the rules, and the Validator runs checkLine on
 * each line in order. checkLine splits the line, checks its number tokens (repeats, count, values)
 * and then the extras segment; each defect goes through report, which also clears Valido. The set
 * of token counts is shared across lines, so after the last line one more entry is added when the
 * lines hold different counts.
 */
#include "print/bets/bet_validation.h"

#include <optional>
#include <set>

#include "platform/text_trim.h"
#include "print/bets/accents.h"
#include "print/bets/bet_line.h"
#include "print/core/print_texts.h"
#include "print/core/vrm_functions.h"

namespace print {
namespace {

using texts::fillText;

// The whole number that follows the first `key` in the format text; 1 when
// no digit follows it.
int boundAfter(const std::string& formatacao, const std::string& key) {
    // Only called after the key was found, so the search cannot miss; digits stop at the first
    // non-digit, so "max=12x" reads 12.
    const std::size_t start = formatacao.find(key) + key.size();
    std::size_t end = start;
    while (end < formatacao.size() && formatacao[end] >= '0' && formatacao[end] <= '9') ++end;
    return parseWholeNumber(std::string_view(formatacao).substr(start, end - start)).value_or(1);
}

// The first token that repeats an earlier one. Numbers compare by value ("5"
// repeats "05": both would fill the same mark), other tokens as written.
std::optional<std::string> firstRepeatedNumber(const std::vector<std::string>& tokens) {
    std::set<int> values;
    std::set<std::string> others;
    for (const std::string& token : tokens) {
        const std::optional<int> value = parseWholeNumber(token);
        const bool repeated = value ? !values.insert(*value).second : !others.insert(token).second;
        if (repeated) return token;
    }
    return std::nullopt;
}

std::optional<std::string> firstRepeatedText(const std::vector<std::string>& items) {
    std::set<std::string> seen;
    for (const std::string& item : items) {
        if (!seen.insert(item).second) return item;
    }
    return std::nullopt;
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

class Validator {
public:
    // Extras are allowed only when the format has a "|" and the lottery lists items. Several
    // extras need both "min=" and "max="; otherwise one extra is expected and the bounds stay 1.
    explicit Validator(const TLoteriaInfo& regras)
        : regras_(regras),
          allowedItems_(regras.DataItem),
          extrasAllowed_(contains(regras.Formatacao, "|") && !regras.DataItem.empty()),
          severalExtras_(contains(regras.Formatacao, "min=") &&
                         contains(regras.Formatacao, "max=")) {
        if (severalExtras_) {
            minExtras_ = boundAfter(regras.Formatacao, "min=");
            maxExtras_ = boundAfter(regras.Formatacao, "max=");
        }
    }

    TValidacaoJogos run(const std::vector<std::string>& linhas) {
        // Lines are numbered from 1, blank ones included, so report numbers match the file.
        for (std::size_t i = 0; i < linhas.size(); ++i) checkLine(std::to_string(i + 1), linhas[i]);
        // For example, lines with 6, 6 and 7 tokens leave {6, 7} in the set and give this entry
        // once, after all per-line entries.
        if (counts_.size() > 1) report(texts::kQuantidadesInconsistentes);
        return result_;
    }

private:
    void report(std::string message) {
        result_.Valido = false;
        result_.Relatorio.push_back(std::move(message));
    }

    void checkLine(const std::string& n, const std::string& linha) {
        if (platform::trimmed(linha).empty()) return;
        const std::vector<std::string> segments = splitSegments(linha);
        // A line without a second segment stops here when extras are allowed, so its tokens go
        // unchecked and its count does not join the set.
        if (extrasAllowed_ && segments.size() < 2) {
            report(fillText(texts::kExtrasObrigatorios, {n}));
            return;
        }
        const std::vector<std::string> tokens = numberTokens(segments);
        // A repeat does not end the line: the count and value checks still run and may add entries
        // for the same line.
        if (const auto repeated = firstRepeatedNumber(tokens)) {
            report(fillText(texts::kDezenaRepetida, {n, *repeated}));
        }
        const auto count = static_cast<long long>(tokens.size());
        // Dezena is the fewest and Max the most numbers a line may hold; with 6 and 15, a line of
        // 5 or 16 tokens is reported.
        if (count < regras_.Dezena || count > regras_.Max) {
            report(fillText(texts::kQuantidadeDezenas,
                            {n, std::to_string(regras_.Dezena), std::to_string(regras_.Max)}));
        }
        counts_.insert(tokens.size());
        checkValues(n, tokens);
        // Extras are checked even when not allowed, so a second segment on a lottery without
        // extras gets its own entry.
        if (segments.size() >= 2) checkExtras(n, segments[1]);
    }

    void checkValues(const std::string& n, const std::vector<std::string>& tokens) {
        for (const std::string& token : tokens) {
            const std::optional<int> value = parseWholeNumber(token);
            if (!value) {
                report(fillText(texts::kDezenaInvalida, {n, token}));
                // The first token that is not a number ends the value checks for the line, so
                // later tokens are not reported.
                return;
            }
            if (*value < regras_.Inicio || *value > regras_.Fim) {
                report(fillText(
                    texts::kDezenaForaIntervalo,
                    {n, token, std::to_string(regras_.Inicio), std::to_string(regras_.Fim)}));
            }
        }
    }

    void checkExtras(const std::string& n, const std::string& segment) {
        if (!extrasAllowed_) {
            report(fillText(texts::kExtrasNaoPermitidos, {n}));
            return;
        }
        std::vector<std::string> items;
        if (severalExtras_) {
            items = splitTokens(segment);
            const auto count = static_cast<long long>(items.size());
            if (count < minExtras_ || count > maxExtras_) {
                report(fillText(texts::kQuantidadeExtras,
                                {n, std::to_string(minExtras_), std::to_string(maxExtras_)}));
            }
            if (const auto repeated = firstRepeatedText(items)) {
                report(fillText(texts::kExtraRepetido, {n, *repeated}));
            }
        } else {
            // With one extra, the whole trimmed segment is the single item, so no count or repeat
            // check applies.
            items.emplace_back(platform::trimmed(segment));
        }
        for (const std::string& item : items) {
            // Every item the lottery's list does not permit gets its own entry, so a repeated
            // invalid item is reported once per occurrence.
            if (!allowedItems_.permits(item)) {
                report(fillText(texts::kExtraInvalido, {n, item}));
            }
        }
    }

    const TLoteriaInfo& regras_;
    const AllowedItems allowedItems_;
    const bool extrasAllowed_;
    const bool severalExtras_;
    int minExtras_ = 1;
    int maxExtras_ = 1;
    std::set<std::size_t> counts_;
    TValidacaoJogos result_;
};

}  // namespace

TValidacaoJogos ValidarJogos(const TLoteriaInfo& regras, const std::vector<std::string>& linhas) {
    return Validator(regras).run(linhas);
}

platform::Result<TValidacaoJogos> ValidarJogos(TSQLiteHelper* catalogo, int idLoteria,
                                               const std::vector<std::string>& linhas) {
    TLoteriaInfo regras;
    if (platform::Status status = CarregarInfoLoteria(catalogo, idLoteria, regras); !status) {
        return status.error();
    }
    return ValidarJogos(regras, linhas);
}

}  // namespace print
