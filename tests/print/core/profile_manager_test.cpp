// profiles.json as the print manager writes it, byte for byte, after each
// kind of change; damaged and unreadable files set aside; the lock that two
// writers share.

#include "print/core/profile_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <thread>

#include "platform/file_lock.h"
#include "test_environment.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TemporaryFolder;
using testing_support::writeFile;

// The lines of a file joined with CR LF, none after the last.
std::string crlfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        // The separator goes before each line but the first. So {"a", "b"} gives a, CR LF, b, with
        // nothing after the last line, as the manager writes its files.
        if (!text.empty()) text += "\r\n";
        text += line;
    }
    return text;
}

// The bytes of a document with no profiles: four-space indent, CR LF line ends, the empty profiles
// object closed on its own line, and no newline after the last brace.
const std::string kEmptyFile = "{\r\n    \"profiles\": {\r\n    }\r\n}";

// Every test is pointed at a profiles file two folders below a fresh temporary folder.
class ProfileManagerTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    // The data folder does not exist yet, as on a new installation.
    const fs::path file = folder.path() / "Brisklow" / "VRM Print" / "profiles.json";
};

// Constructing the manager on a missing file creates the folders and writes the empty document at
// once. With no profiles, listing is empty and the default is a value-initialised TProfile.
TEST_F(ProfileManagerTest, NewInstallationGetsItsFolderAndAnEmptyFile) {
    TProfileManager manager(file);
    EXPECT_FALSE(manager.ErroCarga());
    EXPECT_EQ(readFile(file), kEmptyFile);
    EXPECT_TRUE(manager.ListarProfiles("megasena").empty());
    EXPECT_EQ(manager.GetDefaultProfile("megasena"), TProfile{});
}

TEST_F(ProfileManagerTest, FileBytesAfterAddToggleEditAndDelete) {
    TProfileManager manager(file);
    // Capitals name the same lottery; margins are rounded to two decimals.
    ASSERT_TRUE(manager.AdicionarProfile("MegaSena", {"Padrão A4/1", false, 12.3456, 3.3}));
    // The description's solidus is escaped as a backslash and solidus, and its ã is written as is.
    // 12.3456 rounds to 12.35, while 3.3 is unchanged by the rounding and shows all 17 digits of
    // its double.
    EXPECT_EQ(readFile(file), crlfLines({
                                  R"({)",
                                  R"(    "profiles": {)",
                                  R"(        "megasena": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Padrão A4\/1",)",
                                  R"(                "padrao": false,)",
                                  R"(                "margem_esquerda": 12.35,)",
                                  R"(                "margem_topo": 3.2999999999999998)",
                                  R"(            })",
                                  R"(        ])",
                                  R"(    })",
                                  R"(})",
                              }));

    // A new lottery is appended after the existing ones. The quotes and tab in its description are
    // escaped, and the whole margin 7 is written 7.0.
    ASSERT_TRUE(manager.AdicionarProfile("quina", {"Q \"1\"\t", true, 7, -2.5}));
    ASSERT_TRUE(manager.SetarDefault("megasena", 0));
    // The changed mark moves to the end of its element.
    EXPECT_EQ(readFile(file), crlfLines({
                                  R"({)",
                                  R"(    "profiles": {)",
                                  R"(        "megasena": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Padrão A4\/1",)",
                                  R"(                "margem_esquerda": 12.35,)",
                                  R"(                "margem_topo": 3.2999999999999998,)",
                                  R"(                "padrao": true)",
                                  R"(            })",
                                  R"(        ],)",
                                  R"(        "quina": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Q \"1\"\t",)",
                                  R"(                "padrao": true,)",
                                  R"(                "margem_esquerda": 7.0,)",
                                  R"(                "margem_topo": -2.5)",
                                  R"(            })",
                                  R"(        ])",
                                  R"(    })",
                                  R"(})",
                              }));

    // After this add, megasena holds Padrão A4/1, the default, at index 0 and Segundo at index 1.
    ASSERT_TRUE(manager.AdicionarProfile("megasena", {"Segundo", false, 0, 100}));
    // Editing index 1 with padrao true takes the mark from index 0. The backslash is escaped,
    // 0.004 rounds to 0.0 and 99.999 to 100.0. The edited element keeps the usual member order,
    // while the element that lost its mark has padrao last.
    ASSERT_TRUE(manager.EditarProfile("megasena", 1, {"Segundo\\", true, 0.004, 99.999}));
    // The edited lottery moves to the end; the old default loses its mark.
    EXPECT_EQ(readFile(file), crlfLines({
                                  R"({)",
                                  R"(    "profiles": {)",
                                  R"(        "quina": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Q \"1\"\t",)",
                                  R"(                "padrao": true,)",
                                  R"(                "margem_esquerda": 7.0,)",
                                  R"(                "margem_topo": -2.5)",
                                  R"(            })",
                                  R"(        ],)",
                                  R"(        "megasena": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Padrão A4\/1",)",
                                  R"(                "margem_esquerda": 12.35,)",
                                  R"(                "margem_topo": 3.2999999999999998,)",
                                  R"(                "padrao": false)",
                                  R"(            },)",
                                  R"(            {)",
                                  R"(                "descricao": "Segundo\\",)",
                                  R"(                "padrao": true,)",
                                  R"(                "margem_esquerda": 0.0,)",
                                  R"(                "margem_topo": 100.0)",
                                  R"(            })",
                                  R"(        ])",
                                  R"(    })",
                                  R"(})",
                              }));

    // Removing index 0 drops Padrão A4/1, so Segundo becomes index 0. Deleting quina's only
    // profile then removes quina from the file.
    ASSERT_TRUE(manager.DeletarProfile("megasena", 0));
    ASSERT_TRUE(manager.DeletarProfile("quina", 0));
    EXPECT_EQ(readFile(file), crlfLines({
                                  R"({)",
                                  R"(    "profiles": {)",
                                  R"(        "megasena": [)",
                                  R"(            {)",
                                  R"(                "descricao": "Segundo\\",)",
                                  R"(                "padrao": true,)",
                                  R"(                "margem_esquerda": 0.0,)",
                                  R"(                "margem_topo": 100.0)",
                                  R"(            })",
                                  R"(        ])",
                                  R"(    })",
                                  R"(})",
                              }));
    // Deleting the last profile removes the lottery's member.
    ASSERT_TRUE(manager.DeletarProfile("megasena", 0));
    EXPECT_EQ(readFile(file), kEmptyFile);
}

// The writer goes out of scope before the reader is built, so the reader's state comes from the
// file alone.
TEST_F(ProfileManagerTest, ReadsBackWhatItWrote) {
    {
        TProfileManager writer(file);
        // Multibyte text, including a four-byte character, must come back unchanged. 3.3 reads
        // back equal because the file holds its 17 digits.
        ASSERT_TRUE(writer.AdicionarProfile("diasorte", {"Ação ç € 🍀", false, -10, 3.3}));
        ASSERT_TRUE(writer.AdicionarProfile("diasorte", {"B", true, 1.25, 2}));
    }
    TProfileManager reader(file);
    const std::vector<TProfile> expected = {{"Ação ç € 🍀", false, -10, 3.3}, {"B", true, 1.25, 2}};
    // Lottery names are matched without regard to case, so DIASORTE finds diasorte.
    EXPECT_EQ(reader.ListarProfiles("DIASORTE"), expected);
    EXPECT_EQ(reader.GetDefaultProfile("diasorte"), expected[1]);
    EXPECT_EQ(reader.ObterProfile("diasorte", 0), expected[0]);
    // An index past the end, a negative index and a lottery with no profiles all give a
    // value-initialised TProfile.
    EXPECT_EQ(reader.ObterProfile("diasorte", 2), TProfile{});
    EXPECT_EQ(reader.ObterProfile("diasorte", -1), TProfile{});
    EXPECT_EQ(reader.ObterProfile("quina", 0), TProfile{});
}

TEST_F(ProfileManagerTest, DefaultMarkToggles) {
    TProfileManager manager(file);
    ASSERT_TRUE(manager.AdicionarProfile("quina", {"A", true, 1, 1}));
    ASSERT_TRUE(manager.AdicionarProfile("quina", {"B", true, 2, 2}));
    EXPECT_EQ(manager.GetDefaultProfile("quina").Descricao, "B")
        << "adding a default clears the old";
    EXPECT_FALSE(manager.ObterProfile("quina", 0).Padrao);
    // SetarDefault on a profile that lacks the mark moves the mark to it from B.
    ASSERT_TRUE(manager.SetarDefault("quina", 0));
    EXPECT_EQ(manager.GetDefaultProfile("quina").Descricao, "A");
    EXPECT_FALSE(manager.ObterProfile("quina", 1).Padrao);
    ASSERT_TRUE(manager.SetarDefault("quina", 0));
    EXPECT_EQ(manager.GetDefaultProfile("quina"), TProfile{})
        << "marking the default again clears it";
    // Index 1, now B2, keeps the mark through its own edit. Editing index 0 with padrao false
    // leaves the mark where it is.
    ASSERT_TRUE(manager.EditarProfile("quina", 1, {"B2", true, 3, 3}));
    ASSERT_TRUE(manager.EditarProfile("quina", 0, {"A2", false, 4, 4}));
    EXPECT_EQ(manager.GetDefaultProfile("quina").Descricao, "B2")
        << "editing another keeps the mark";
}

TEST_F(ProfileManagerTest, OutOfRangeChangesWriteNothing) {
    // The folder is made by hand because the file must exist before the manager first opens it.
    fs::create_directories(file.parent_path());
    // A hand-written file in another form: any write would reformat it.
    const std::string handWritten =
        R"({"profiles":{"quina":[{"descricao":"A","padrao":false,"margem_esquerda":1,"margem_topo":2}]}})";
    writeFile(file, handWritten);
    TProfileManager manager(file);
    // Indexes -1, 1 and 7 all fall outside quina's single profile. Each change still reports
    // success but writes nothing.
    for (const int index : {-1, 1, 7}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(manager.EditarProfile("quina", index, {"X", true, 0, 0}));
        EXPECT_TRUE(manager.DeletarProfile("quina", index));
        EXPECT_TRUE(manager.SetarDefault("quina", index));
    }
    // Deleting from a lottery that has no member also succeeds without a write.
    EXPECT_TRUE(manager.DeletarProfile("megasena", 0));
    EXPECT_EQ(readFile(file), handWritten);
    // The in-memory list is unchanged as well.
    EXPECT_EQ(manager.ListarProfiles("quina").size(), 1U);
}

TEST_F(ProfileManagerTest, UntouchedPartsKeepTheirText) {
    fs::create_directories(file.parent_path());
    // The file starts with a UTF-8 byte order mark and carries members the manager does not model:
    // versao at the top and cor inside the profile.
    writeFile(file,
              "\xEF\xBB\xBF"
              R"({"versao":2,"profiles":{"quina":[{"descricao":"A","padrao":false,)"
              R"("margem_esquerda":12.350,"margem_topo":1E1,"cor":"azul"}]}})");
    TProfileManager manager(file);
    EXPECT_FALSE(manager.ErroCarga());
    // The number texts 12.350 and 1E1 read as 12.35 and 10.
    EXPECT_EQ(manager.ObterProfile("quina", 0), (TProfile{"A", false, 12.35, 10}));
    ASSERT_TRUE(manager.AdicionarProfile("lotomania", {"L", false, 1, 1}));
    // After the add, quina's unknown member and its original number texts survive as written. The
    // byte order mark is gone, and everything is re-indented with CR LF.
    EXPECT_EQ(readFile(file), crlfLines({
                                  R"({)",
                                  R"(    "versao": 2,)",
                                  R"(    "profiles": {)",
                                  R"(        "quina": [)",
                                  R"(            {)",
                                  R"(                "descricao": "A",)",
                                  R"(                "padrao": false,)",
                                  R"(                "margem_esquerda": 12.350,)",
                                  R"(                "margem_topo": 1E1,)",
                                  R"(                "cor": "azul")",
                                  R"(            })",
                                  R"(        ],)",
                                  R"(        "lotomania": [)",
                                  R"(            {)",
                                  R"(                "descricao": "L",)",
                                  R"(                "padrao": false,)",
                                  R"(                "margem_esquerda": 1.0,)",
                                  R"(                "margem_topo": 1.0)",
                                  R"(            })",
                                  R"(        ])",
                                  R"(    })",
                                  R"(})",
                              }));
}

TEST(ProfileMargins, RoundedToTwoDecimalsInTheJsonNumberForm) {
    // The margin is rounded to two decimals as a double, then written in the JSON number form.
    // 2.675 is stored just below 2.675, so it becomes 2.67 and shows as 2.6699999999999999. 0.004
    // and -0.004 both come out as 0.0 with no sign.
    const std::pair<double, const char*> cases[] = {
        {12.3456, "12.35"},
        {7, "7.0"},
        {-2.5, "-2.5"},
        {3.3, "3.2999999999999998"},
        {2.675, "2.6699999999999999"},
        {0.004, "0.0"},
        {-0.004, "0.0"},
        {100, "100.0"},
        {-10, "-10.0"},
        {0.1, "0.10000000000000001"},
        {99.995, "100.0"},
        {99.999, "100.0"},
    };
    for (const auto& [margin, written] : cases) {
        SCOPED_TRACE(written);
        EXPECT_EQ(FormatarMargem(margin), written);
    }
}

// A file that is no profiles document is kept aside and the profiles start
// empty, instead of failing every print that reads the default margins.
TEST_F(ProfileManagerTest, DamagedFilesAreKeptAsideAndTheProfilesStartEmpty) {
    // Each entry fails a different check: the JSON syntax, an empty text, the type of the root, of
    // profiles, of a lottery or of an element, a missing or mistyped member, a margin too large
    // for a double, bad UTF-8, nesting 100 levels deep, or text after the document.
    const std::pair<const char*, std::string> damaged[] = {
        {"not JSON", "{\"profiles\": {"},
        {"empty", ""},
        {"not an object", "[]"},
        {"no profiles member", R"({"perfis":{}})"},
        {"profiles is an array", R"({"profiles":[]})"},
        {"lottery is an object", R"({"profiles":{"quina":{}}})"},
        {"element is a string", R"({"profiles":{"quina":["A"]}})"},
        {"margem_topo missing",
         R"({"profiles":{"quina":[{"descricao":"A","padrao":false,"margem_esquerda":1}]}})"},
        {"padrao is a string",
         R"({"profiles":{"quina":[{"descricao":"A","padrao":"sim","margem_esquerda":1,"margem_topo":1}]}})"},
        {"margin beyond a double",
         R"({"profiles":{"quina":[{"descricao":"A","padrao":false,"margem_esquerda":1e999,"margem_topo":1}]}})"},
        {"invalid UTF-8",
         "{\"profiles\":{\"quina\":[{\"descricao\":\"\xC3\",\"padrao\":false,"
         "\"margem_esquerda\":1,\"margem_topo\":1}]}}"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']')},
        {"trailing text", R"({"profiles":{}} x)"},
    };
    fs::create_directories(file.parent_path());
    for (const auto& [attack, bytes] : damaged) {
        SCOPED_TRACE(attack);
        // Removing the last backup first lets each case land on the plain .bak name; left in
        // place, it would push the next backup to a numbered name.
        fs::remove(file.string() + ".bak");
        writeFile(file, bytes);
        TProfileManager manager(file);
        // A damaged file is not a load error: ErroCarga stays empty, and ArquivoGuardado names
        // where the old bytes went.
        EXPECT_FALSE(manager.ErroCarga());
        EXPECT_EQ(manager.ArquivoGuardado(), file.string() + ".bak");
        EXPECT_EQ(readFile(file.string() + ".bak"), bytes);
        EXPECT_EQ(readFile(file), kEmptyFile);
        EXPECT_TRUE(manager.ListarProfiles("quina").empty());
        // The manager can still write after setting the file aside, and a new manager on the same
        // file reads the added default back.
        EXPECT_TRUE(manager.AdicionarProfile("quina", {"Novo", true, 1, 2}));
        EXPECT_EQ(TProfileManager(file).GetDefaultProfile("quina").Descricao, "Novo");
    }
}

TEST_F(ProfileManagerTest, EarlierBackupsAreNotOverwritten) {
    fs::create_directories(file.parent_path());
    writeFile(file.string() + ".bak", "first");
    writeFile(file.string() + ".bak.1", "second");
    writeFile(file, "third");
    TProfileManager manager(file);
    // With .bak and .bak.1 already taken, the next free name is .bak.2, and the older backups keep
    // their bytes.
    EXPECT_EQ(manager.ArquivoGuardado(), file.string() + ".bak.2");
    EXPECT_EQ(readFile(file.string() + ".bak"), "first");
    EXPECT_EQ(readFile(file.string() + ".bak.1"), "second");
    EXPECT_EQ(readFile(file.string() + ".bak.2"), "third");
}

TEST_F(ProfileManagerTest, UnreadableFileIsKeptAside) {
    // A folder in the file's place cannot be read as the file.
    fs::create_directories(file / "inside");
    TProfileManager manager(file);
    EXPECT_FALSE(manager.ErroCarga());
    // The whole folder, contents included, is moved to the .bak name, and a fresh empty document
    // takes its place.
    EXPECT_TRUE(fs::is_directory(file.string() + ".bak/inside"));
    EXPECT_EQ(readFile(file), kEmptyFile);
}

TEST_F(ProfileManagerTest, FolderThatCannotBeCreatedIsReportedAndNothingIsWritten) {
    // A plain file named like the first data folder keeps the folders from being created.
    writeFile(folder.path() / "Brisklow", "a file where the folder should be");
    TProfileManager manager(file);
    ASSERT_TRUE(manager.ErroCarga());
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the prefix.
    EXPECT_EQ(manager.ErroCarga()->message.rfind(
                  "Não foi possível reservar o arquivo de profiles para alteração: ", 0),
              0U)
        << manager.ErroCarga()->message;
    EXPECT_TRUE(manager.ListarProfiles("quina").empty());
    const platform::Status added = manager.AdicionarProfile("quina", {"A", false, 1, 1});
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message.rfind(
                  "Não foi possível reservar o arquivo de profiles para alteração: ", 0),
              0U);
    // The failed add leaves the in-memory list empty as well.
    EXPECT_TRUE(manager.ListarProfiles("quina").empty());
}

TEST_F(ProfileManagerTest, NoChangeIsWrittenWithoutTheLock) {
    TProfileManager manager(file);
    // A folder in the lock file's place: the lock cannot be taken.
    fs::remove(file.string() + ".lock");
    // The lock file is the profiles path plus .lock. The removal just before clears any lock file
    // the constructor left, so this folder can take its name.
    fs::create_directories(file.string() + ".lock");
    const platform::Status added = manager.AdicionarProfile("quina", {"A", false, 1, 1});
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().message.rfind("Não foi possível reservar o arquivo de profiles", 0), 0U)
        << added.error().message;
    // Without the lock, neither the file nor the in-memory list changes.
    EXPECT_EQ(readFile(file), kEmptyFile);
    EXPECT_TRUE(manager.ListarProfiles("quina").empty());
}

// Another writer holds the lock and changes the file meanwhile: the change
// waits for the lock and is made on the file as the other writer left it.
TEST_F(ProfileManagerTest, ChangeWaitsForTheLockAndKeepsTheOtherWritersChange) {
    TProfileManager manager(file);
    {
        // The test takes the lock first without waiting, so the manager's change has to block.
        platform::Result<platform::FileLock> lock =
            platform::FileLock::acquire(file.string() + ".lock", platform::LockWait::NoWait);
        ASSERT_TRUE(lock);
        // The lock sits in an optional so it can be released at a chosen point before join.
        // Joining while still holding it would never return.
        std::optional<platform::FileLock> held(std::move(lock.value()));
        std::thread change([&] {
            EXPECT_TRUE(manager.AdicionarProfile("quina", {"Meu", false, 1, 1}));
        });
        // This manager works on another file with its own lock, so it can write while the first
        // lock is held.
        TProfileManager other(file.parent_path() / "other.json");
        ASSERT_TRUE(other.AdicionarProfile("megasena", {"Do outro", true, 2, 2}));
        // The rename stands for another writer's change made while the lock is held.
        fs::rename(file.parent_path() / "other.json", file);
        // Releasing the lock lets the waiting add go on. It must work from the renamed file, or
        // the megasena profile would be lost.
        held.reset();
        change.join();
    }
    // A new reader built from the final file must see both writers' profiles.
    TProfileManager reader(file);
    EXPECT_EQ(reader.GetDefaultProfile("megasena").Descricao, "Do outro");
    ASSERT_EQ(reader.ListarProfiles("quina").size(), 1U);
    EXPECT_EQ(reader.ObterProfile("quina", 0).Descricao, "Meu");
}

}  // namespace
}  // namespace print
