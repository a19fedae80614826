/*
 * Answers questions about the repair command's lottery keys from the shared lottery table and
 * assembles the tool's command tree. The root gets four subcommands, all built from the one
 * environment passed in, and the version subcommand is defined here.
 */
#include "tools/core/root_cmd.h"

#include <array>

#include "shared/core/lotteries.h"
#include "tools/core/texts.h"

namespace tools {
namespace {

// The repair command lists its keys in this order.
constexpr std::array<std::string_view, 9> kRepairOrder{"megasena",  "duplasena", "quina",
                                                       "lotomania", "lotofacil", "timemania",
                                                       "supersete", "diasorte",  "milionaria"};

}  // namespace

bool IsValidLottery(const std::string& name) {
    // A null lookup means the key is unknown.
    return shared::lotteryByKey(name) != nullptr;
}

// Joins the nine keys of kRepairOrder with ", ", giving "megasena, duplasena, ..., milionaria";
// the first key gets no separator because keys is still empty.
std::string GetValidLotteries() {
    std::string keys;
    for (const std::string_view key : kRepairOrder) {
        if (!keys.empty()) keys += ", ";
        keys += key;
    }
    return keys;
}

// Joins with a bare comma, unlike GetValidLotteries, so tables a and b give "a,b"; a known lottery
// with no tables also yields an empty text.
std::string GetLotteryTables(const std::string& name) {
    const shared::Lottery* lottery = shared::lotteryByKey(name);
    if (lottery == nullptr) return {};
    std::string tables;
    for (const std::string_view table : lottery->resultsTables()) {
        if (!tables.empty()) tables += ",";
        tables += table;
    }
    return tables;
}

std::unique_ptr<TCommand> TRootCommands::CreateRootCommand(ToolEnvironment& environment) {
    auto root =
        std::make_unique<TCommand>(environment.console, texts::kToolName,
                                   texts::kToolShortDescription, texts::kToolLongDescription);
    // Marked as root and given the tool version, the same value the version subcommand prints.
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
