// Fuzz target of the command framework: the input, split at line breaks, is
// the argument list of a tree with typed parameters and a sub-command group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        arguments.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    std::ostringstream out;
    tools::Console console(out, tools::Colors::Off, tools::Spinner::Hidden);
    tools::TCommand root(console, "app", "Aplicativo", "Um aplicativo.");
    root.SetIsRoot(true);
    bool ran = false;
    auto run = std::make_unique<tools::TCommand>(
        console, "run", "Executa", "Executa algo.",
        [&ran](const tools::TCommandParameters& parameters, const tools::TPrintLnProc&) {
            ran = true;
            // A value that validated as an integer reads back as one.
            int value = 0;
            if (parameters.HasParameter("count") &&
                tools::ParseInteger(parameters.GetParameter("count", ""), value) &&
                parameters.GetInteger("count", value + 1) != value)
                std::abort();
            return tools::TCommandOutcome::succeeded;
        });
    run->AddParameter("count", "Quantidade", false, tools::TParameterType::ptInteger, "5");
    run->AddParameter("fast", "Rápido", false, tools::TParameterType::ptBoolean, "");
    run->AddParameter("ratio", "Proporção", false, tools::TParameterType::ptFloat, "");
    run->AddParameter("name", "Nome", true, tools::TParameterType::ptString, "");
    auto group = std::make_unique<tools::TCommand>(console, "grupo", "Um grupo", "Agrupa.");
    group->AddSubCommand(std::make_unique<tools::TCommand>(console, "versão", "Sem ação", "Nada."));
    root.AddSubCommand(std::move(run));
    root.AddSubCommand(std::move(group));
    root.SetArguments(arguments);
    root.Execute();

    // An action runs only on a clean parse, and a failed parse always says why.
    if (ran && console.failed()) std::abort();
    if (console.failed() && out.str().empty()) std::abort();
    return 0;
}
