// Queuing a print task as the host program does: the copy of the bet file,
// the bytes of tasks.json, and the refusals that must leave no trace.

#include "print/bets/task_queue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../core/escaped_path.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// Each test gets a fresh home folder with VRM_DATA_HOME and VRM_DOCUMENTS_DIR pointed inside it,
// plus a two-line bet file. The fields hold the paths where queuePrintTask is expected to write
// tasks.json and the copies of the bet file.
class TaskQueueTest : public ::testing::Test {
protected:
    testing_support::TemporaryFolder home;
    testing_support::ScopedVariable dataHome{"VRM_DATA_HOME", home.path() / "data"};
    testing_support::ScopedVariable documents{"VRM_DOCUMENTS_DIR", home.path() / "docs"};
    const fs::path tasksFile =
        home.path() / "data/Brisklow/Velmora Devezezevize/VRM Print/tasks.json";
    const fs::path copies = home.path() / "docs/Velmora Devezezevize/Tarefas";
    const fs::path bets = home.path() / "in/jogos.txt";
    const std::string betBytes = "01 02 03 04 05 06\r\n07 08 09 10 11 12";

    void SetUp() override {
        fs::create_directories(bets.parent_path());
        fs::create_directories(tasksFile.parent_path());
        writeFile(bets, betBytes);
    }

    // Lists whatever the copies folder holds. A folder that does not exist counts as empty, so a
    // refused task may create the folder as long as it leaves no file in it.
    std::vector<fs::path> copiesLeft() const {
        std::vector<fs::path> left;
        if (fs::exists(copies))
            for (const auto& entry : fs::directory_iterator(copies)) left.push_back(entry.path());
        return left;
    }
};

TEST_F(TaskQueueTest, CopiesTheBetFileAndAppendsItsTask) {
    // The first copy keeps the bet file's name. Its task is stored under the key, with the file
    // name as its description and the copy's escaped path as its file.
    const platform::Result<fs::path> first = queuePrintTask("megasena", bets);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first.value(), copies / "jogos.txt");
    EXPECT_EQ(readFile(first.value()), betBytes);
    EXPECT_EQ(readFile(tasksFile),
              "{\"tarefas\":{\"megasena\":[{\"descricao\":\"jogos.txt\",\"arquivo\":\"" +
                  escapedPath(copies / "jogos.txt") + "\"}]}}");

    // The key is stored in lowercase, so "QUINA" lands under "quina", and the given description
    // replaces the file name.
    const platform::Result<fs::path> second =
        queuePrintTask("QUINA", bets, std::string("Bolão da família"));
    ASSERT_TRUE(second) << second.error().message;
    // A name already taken in the copies folder gets " (n)" before the extension, counting from 2:
    // jogos.txt, then jogos (2).txt, then jogos (3).txt.
    EXPECT_EQ(second.value(), copies / "jogos (2).txt");
    const platform::Result<fs::path> third = queuePrintTask("megasena", bets);
    ASSERT_TRUE(third);
    EXPECT_EQ(third.value(), copies / "jogos (3).txt");

    // The third task is appended to the existing megasena list instead of starting a new one, and
    // quina keeps its own list.
    EXPECT_EQ(readFile(tasksFile),
              "{\"tarefas\":{\"megasena\":[{\"descricao\":\"jogos.txt\",\"arquivo\":\"" +
                  escapedPath(copies / "jogos.txt") +
                  "\"},{\"descricao\":\"jogos.txt\",\"arquivo\":\"" +
                  escapedPath(copies / "jogos (3).txt") +
                  "\"}],\"quina\":[{\"descricao\":\"Bolão da família\",\"arquivo\":\"" +
                  escapedPath(copies / "jogos (2).txt") + "\"}]}}");
    // The original stays where it was, untouched.
    EXPECT_EQ(readFile(bets), betBytes);
}

TEST_F(TaskQueueTest, ARefusedTaskChangesNothingAndLeavesNoCopy) {
    const std::string damaged = "{\"tarefas\":{\"megasena\":[";
    // One refusal per case: the key, the bet file, what tasks.json holds beforehand, a piece of
    // the expected message, and whether tasks.json is made read-only.
    struct Case {
        const char* name;
        const char* key;
        fs::path betFile;
        std::optional<std::string> tasksBytes;  // nullopt: no tasks file
        const char* reason;
        bool tasksReadOnly;
    };
    // The unknown-key message names all nine accepted keys. The wrong-kind case has a quina entry
    // that is an object where a list is expected.
    const std::vector<Case> cases = {
        {"unknown key", "megasena2", bets, std::nullopt,
         "Loteria desconhecida: \"megasena2\". As loterias aceitas são: megasena, duplasena, "
         "lotofacil, lotomania, quina, timemania, diasorte, supersete, milionaria.",
         false},
        {"empty key", "", bets, std::nullopt, "Loteria desconhecida: \"\".", false},
        {"missing bet file", "quina", home.path() / "in/nada.txt", std::nullopt,
         "Não foi possível ler o arquivo de jogos: ", false},
        {"bet file a folder", "quina", home.path() / "in", std::nullopt,
         "Não foi possível ler o arquivo de jogos: ", false},
        {"tasks file damaged", "quina", bets, damaged,
         "Não foi possível ler o arquivo de tarefas: ", false},
        {"tasks file not an object", "quina", bets, "[]",
         "Não foi possível ler o arquivo de tarefas: ", false},
        {"lottery of the wrong kind", "quina", bets, "{\"tarefas\":{\"quina\":{}}}",
         "as tarefas da loteria \"quina\" não formam uma lista", false},
        {"tasks file read-only", "quina", bets, "{}",
         "Não foi possível gravar o arquivo de tarefas: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from its own tasks.json state, because the loop shares the fixture's
        // folders.
        fs::remove(tasksFile);
        if (c.tasksBytes) writeFile(tasksFile, *c.tasksBytes);
        // Removing every write bit makes only the final write fail, after the key, the bet file
        // and the existing tasks have all been read.
        if (c.tasksReadOnly)
            fs::permissions(
                tasksFile,
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
        const platform::Result<fs::path> queued = queuePrintTask(c.key, c.betFile);
        ASSERT_FALSE(queued);
        // Only a piece of the message is compared, because several of the messages go on with
        // details after the given prefix.
        EXPECT_NE(queued.error().message.find(c.reason), std::string::npos)
            << queued.error().message;
        // A refusal must leave tasks.json exactly as it was, either absent or holding the same
        // bytes, and no copy of the bet file behind.
        EXPECT_EQ(fs::exists(tasksFile), c.tasksBytes.has_value());
        if (c.tasksBytes) {
            EXPECT_EQ(readFile(tasksFile), *c.tasksBytes);
        }
        EXPECT_TRUE(copiesLeft().empty());
    }
}

}  // namespace
}  // namespace print
