/*
 * Maps lottery names to the results tables that store them and builds the root command with its
 * subcommands. Lookups all go through GetLotteryTables, which both IsValidLottery and the repair
 * command use.
 */
#include "tools/root_cmd.h"

#include <array>

#include "tools/texts.h"

namespace tools {
namespace {

struct LotteryTables {
    const char* key;
    const char* tables;
};

// Each key maps to comma-separated table names; duplasena is the one with two tables. Every tables
// text is non-empty, which IsValidLottery relies on.
constexpr std::array<LotteryTables, 9> kLotteries{{
    {"megasena", "mega_sena"},
    {"duplasena", "dupla_sena_01,dupla_sena_02"},
    {"quina", "quina"},
    {"lotomania", "lotomania"},
    {"lotofacil", "lotofacil"},
    {"timemania", "timemania"},
    {"supersete", "super_sete"},
    {"diasorte", "dia_sorte"},
    {"milionaria", "milionaria"},
}};

// Folds only A to Z, so "MegaSena" matches "megasena", while any other byte must match exactly.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

bool IsValidLottery(const std::string& name) {
    return !GetLotteryTables(name).empty();
}

// Joins the keys in array order, giving "megasena, duplasena, quina" and so on.
std::string GetValidLotteries() {
    std::string keys;
    for (const LotteryTables& lottery : kLotteries) {
        if (!keys.empty()) keys += ", ";
        keys += lottery.key;
    }
    return keys;
}

// Returns the tables of the first key that matches, or an empty string when none does.
std::string GetLotteryTables(const std::string& name) {
    for (const LotteryTables& lottery : kLotteries)
        if (equalsIgnoringAsciiCase(name, lottery.key)) return lottery.tables;
    return {};
}

// The order of the AddSubCommand calls below is the order in which the subcommands are registered.
std::unique_ptr<TCommand> TRootCommands::CreateRootCommand(ToolEnvironment& environment) {
    auto root =
        std::make_unique<TCommand>(environment.console, texts::kToolName,
                                   texts::kToolShortDescription, texts::kToolLongDescription);
    root->SetIsRoot(true);
    root->SetVersion(kToolVersion);
    root->AddSubCommand(CreateVersionAllCommand(environment));
    root->AddSubCommand(CreateFixDelBDCommand(environment));
    root->AddSubCommand(VersionCommand(environment));
    root->AddSubCommand(UpdateCommand(environment));
    return root;
}

std::unique_ptr<TCommand> TRootCommands::VersionCommand(ToolEnvironment& environment) {
    return std::make_unique<TCommand>(
        environment.console, texts::kVersionName, texts::kVersionShort, texts::kVersionLong,
        [](const TCommandParameters&, const TPrintLnProc& printLn) {
            printLn(formatText(texts::kToolVersionLine, {kToolVersion}), kColorInformation);
            printLn(formatText(texts::kToolDateLine, {texts::kReleaseDate}), kColorInformation);
            return TCommandOutcome::succeeded;
        });
}

}  // namespace tools
