// The host program run from outside, from a folder laid out like its
// install folder: the plug-in list it prints, and print tasks queued from
// the command line down to the bytes of tasks.json.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QProcess>
#include <filesystem>

#include "../print/core/escaped_path.h"
#include "application_environment.h"
#include "host_folder.h"
#include "print/core/task_manager.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

// The constant at namespace scope registers the environment during static initialization, before
// any test runs; gtest owns and deletes it.
testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

// status is -1 when the program crashed or was killed, so a test expecting 0 or 1 fails on it.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

class HostProgram : public ::testing::Test {
protected:
    // The program is copied into the host folder's root so it runs from a layout like its install
    // folder and finds the plug-in folder beside it; the bet file's folder is made first because
    // writeFile does not make it.
    HostProgram() {
        fs::copy_file(HOST_PROGRAM, program);
        fs::create_directories(bets.parent_path());
        writeFile(bets, betBytes);
    }

    ProgramRun run(const QStringList& arguments) const {
        QProcess process;
        // The two variables send the program's data and documents folders into the temporary home,
        // which is why tasksFile and copies are built from home.path().
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VRM_DATA_HOME",
                           QString::fromStdString((home.path() / "data").string()));
        environment.insert("VRM_DOCUMENTS_DIR",
                           QString::fromStdString((home.path() / "docs").string()));
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program.string()), arguments);
        // After 60 seconds the program is killed and reaped so it does not outlive the test; the
        // result is still returned, and a killed process gives status -1.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the host program did not end";
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // Returns nothing when the Tarefas folder does not exist, so a refusal passes whether or not
    // the program made that folder.
    std::vector<fs::path> copiesLeft() const {
        std::vector<fs::path> left;
        if (fs::exists(copies))
            for (const auto& entry : fs::directory_iterator(copies)) left.push_back(entry.path());
        return left;
    }

    // Fields are initialized in declaration order: folder must come before program and home before
    // every path built from it.
    const testing_support::HostFolder folder;
    const fs::path program = folder.root() / "velmora_devezezevize";
    const testing_support::TemporaryFolder home;
    const fs::path tasksFile =
        home.path() / "data/Brisklow/Velmora Devezezevize/VRM Print/tasks.json";
    const fs::path copies = home.path() / "docs/Velmora Devezezevize/Tarefas";
    const fs::path bets = home.path() / "apostas/jogos quina.txt";
    // The CRLF in the middle checks that the queued copy is byte for byte the same, with no line
    // endings converted.
    const std::string betBytes = "01 02 03 04 05\r\n06 07 08 09 10";
};

// Files that are no plug-ins, among them a FIFO and plug-ins that would
// crash or exhaust the host, are listed with why they were refused; the
// good one is listed with its commands.
TEST_F(HostProgram, ListsThePluginsBesideIt) {
    folder.addPlugin(TEST_PLUGIN, "PlgTeste.pvr");
    writeFile(folder.plugins() / "Quebrado.pvr", "não é uma biblioteca");
    folder.addPlugin(NO_REGISTER_PLUGIN, "SemRegistro.pvr");
    folder.addPlugin(THROWING_PLUGIN, "ComExcecao.pvr");
    ASSERT_EQ(::mkfifo((folder.plugins() / "x.pvr").c_str(), 0600), 0);
    folder.addPlugin(HOSTILE_PLUGINS_DIR "/null_get_command.pvr", "NuloComando.pvr");
    folder.addPlugin(HOSTILE_PLUGINS_DIR "/huge_command_count.pvr", "MilhoesDeComandos.pvr");

    const ProgramRun listed = run({"--list"});

    EXPECT_EQ(listed.status, 0) << listed.err;
    // Lines come in byte order of file names, so the lowercase x.pvr follows every capitalized
    // name; refused files are listed with their reason, the good one with its commands indented.
    EXPECT_EQ(listed.out,
              "ComExcecao.pvr: o plug-in falhou ao ser carregado\n"
              "MilhoesDeComandos.pvr: o plug-in declara 2147483647 comandos, fora do que se "
              "aceita (de 0 a 1000)\n"
              "NuloComando.pvr: a tabela do plug-in não tem a função GetCommand\n"
              "PlgTeste.pvr: Plug-in de Teste 1.2.3.4\n"
              "  Abrir Janela de Teste\n"
              "  Falhar com Motivo\n"
              "  Falhar sem Motivo\n"
              "Quebrado.pvr: o arquivo não é uma biblioteca\n"
              "SemRegistro.pvr: não é um plug-in: falta a função exportada RegisterPlugin\n"
              "x.pvr: não é um arquivo comum\n");
}

TEST_F(HostProgram, ListsNothingWithoutPlugins) {
    // With no plug-in folder at all the listing still ends with status 0 and prints nothing.
    fs::remove(folder.plugins());
    const ProgramRun listed = run({"--list"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "");
}

TEST_F(HostProgram, QueuesACopyOfTheBetFile) {
    // The existing megasena entry must survive both runs unchanged.
    const std::string earlier =
        "{\"tarefas\":{\"megasena\":[{\"descricao\":\"antiga\",\"arquivo\":\"\\/tmp\\/a.txt\"}]}}";
    fs::create_directories(tasksFile.parent_path());
    writeFile(tasksFile, earlier);

    const ProgramRun first = run({"--queue", "quina", QString::fromStdString(bets.string())});
    // The key is given as "QUINA" but the task lands under "quina", so the key is matched without
    // regard to case.
    const ProgramRun second = run({"--queue", "QUINA", QString::fromStdString(bets.string()),
                                   QString::fromUtf8("Bolão da família")});

    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, (copies / "jogos quina.txt").string() + "\n");
    EXPECT_EQ(second.status, 0) << second.err;
    // The second copy gets " (2)" before the extension because "jogos quina.txt" is already taken
    // in the Tarefas folder.
    EXPECT_EQ(second.out, (copies / "jogos quina (2).txt").string() + "\n");
    EXPECT_EQ(readFile(copies / "jogos quina.txt"), betBytes);
    EXPECT_EQ(readFile(copies / "jogos quina (2).txt"), betBytes);
    // The first task's description falls back to the copy's file name; paths are compared through
    // escapedPath because the JSON writes "/" as "\/".
    EXPECT_EQ(readFile(tasksFile),
              "{\"tarefas\":{\"megasena\":[{\"descricao\":\"antiga\",\"arquivo\":\"\\/tmp\\/"
              "a.txt\"}],\"quina\":[{\"descricao\":\"jogos quina.txt\",\"arquivo\":\"" +
                  print::escapedPath(copies / "jogos quina.txt") +
                  "\"},{\"descricao\":\"Bolão da família\",\"arquivo\":\"" +
                  print::escapedPath(copies / "jogos quina (2).txt") + "\"}]}}");
    // Queuing copies the bet file and leaves the original as it was.
    EXPECT_EQ(readFile(bets), betBytes);
}

// Each refusal ends with status 1 and a reason on standard error, and leaves
// tasks.json as it was and no copy behind.
TEST_F(HostProgram, RefusesWhatItCannotQueueAndChangesNothing) {
    const std::string earlier = "{\"tarefas\":{}}";
    const struct {
        const char* name;
        QStringList arguments;
        std::string tasksBytes;
        const char* reason;
    } cases[] = {
        {"unknown lottery",
         {"--queue", "loteca", QString::fromStdString(bets.string())},
         earlier,
         "Loteria desconhecida: \"loteca\""},
        {"missing bet file",
         {"--queue", "quina", QString::fromStdString((home.path() / "nada.txt").string())},
         earlier,
         "Não foi possível ler o arquivo de jogos: "},
        {"damaged tasks file",
         {"--queue", "quina", QString::fromStdString(bets.string())},
         "{\"tarefas\":{\"quina\":[",
         "Não foi possível ler o arquivo de tarefas: "},
        {"missing bet file name",
         {"--queue", "quina"},
         earlier,
         "--queue precisa da loteria e do arquivo de jogos"},
    };
    // Each case rewrites tasks.json first, so the check afterwards compares against the bytes that
    // case began with.
    fs::create_directories(tasksFile.parent_path());
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        writeFile(tasksFile, refused.tasksBytes);
        const ProgramRun queued = run(refused.arguments);
        EXPECT_EQ(queued.status, 1);
        EXPECT_EQ(queued.out, "");
        // Only the fixed head of each reason is searched for; the "missing bet file name" reason
        // is a prefix of the parser's full usage message.
        EXPECT_NE(queued.err.find(refused.reason), std::string::npos) << queued.err;
        EXPECT_EQ(readFile(tasksFile), refused.tasksBytes);
        EXPECT_TRUE(copiesLeft().empty());
    }
}

// tasks.json just below the size its readers accept: one more task would
// lock every reader out, so it is refused and the queued tasks stay.
TEST_F(HostProgram, RefusesATaskThatWouldMakeTasksJsonTooLargeToRead) {
    const std::string head = "{\"tarefas\":{\"megasena\":[{\"descricao\":\"";
    const std::string tail = "\",\"arquivo\":\"\\/tmp\\/a.txt\"}]}}";
    std::string nearlyFull = head;
    // Worked size: head, x's and tail add up to kLargestTasksFile - 100 bytes, and the new task's
    // 200-character description alone exceeds the 100 bytes left.
    nearlyFull.append(print::kLargestTasksFile - 100 - head.size() - tail.size(), 'x');
    nearlyFull += tail;
    fs::create_directories(tasksFile.parent_path());
    writeFile(tasksFile, nearlyFull);

    const ProgramRun queued =
        run({"--queue", "quina", QString::fromStdString(bets.string()), QString(200, 'd')});

    EXPECT_EQ(queued.status, 1);
    EXPECT_EQ(queued.out, "");
    EXPECT_NE(queued.err.find("Não foi possível gravar o arquivo de tarefas: " +
                              tasksFile.string() + ": a alteração deixaria o arquivo com "),
              std::string::npos)
        << queued.err;
    const std::string after = readFile(tasksFile);
    // The sizes are compared first so a mismatch is reported briefly; the content is then checked
    // with EXPECT_TRUE so the failure does not print a string near the size limit.
    EXPECT_EQ(after.size(), nearlyFull.size());
    EXPECT_TRUE(after == nearlyFull);
    EXPECT_TRUE(copiesLeft().empty());
}

}  // namespace
