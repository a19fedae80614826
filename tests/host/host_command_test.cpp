// The host's command line read in memory, and the plug-in list it prints.
#include "host/core/host_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host_folder.h"

namespace {

using host::HostRequest;

TEST(HostArguments, ChooseWhatTheProgramDoes) {
    EXPECT_TRUE(std::holds_alternative<host::OpenWindow>(host::parseHostArguments({})));
    EXPECT_TRUE(std::holds_alternative<host::OpenWindow>(
        host::parseHostArguments({"-platform", "offscreen"})));
    EXPECT_TRUE(std::holds_alternative<host::ListPlugins>(host::parseHostArguments({"--list"})));

    const HostRequest withoutDescription =
        host::parseHostArguments({"--queue", "quina", "/tmp/jogos quina.txt"});
    const auto* task = std::get_if<host::QueueTask>(&withoutDescription);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->lotteryKey, "quina");
    EXPECT_EQ(task->betFile, "/tmp/jogos quina.txt");
    EXPECT_FALSE(task->description.has_value());

    const HostRequest withDescription =
        host::parseHostArguments({"--queue", "megasena", "a.txt", "Bolão da firma"});
    task = std::get_if<host::QueueTask>(&withDescription);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->description, "Bolão da firma");
}

TEST(HostArguments, RefuseWhatTheyDoNotKnow) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--lista"}, "Opção desconhecida: --lista"},
        {{"--list", "extra"}, "--list não aceita argumentos"},
        {{"--queue"}, "--queue precisa da loteria e do arquivo de jogos, e aceita uma descrição"},
        {{"--queue", "quina"},
         "--queue precisa da loteria e do arquivo de jogos, e aceita uma descrição"},
        {{"--queue", "quina", "a.txt", "descrição", "demais"},
         "--queue precisa da loteria e do arquivo de jogos, e aceita uma descrição"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.arguments.front());
        const HostRequest request = host::parseHostArguments(refused.arguments);
        const auto* error = std::get_if<host::UsageError>(&request);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message, refused.message);
    }
}

TEST(PluginList, NamesEachPluginWithItsCommandsAndSaysWhyOthersAreNot) {
    const testing_support::HostFolder folder;
    folder.addPlugin(TEST_PLUGIN, "PlgTeste.pvr");
    testing_support::writeFile(folder.plugins() / "Quebrado.pvr", "não é uma biblioteca");
    folder.addPlugin(NO_REGISTER_PLUGIN, "SemRegistro.pvr");

    std::ostringstream out;
    host::writePluginList(host::loadPluginFolder(folder.plugins()), out);

    EXPECT_EQ(out.str(),
              "PlgTeste.pvr: Plug-in de Teste 1.2.3.4\n"
              "  Abrir Janela de Teste\n"
              "  Falhar com Motivo\n"
              "  Falhar sem Motivo\n"
              "Quebrado.pvr: o arquivo não é uma biblioteca\n"
              "SemRegistro.pvr: não é um plug-in: falta a função exportada RegisterPlugin\n");
}

}  // namespace
