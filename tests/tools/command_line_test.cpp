/*
 * Checks the command-line framework in two ways. RootParsing runs the real tool through runTool
 * and compares its whole output and exit status with exact texts. Framework builds its own command
 * tree on a Console that writes to a string stream, reaching parameter types, groups without
 * actions and failing actions that the tool does not declare. The last two tests call
 * LevenshteinDistance and FindSimilarCommands directly, fixing the edit counts and the
 * length-based threshold behind the similar-commands hint. Every expected text is byte exact,
 * including blank lines and trailing newlines.
 */
#include "tools/core/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tool_test_support.h"

using tools_test::runTool;

namespace {

// The root listing keeps this order, which is not alphabetical, and pads every name to the same
// column.
const std::string kRootList =
    "vrm_tools - Gerenciador do Velmora Devezezevize\n"
    "Versão 2.0.0.150\n"
    "\n"
    "Comandos disponíveis:\n"
    "  versionall      Exibe todas as versões do sistema\n"
    "  fixdelbd        Corrige banco de dados de loteria\n"
    "  version         Mostra a versão atual\n"
    "  update          Atualiza a versão do VRM Tools\n";

const std::string kRootHelp =
    "vrm_tools - Gerenciador do Velmora Devezezevize\n"
    "\n"
    "Descrição: Gerencia os recursos e utilitários do Velmora Devezezevize.\n"
    "\n"
    "Subcomandos:\n"
    "  versionall      Exibe todas as versões do sistema\n"
    "  fixdelbd        Corrige banco de dados de loteria\n"
    "  version         Mostra a versão atual\n"
    "  update          Atualiza a versão do VRM Tools\n"
    "\n"
    "Use 'vrm_tools [comando] --help' para ver as opções disponíveis.\n";

// Help for a subcommand with a required parameter; the Use line repeats the command path.
const std::string kFixDelBdHelp =
    "fixdelbd - Corrige banco de dados de loteria\n"
    "\n"
    "Descrição: Corrige problemas no banco de dados de uma loteria específica.\n"
    "\n"
    "Parâmetros:\n"
    "  --loteria: Nome da loteria para corrigir (Obrigatório)\n"
    "\n"
    "Use 'vrm_tools fixdelbd [comando] --help' para ver as opções disponíveis.\n";

// name becomes the test's suffix through the lambda passed to INSTANTIATE_TEST_SUITE_P, so it must
// be unique and made only of letters, digits and underscores.
struct ParsingCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string output;
    int exitStatus;
};

class RootParsing : public testing::TestWithParam<ParsingCase> {};

TEST_P(RootParsing, PrintsExactlyAndEndsWithStatus) {
    const ParsingCase& parsingCase = GetParam();
    const tools_test::ToolRun run = runTool(parsingCase.arguments);
    EXPECT_EQ(run.output, parsingCase.output);
    EXPECT_EQ(run.exitStatus, parsingCase.exitStatus);
}

// A missing required parameter prints the error, one blank line, then the subcommand's full help.
const std::string kMissingLottery =
    "Erro: Parâmetro obrigatório não fornecido: loteria\n\n" + kFixDelBdHelp;

// -h followed by --help prints the help once. Suggestions are case sensitive, so Version is one
// edit from version. fixdelbdxx is two edits from fixdelbd, and the single letter x gets no hint.
// A word after a leaf command is reported against that leaf. A value must follow "=", and
// parameters need two dashes. An undeclared flag does not satisfy --loteria. An empty --loteria=
// passes the required check but fails the lottery list. version ignores every other argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootParsing,
    testing::Values(
        ParsingCase{
            "NoArguments",
            {},
            kRootList + "\nUse 'vrm_tools [comando] --help' para ver as opções disponíveis.\n",
            0},
        ParsingCase{"RootHelp", {"--help"}, kRootHelp, 0},
        ParsingCase{"RootShortHelpOnlyFirst", {"-h", "--help"}, kRootHelp, 0},
        ParsingCase{"SubCommandHelp", {"fixdelbd", "-h"}, kFixDelBdHelp, 0},
        ParsingCase{"Suggestion",
                    {"versio"},
                    "'versio' não é um vrm_tools comando. Digite 'vrm_tools --help'.\n\n"
                    "Os comandos similares são\n\tversion\n",
                    1},
        ParsingCase{"CaseSensitiveNames",
                    {"Version"},
                    "'Version' não é um vrm_tools comando. Digite 'vrm_tools --help'.\n\n"
                    "Os comandos similares são\n\tversion\n",
                    1},
        ParsingCase{"SeveralSuggestionsUpToThreshold",
                    {"fixdelbdxx"},
                    "'fixdelbdxx' não é um vrm_tools comando. Digite 'vrm_tools --help'.\n\n"
                    "Os comandos similares são\n\tfixdelbd\n",
                    1},
        ParsingCase{"ShortWordGetsNoSuggestion",
                    {"x"},
                    "'x' não é um vrm_tools comando. Digite 'vrm_tools --help'.\n",
                    1},
        ParsingCase{"WordAfterLeafCommand",
                    {"version", "extra"},
                    "'extra' não é um version comando. Digite 'vrm_tools --help'.\n",
                    1},
        ParsingCase{"ValueWithoutEquals",
                    {"fixdelbd", "--loteria", "megasena"},
                    "Erro: O parâmetro \"--loteria\" deve usar o formato --param=valor\n",
                    1},
        ParsingCase{"SingleDash",
                    {"fixdelbd", "-loteria=megasena"},
                    "Erro: Parâmetro inválido \"-loteria=megasena\". Use dois traços (--) para "
                    "parâmetros.\n",
                    1},
        ParsingCase{"RequiredMissing", {"fixdelbd"}, kMissingLottery, 1},
        ParsingCase{
            "FlagWithoutValueIsNotTheRequiredOne", {"fixdelbd", "--verbose"}, kMissingLottery, 1},
        ParsingCase{"EmptyValuePassesValidation",
                    {"fixdelbd", "--loteria="},
                    "Loteria inválida. As opções válidas são: megasena, duplasena, quina, "
                    "lotomania, lotofacil, timemania, supersete, diasorte, milionaria\n",
                    1},
        ParsingCase{"UnknownLottery",
                    {"fixdelbd", "--loteria=mega"},
                    "Loteria inválida. As opções válidas são: megasena, duplasena, quina, "
                    "lotomania, lotofacil, timemania, supersete, diasorte, milionaria\n",
                    1},
        ParsingCase{"VersionIgnoresParametersAndWords",
                    {"version", "--x=y", "word", "--flag"},
                    "Versão: 2.0.0.150\nData: 13/12/2024\n",
                    0}),
    [](const testing::TestParamInfo<ParsingCase>& info) { return std::string(info.param.name); });

// A tree of our own to reach what the tool's commands do not declare.
class Framework : public testing::Test {
protected:
    // Builds app with two children: run, whose action copies its parameters into seen_ and sets
    // ran_, and grupo, which has no action and holds vazio. As kRunHelp shows, the third
    // AddParameter argument marks name as required and the fifth gives count its default of 5.
    Framework() : console_(out_, tools::Colors::Off, tools::Spinner::Hidden) {
        root_ = std::make_unique<tools::TCommand>(console_, "app", "Aplicativo", "Um aplicativo.");
        root_->SetIsRoot(true);
        auto run = std::make_unique<tools::TCommand>(
            console_, "run", "Executa", "Executa algo.",
            [this](const tools::TCommandParameters& parameters, const tools::TPrintLnProc&) {
                seen_ = parameters;
                ran_ = true;
                return tools::TCommandOutcome::succeeded;
            });
        run->AddParameter("count", "Quantidade", false, tools::TParameterType::ptInteger, "5");
        run->AddParameter("fast", "Rápido", false, tools::TParameterType::ptBoolean, "");
        run->AddParameter("ratio", "Proporção", false, tools::TParameterType::ptFloat, "");
        run->AddParameter("name", "Nome", true, tools::TParameterType::ptString, "");
        auto group = std::make_unique<tools::TCommand>(console_, "grupo", "Um grupo", "Agrupa.");
        group->AddSubCommand(
            std::make_unique<tools::TCommand>(console_, "vazio", "Sem ação", "Nada."));
        root_->AddSubCommand(std::move(run));
        root_->AddSubCommand(std::move(group));
    }

    // The output and ran_ are reset for each call, but seen_ keeps the parameters from the last
    // run that reached the action.
    std::string execute(std::vector<std::string> arguments) {
        out_.str("");
        ran_ = false;
        root_->SetArguments(std::move(arguments));
        root_->Execute();
        return out_.str();
    }

    // out_ is declared before console_ because console_ is built from it in the initializer list
    // and members are built in declaration order; root_ comes after console_, so it is destroyed
    // first.
    std::ostringstream out_;
    tools::Console console_;
    std::unique_ptr<tools::TCommand> root_;
    tools::TCommandParameters seen_;
    bool ran_ = false;
};

// Parameters are listed in the order they were added, with the default and required marks
// appended.
const std::string kRunHelp =
    "run - Executa\n\nDescrição: Executa algo.\n\nParâmetros:\n"
    "  --count: Quantidade (Padrão: 5)\n"
    "  --fast: Rápido\n"
    "  --ratio: Proporção\n"
    "  --name: Nome (Obrigatório)\n\n"
    "Use 'app run [comando] --help' para ver as opções disponíveis.\n";

TEST_F(Framework, TypeChecksStopAtTheFirstFailureWithHelp) {
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {{"run", "--name=a", "--count=12x"},
         "Erro: Valor inválido para parâmetro count. Esperado: número inteiro"},
        {{"run", "--name=a", "--count=2147483648"},
         "Erro: Valor inválido para parâmetro count. Esperado: número inteiro"},
        {{"run", "--name=a", "--fast=yes"},
         "Erro: Valor inválido para parâmetro fast. Esperado: true ou false"},
        {{"run", "--name=a", "--count=x", "--fast=1"},
         "Erro: Valor inválido para parâmetro count. Esperado: número inteiro"},
        {{"run", "--name=a", "--ratio=1,5"},
         "Erro: Valor inválido para parâmetro ratio. Esperado: número decimal"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.arguments.back());
        EXPECT_EQ(execute(testCase.arguments), testCase.firstLine + "\n\n" + kRunHelp);
        EXPECT_FALSE(ran_);
        EXPECT_TRUE(console_.failed());
    }
}

TEST_F(Framework, StoresValuesAsTyped) {
    // name keeps everything after the first "=", and of the two count values the later +8 wins
    // over -7. TRUE is taken as true, the bare word is ignored, and the undeclared --verbose is
    // stored as "true". A successful run prints nothing.
    EXPECT_EQ(execute({"run", "--name=a=b=c", "--count=-7", "--fast=TRUE", "--ratio=2.5", "word",
                       "--count=+8", "--verbose"}),
              "");
    ASSERT_TRUE(ran_);
    EXPECT_FALSE(console_.failed());
    EXPECT_EQ(seen_.GetParameter("name", ""), "a=b=c");
    EXPECT_EQ(seen_.GetInteger("count", 0), 8);  // the last one wins
    EXPECT_TRUE(seen_.GetBoolean("fast", false));
    EXPECT_DOUBLE_EQ(seen_.GetFloat("ratio", 0), 2.5);
    EXPECT_EQ(seen_.GetParameter("verbose", ""), "true");
    EXPECT_FALSE(seen_.HasParameter("word"));
    EXPECT_EQ(seen_.GetInteger("missing", 3), 3);
}

// An empty stored value comes back as is rather than as the default. "1" reads as false, not as
// the default true. 99999999999 does not fit an int, so the default 4 is returned. An empty value
// gives the float default 7.5.
TEST_F(Framework, ParameterGettersFallBackToTheDefault) {
    tools::TCommandParameters parameters;
    parameters.SetParameter("empty", "");
    parameters.SetParameter("one", "1");
    parameters.SetParameter("big", "99999999999");
    EXPECT_EQ(parameters.GetParameter("empty", "x"), "");
    EXPECT_FALSE(parameters.GetBoolean("one", true));
    EXPECT_EQ(parameters.GetInteger("big", 4), 4);
    EXPECT_DOUBLE_EQ(parameters.GetFloat("one", 0), 1.0);
    EXPECT_DOUBLE_EQ(parameters.GetFloat("empty", 7.5), 7.5);
}

// grupo has no action, so it lists its subcommands; vazio has neither an action nor children, so
// it prints its help and ignores --x=1. Neither case counts as a failure.
TEST_F(Framework, CommandsWithoutActionShowListOrHelp) {
    EXPECT_EQ(execute({"grupo"}),
              "grupo - Um grupo\n\nComandos disponíveis:\n  vazio   Sem ação\n\n"
              "Use 'app grupo [comando] --help' para ver as opções disponíveis.\n");
    EXPECT_EQ(execute({"grupo", "vazio", "--x=1"}),
              "vazio - Sem ação\n\nDescrição: Nada.\n\n"
              "Use 'app grupo vazio [comando] --help' para ver as opções disponíveis.\n");
    EXPECT_FALSE(console_.failed());
}

// An exception thrown by an action is caught and printed as "Erro inesperado: " followed by its
// message, and the console is marked failed.
TEST_F(Framework, ActionErrorsAreReported) {
    root_->AddSubCommand(std::make_unique<tools::TCommand>(
        console_, "falha", "Falha", "Falha sempre.",
        [](const tools::TCommandParameters&, const tools::TPrintLnProc&) -> tools::TCommandOutcome {
            throw std::runtime_error("disco cheio");
        }));
    EXPECT_EQ(execute({"falha"}), "Erro inesperado: disco cheio\n");
    EXPECT_TRUE(console_.failed());
}

// The exit status follows what the action says, not the colour of its lines.
TEST_F(Framework, ActionOutcomeDecidesTheFailure) {
    // Each case gets its own Console on the shared stream, so a failure from one case cannot carry
    // into the next.
    const struct {
        const char* name;
        tools::TConsoleColor color;
        tools::TCommandOutcome outcome;
        bool failed;
    } cases[] = {
        {"vermelho", tools::kColorError, tools::TCommandOutcome::succeeded, false},
        {"simples", tools::kColorPlain, tools::TCommandOutcome::failed, true},
        {"erro", tools::kColorError, tools::TCommandOutcome::failed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tools::Console console(out_, tools::Colors::Off, tools::Spinner::Hidden);
        tools::TCommand command(
            console, c.name, "", "",
            [&c](const tools::TCommandParameters&, const tools::TPrintLnProc& printLn) {
                printLn("linha", c.color);
                return c.outcome;
            });
        command.SetArguments({});
        command.Execute();
        EXPECT_EQ(console.failed(), c.failed);
    }
}

// "versão" against "versao" is one edit, so the accented letter counts as a single unit; an empty
// word is as many edits from update as update has letters.
TEST(Levenshtein, CountsCodeUnitsCaseSensitively) {
    EXPECT_EQ(tools::LevenshteinDistance("versio", "version"), 1);
    EXPECT_EQ(tools::LevenshteinDistance("Version", "version"), 1);
    EXPECT_EQ(tools::LevenshteinDistance("", "update"), 6);
    EXPECT_EQ(tools::LevenshteinDistance("versão", "versao"), 1);
    EXPECT_EQ(tools::LevenshteinDistance("kitten", "sitting"), 3);
}

TEST(Suggestions, ThresholdGrowsWithTheWordAndCapsAtThree) {
    std::ostringstream out;
    tools::Console console(out, tools::Colors::Off, tools::Spinner::Hidden);
    tools::TCommand root(console, "r", "", "");
    for (const char* name : {"ab", "abcd", "abcdefgh", "update", "updata", "updite", "upd"})
        root.AddSubCommand(std::make_unique<tools::TCommand>(console, name, "", ""));
    // The results fit a threshold of half the word's length, rounded down, capped at three: "a"
    // gets 0, "ax" 1, "abxy" 2 (ab and abcd both at 2), and "abcdezzzz" 3, which leaves abcdefgh,
    // at 4 edits, out.
    EXPECT_TRUE(root.FindSimilarCommands("a", 3).empty());                           // threshold 0
    EXPECT_EQ(root.FindSimilarCommands("ax", 3), (std::vector<std::string>{"ab"}));  // 1
    std::vector<std::string> tied = root.FindSimilarCommands("abxy", 3);  // both at distance 2
    std::sort(tied.begin(), tied.end());
    EXPECT_EQ(tied, (std::vector<std::string>{"ab", "abcd"}));
    // update (0), updata (1), updite (1) and upd (3) are all within reach, yet only three names
    // come back, led by the exact match.
    EXPECT_EQ(root.FindSimilarCommands("update", 3).size(), 3u);  // at most three
    EXPECT_EQ(root.FindSimilarCommands("update", 3).front(), "update");
    EXPECT_EQ(root.FindSimilarCommands("abcdezzzz", 3), (std::vector<std::string>{}));
}

}  // namespace
