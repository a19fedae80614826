// tasks.json as the print manager reads and changes it, while the host
// program changes the same file: the bytes written, what survives a change,
// and what a damaged or moved list must not lose.

#include "print/core/task_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "escaped_path.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

std::string task(const std::string& descricao, const fs::path& arquivo) {
    // Builds one task object in the byte form the manager writes, with descricao before arquivo
    // and no spaces, so whole files can be compared byte for byte.
    return "{\"descricao\":\"" + descricao + "\",\"arquivo\":\"" + escapedPath(arquivo) + "\"}";
}

class TaskManagerTest : public ::testing::Test {
protected:
    testing_support::TemporaryFolder folder;
    // Declared after folder so that folder is built first; member initialisers run in declaration
    // order, and this one reads folder.path().
    const fs::path file = folder.path() / "tasks.json";

    // A bet file that exists, so that deleting its task has something to
    // delete.
    fs::path betFile(const std::string& name) {
        const fs::path path = folder.path() / name;
        // The bet file needs content so that it exists and a deletion has something to remove.
        writeFile(path, "01 02 03 04 05 06\r\n");
        return path;
    }

    // Three megasena tasks on files a.txt, b.txt and c.txt, and one quina task.
    void writeThreeTasks() {
        // Megasena comes before quina, and tests that rewrite the file expect this order to
        // survive.
        writeFile(file, "{\"tarefas\":{\"megasena\":[" + task("A", betFile("a.txt")) + "," +
                            task("B", betFile("b.txt")) + "," + task("C", betFile("c.txt")) +
                            "],\"quina\":[" + task("Q", betFile("q.txt")) + "]}}");
    }
};

TEST_F(TaskManagerTest, LoadsWhatAFileHoldsAndCountsWronglyTypedMembersAsAbsent) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // nullopt: no file
        bool readable;
        std::vector<TPairDescArquivo> megasena;
    };
    // A missing file reads as no tasks. Empty, cut or non-object text fails to read. A wrongly
    // typed tarefas or lottery member reads as no tasks, a non-string text as empty, and a
    // non-object entry as an empty pair. A byte-order mark, member order and unknown members do
    // not matter.
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, true, {}},
        {"empty file", "", false, {}},
        {"garbage", "{\"tarefas\":{\"megasena\":[", false, {}},
        {"an array", "[{\"descricao\":\"x\",\"arquivo\":\"y\"}]", false, {}},
        {"a string", "\"tarefas\"", false, {}},
        {"no tarefas", "{}", true, {}},
        {"empty tarefas", "{\"tarefas\":{}}", true, {}},
        {"tarefas an array", "{\"tarefas\":[{\"megasena\":[]}]}", true, {}},
        {"tarefas a string", "{\"tarefas\":\"megasena\"}", true, {}},
        {"lottery an object", "{\"tarefas\":{\"megasena\":{\"descricao\":\"x\"}}}", true, {}},
        {"lottery a number", "{\"tarefas\":{\"megasena\":3}}", true, {}},
        {"texts of other kinds",
         "{\"tarefas\":{\"megasena\":[{\"descricao\":7,\"arquivo\":\"\\/b\"},"
         "{\"descricao\":\"d\",\"arquivo\":[\"\\/c\"]},5,null]}}",
         true,
         {{"", "/b"}, {"d", ""}, {"", ""}, {"", ""}}},
        {"byte-order mark and accents",
         "\xEF\xBB\xBF{\"tarefas\":{\"megasena\":[{\"arquivo\":\"\\/a\",\"descricao\":"
         "\"Ol\xC3\xA1\",\"extra\":1}]}}",
         true,
         {{"Olá", "/a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps each case from seeing the previous case's file, and gives
        // the first case no file at all.
        fs::remove(file);
        if (c.bytes) writeFile(file, *c.bytes);
        TTaskManager manager(file);
        // The constructor has already loaded once; Refresh here reports whether the current bytes
        // can be read at all.
        EXPECT_EQ(manager.Refresh().ok(), c.readable);
        EXPECT_EQ(manager.ListTasksByLotery("megasena"), c.megasena);
        EXPECT_EQ(manager.GetTaskCount("megasena"), int(c.megasena.size()));
        EXPECT_EQ(manager.GetTaskCount("quina"), 0);
    }
}

TEST_F(TaskManagerTest, OnlyTheNineKeysAsWrittenHoldTasks) {
    writeFile(file,
              "{\"tarefas\":{\"\":[{}],\"MEGASENA\":[{}],\"loteria\":[{}],\"megasena\":[{},{}]}}");
    TTaskManager manager(file);
    EXPECT_EQ(manager.GetTaskCount("megasena"), 2);
    for (const char* key : {"", "MEGASENA", "Megasena", "loteria"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(manager.GetTaskCount(key), 0);
        EXPECT_TRUE(manager.ListTasksByLotery(key).empty());
    }
    for (const int id : {-1, 0, 10, 256}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ChaveLoteriaTarefas(id), "");
        EXPECT_EQ(manager.GetTaskCount(ChaveLoteriaTarefas(id)), 0);
    }
    EXPECT_EQ(ChaveLoteriaTarefas(1), "megasena");
    EXPECT_EQ(ChaveLoteriaTarefas(9), "milionaria");
}

TEST_F(TaskManagerTest, RefreshKeepsTheTasksOfTextThatDoesNotParseAndDropsThoseOfAnotherValue) {
    writeThreeTasks();
    TTaskManager manager(file);
    // Text that is cut off keeps the tasks loaded before, while the failure message names the
    // file.
    writeFile(file, "{\"tarefas\":{\"megasena\":[{\"descri");
    const platform::Status cut = manager.Refresh();
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.error().message.find("Não foi possível ler o arquivo de tarefas: "),
              std::string::npos);
    EXPECT_NE(cut.error().message.find(file.string()), std::string::npos);
    EXPECT_EQ(manager.GetTaskCount("megasena"), 3);

    // Text that parses but is not an object fails too, yet this time the old tasks are dropped.
    writeFile(file, "[1,2]");
    EXPECT_FALSE(manager.Refresh());
    EXPECT_EQ(manager.GetTaskCount("megasena"), 0);

    fs::remove(file);
    EXPECT_TRUE(manager.Refresh());
    EXPECT_EQ(manager.GetTaskCount("megasena"), 0);
}

TEST_F(TaskManagerTest, ABlankPathIsRefused) {
    for (const char* path : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(path);
        try {
            // Braces keep the line from being read as a function declaration, as it would be with
            // parentheses around fs::path(path).
            TTaskManager manager{fs::path(path)};
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "File path cannot be empty");
        }
    }
}

TEST_F(TaskManagerTest, DeletingTheSecondOfThreeKeepsTheOthersInOrderAndDeletesItsFile) {
    writeThreeTasks();
    TTaskManager manager(file);
    ASSERT_EQ(manager.ListTasksByLotery("megasena").at(1).Arquivo,
              (folder.path() / "b.txt").string());

    const platform::Result<bool> deleted =
        manager.DeleteTask("megasena", 1, (folder.path() / "b.txt").string());
    ASSERT_TRUE(deleted) << deleted.error().message;
    EXPECT_TRUE(deleted.value());

    // The whole file is rewritten with only the second megasena task gone, and the rest keeps its
    // order and form.
    EXPECT_EQ(readFile(file), "{\"tarefas\":{\"megasena\":[" + task("A", folder.path() / "a.txt") +
                                  "," + task("C", folder.path() / "c.txt") + "],\"quina\":[" +
                                  task("Q", folder.path() / "q.txt") + "]}}");
    EXPECT_FALSE(fs::exists(folder.path() / "b.txt"));
    for (const char* kept : {"a.txt", "c.txt", "q.txt"})
        EXPECT_TRUE(fs::exists(folder.path() / kept)) << kept;
    EXPECT_EQ(manager.ListTasksByLotery("megasena"),
              (std::vector<TPairDescArquivo>{{"A", (folder.path() / "a.txt").string()},
                                             {"C", (folder.path() / "c.txt").string()}}));
}

TEST_F(TaskManagerTest, ATaskQueuedAfterTheListWasReadSurvivesADeletion) {
    writeThreeTasks();
    TTaskManager printManager(file);
    ASSERT_EQ(printManager.GetTaskCount("megasena"), 3);

    TTaskManager host(file);
    // The host adds tasks after printManager has read the file, so printManager's list is stale
    // when it deletes.
    ASSERT_TRUE(host.InsertTask("megasena", "D", (folder.path() / "d.txt").string()));
    ASSERT_TRUE(host.InsertTask("lotofacil", "L", (folder.path() / "l.txt").string()));

    ASSERT_TRUE(printManager.DeleteTask("megasena", 0, (folder.path() / "a.txt").string()));
    // The deletion works on the file as it is now: the host's megasena task D stays, and the new
    // lotofacil list stays at the end of tarefas.
    EXPECT_EQ(readFile(file), "{\"tarefas\":{\"megasena\":[" + task("B", folder.path() / "b.txt") +
                                  "," + task("C", folder.path() / "c.txt") + "," +
                                  task("D", folder.path() / "d.txt") + "],\"quina\":[" +
                                  task("Q", folder.path() / "q.txt") + "],\"lotofacil\":[" +
                                  task("L", folder.path() / "l.txt") + "]}}");
    // Three tasks are B, C and D, so printManager's list now reflects the file it just wrote.
    EXPECT_EQ(printManager.GetTaskCount("megasena"), 3);
}

TEST_F(TaskManagerTest, APositionThatMovedDeletesTheTaskOfTheSameFile) {
    writeThreeTasks();
    TTaskManager window(file);
    TTaskManager other(file);
    ASSERT_EQ(window.ListTasksByLotery("megasena").at(1).Descricao, "B");
    // Another window removes the first task: "B" moves to 0 and "C" to 1.
    ASSERT_TRUE(other.DeleteTask("megasena", 0, (folder.path() / "a.txt").string()));

    const platform::Result<bool> deleted =
        window.DeleteTask("megasena", 1, (folder.path() / "b.txt").string());
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted.value());
    EXPECT_EQ(window.ListTasksByLotery("megasena"),
              (std::vector<TPairDescArquivo>{{"C", (folder.path() / "c.txt").string()}}));
    EXPECT_TRUE(fs::exists(folder.path() / "c.txt"));
    EXPECT_FALSE(fs::exists(folder.path() / "b.txt"));

    // A position beyond the moved list finds its task too.
    ASSERT_TRUE(window.DeleteTask("megasena", 2, (folder.path() / "c.txt").string()).value());
    EXPECT_EQ(window.GetTaskCount("megasena"), 0);
}

TEST_F(TaskManagerTest, AListThatCannotBeWrittenKeepsTheBetFile) {
    writeThreeTasks();
    const std::string before = readFile(file);
    // Not even root replaces a file that no one may write.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TTaskManager manager(file);
    const platform::Result<bool> deleted =
        manager.DeleteTask("megasena", 1, (folder.path() / "b.txt").string());
    ASSERT_FALSE(deleted);
    EXPECT_NE(deleted.error().message.find("Não foi possível gravar o arquivo de tarefas: "),
              std::string::npos)
        << deleted.error().message;
    EXPECT_TRUE(fs::exists(folder.path() / "b.txt"));
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(manager.GetTaskCount("megasena"), 3);
}

TEST_F(TaskManagerTest, ATaskThatIsGoneChangesNothing) {
    writeThreeTasks();
    const std::string before = readFile(file);
    TTaskManager manager(file);
    struct Case {
        const char* name;
        const char* lottery;
        int index;
        fs::path arquivo;
    };
    const std::vector<Case> cases = {
        {"another file at the position", "megasena", 1, folder.path() / "q.txt"},
        {"position equal to the length", "megasena", 3, folder.path() / "x.txt"},
        {"negative position", "megasena", -1, folder.path() / "x.txt"},
        {"lottery without tasks", "lotomania", 0, folder.path() / "a.txt"},
        {"unknown lottery", "loteria", 0, folder.path() / "a.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Result<bool> deleted =
            manager.DeleteTask(c.lottery, c.index, c.arquivo.string());
        // A task that cannot be found is not an error: the call succeeds with false and the file
        // keeps its bytes.
        ASSERT_TRUE(deleted);
        EXPECT_FALSE(deleted.value());
        EXPECT_EQ(readFile(file), before);
    }
    EXPECT_TRUE(fs::exists(folder.path() / "q.txt"));
}

TEST_F(TaskManagerTest, OnlyARegularFileThatNoOtherTaskNamesIsDeleted) {
    const fs::path outside = folder.path() / "outside.txt";
    writeFile(outside, "kept");
    const fs::path link = folder.path() / "link.txt";
    fs::create_symlink(outside, link);
    const fs::path subfolder = folder.path() / "pasta";
    fs::create_directory(subfolder);
    const fs::path shared = betFile("shared.txt");
    // Three megasena tasks name a symbolic link, a folder and a shared file, and a quina task
    // names the shared file again.
    writeFile(file, "{\"tarefas\":{\"megasena\":[" + task("L", link) + "," + task("P", subfolder) +
                        "," + task("S1", shared) + "],\"quina\":[" + task("S2", shared) + "]}}");
    TTaskManager manager(file);

    // The list shrinks after each deletion, so every megasena task is at position 0 when it is
    // deleted.
    ASSERT_TRUE(manager.DeleteTask("megasena", 0, link.string()));
    ASSERT_TRUE(manager.DeleteTask("megasena", 0, subfolder.string()));
    ASSERT_TRUE(manager.DeleteTask("megasena", 0, shared.string()));
    EXPECT_EQ(manager.GetTaskCount("megasena"), 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(outside), "kept");
    EXPECT_TRUE(fs::is_directory(subfolder));
    // quina's task still names the shared file, so it stays.
    EXPECT_TRUE(fs::exists(shared));

    // The last task naming the shared file is gone, so now the file is deleted.
    ASSERT_TRUE(manager.DeleteTask("quina", 0, shared.string()));
    EXPECT_FALSE(fs::exists(shared));
}

TEST_F(TaskManagerTest, AFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"garbage", "{\"tarefas\":{\"megasena\":[{\"desc"},
        {"empty", ""},
        {"an array", "[]"},
        {"tarefas an array", "{\"tarefas\":[]}"},
        {"lottery a string", "{\"tarefas\":{\"megasena\":\"x\"}}"},
    };
    const fs::path a = betFile("a.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.bytes);
        TTaskManager manager(file);
        const platform::Status inserted = manager.InsertTask("megasena", "N", "/n.txt");
        ASSERT_FALSE(inserted);
        EXPECT_NE(inserted.error().message.find(file.string()), std::string::npos)
            << inserted.error().message;
        const platform::Result<bool> deleted = manager.DeleteTask("megasena", 0, a.string());
        // Either an error or a false result passes; only a reported deletion would fail.
        EXPECT_FALSE(deleted && deleted.value());
        const platform::Result<bool> emptied = manager.DeleteLotery("quina");
        EXPECT_FALSE(emptied && emptied.value());
        EXPECT_EQ(readFile(file), c.bytes);
        EXPECT_TRUE(fs::exists(a));
    }

    fs::remove(file);
    // A folder in place of the tasks file must make the insert fail and be left as it is.
    fs::create_directory(file);
    TTaskManager manager(file);
    EXPECT_FALSE(manager.InsertTask("megasena", "N", "/n.txt"));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(TaskManagerTest, WritesEscapesAsTheFormGivesThemAndReadsThemBack) {
    TTaskManager manager(file);
    const std::string descricao = "Bolão \"São João\"\\2024/25\b\t\n\f\r\x01\x1F\x7F fim";
    const std::string arquivo = "C:\\Bets\\a.txt";
    ASSERT_TRUE(manager.InsertTask("diasorte", descricao, arquivo));

    EXPECT_EQ(readFile(file),
              "{\"tarefas\":{\"diasorte\":[{\"descricao\":\"Bolão \\\"São João\\\"\\\\2024\\/"
              "25\\b\\t\\n\\f\\r\\u0001\\u001F\x7F fim\",\"arquivo\":\"C:\\\\Bets\\\\a.txt\"}]}}");
    TTaskManager reader(file);
    // A second manager reads the bytes back into the same texts, so the escapes round-trip.
    EXPECT_EQ(reader.ListTasksByLotery("diasorte"),
              (std::vector<TPairDescArquivo>{{descricao, arquivo}}));
}

TEST_F(TaskManagerTest, MembersItDoesNotUseSurviveAChangeUnchanged) {
    const std::string before =
        "{\"versao\":1.50,\"tarefas\":{\"quina\":[{\"prioridade\":1E+3,\"descricao\":\"q\","
        "\"arquivo\":\"\\/q\",\"marcas\":[true,null,-0.0]}],\"megasena\":[]},\"z\":{\"a\":\"\\u00e9"
        "\"}}";
    writeFile(file, before);
    TTaskManager manager(file);
    ASSERT_TRUE(manager.InsertTask("megasena", "m", "/m"));
    ASSERT_TRUE(manager.InsertTask("timemania", "t", "/t"));
    EXPECT_EQ(readFile(file),
              "{\"versao\":1.50,\"tarefas\":{\"quina\":[{\"prioridade\":1E+3,\"descricao\":\"q\","
              "\"arquivo\":\"\\/q\",\"marcas\":[true,null,-0.0]}],\"megasena\":[{\"descricao\":"
              "\"m\",\"arquivo\":\"\\/m\"}],\"timemania\":[{\"descricao\":\"t\",\"arquivo\":"
              "\"\\/t\"}]},\"z\":{\"a\":\"é\"}}");

    ASSERT_TRUE(manager.DeleteLotery("megasena").value());
    // The second call finds nothing to remove and reports false without failing.
    EXPECT_FALSE(manager.DeleteLotery("megasena").value());
    EXPECT_EQ(manager.GetTaskCount("timemania"), 1);
}

TEST_F(TaskManagerTest, AFileWithoutTarefasGetsItAtTheEnd) {
    // The object has no tarefas member, so the insert below must add one after the members already
    // there.
    writeFile(file, "{\"outro\":[1,2]}");
    TTaskManager manager(file);
    ASSERT_TRUE(manager.InsertTask("supersete", "s", "/s"));
    EXPECT_EQ(readFile(file),
              "{\"outro\":[1,2],\"tarefas\":{\"supersete\":[{\"descricao\":\"s\",\"arquivo\":"
              "\"\\/s\"}]}}");
    // Lottery keys are matched exactly, so "SuperSete" is not one of the nine keys and the insert
    // fails.
    EXPECT_FALSE(manager.InsertTask("SuperSete", "s", "/s"));
}

}  // namespace
}  // namespace print
