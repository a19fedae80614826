// The host's command line read in memory.
#include "host/core/host_command.h"

#include <gtest/gtest.h>

namespace {

using host::HostRequest;

// With no arguments, or with Qt's own "-platform offscreen" pair, the parser still opens the
// window; "--list" alone selects the plug-in listing.
TEST(HostArguments, ChooseWhatTheProgramDoes) {
    EXPECT_TRUE(std::holds_alternative<host::OpenWindow>(host::parseHostArguments({})));
    EXPECT_TRUE(std::holds_alternative<host::OpenWindow>(
        host::parseHostArguments({"-platform", "offscreen"})));
    EXPECT_TRUE(std::holds_alternative<host::ListPlugins>(host::parseHostArguments({"--list"})));

    // The bet file path is kept as one argument even with a space in it, and with no fourth
    // argument the description stays unset rather than defaulted.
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
    // A fourth argument becomes the description exactly as given, accents included.
    EXPECT_EQ(task->description, "Bolão da firma");
}

// The trace shows only the first argument, so the three "--queue" cases share one label and are
// told apart by their argument lists.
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
    // ASSERT_NE is fatal and returns from the test body, so once a case yields no UsageError the
    // cases after it are not checked.
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.arguments.front());
        // Unknown options, extra arguments to --list, and --queue with fewer than two or more than
        // three values all come back as a UsageError holding the exact message, not as a request.
        const HostRequest request = host::parseHostArguments(refused.arguments);
        const auto* error = std::get_if<host::UsageError>(&request);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->message, refused.message);
    }
}

}  // namespace
