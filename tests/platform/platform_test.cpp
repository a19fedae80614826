/*
 * Tests small platform helpers: ASCII-only case folding, the folders derived from environment
 * variables, and the host lock file. ScopedVariable sets a variable, or unsets it when given
 * nullptr, for its scope. Nested scopes therefore let each block see only the overrides it names.
 * The FileLock tests fork a child so the lock is tried from a second process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using testing_support::ScopedVariable;
using testing_support::TemporaryFolder;

TEST(AsciiCase, OnlyTheAsciiLettersAreFolded) {
    EXPECT_EQ(platform::lowerAscii("Pathzip=/Casa/AB.zip"), "pathzip=/casa/ab.zip");
    // Only A to Z change; the bytes of non-ASCII characters are left as they are.
    EXPECT_EQ(platform::lowerAscii("AÇÃO Ω"), "aÇÃo Ω");
    // A string_view of length 3 keeps the zero byte, and it must survive folding.
    EXPECT_EQ(platform::lowerAscii(std::string_view("A\0B", 3)), std::string("a\0b", 3));

    // "@" and "`" differ by the same bit as an upper- and lower-case letter but are not letters,
    // so they must stay unequal. "Z"/"z" checks the end of the letter range.
    const struct {
        std::string_view a, b;
        bool equal;
    } cases[] = {
        {"MegaSena", "megasena", true},
        {"[GERAL]", "[geral]", true},
        {"", "", true},
        {"Lotofacil", "Lotofácil", false},
        {"ÇA", "çA", false},
        {"abc", "abcd", false},
        {"@", "`", false},
        {"Z", "z", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::equalIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Folders, FollowOverridesThenXdgThenHome) {
    ScopedVariable home("HOME", "/home/player");
    {
        // VRM_DATA_HOME takes precedence, and the suite's data folder and host.lock are placed
        // below it.
        ScopedVariable data("VRM_DATA_HOME", "/srv/vrm");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/srv/vrm"));
        EXPECT_EQ(platform::suiteDataFolder().value(),
                  fs::path("/srv/vrm/Brisklow/Velmora Devezezevize"));
        EXPECT_EQ(platform::hostLockFile().value(),
                  fs::path("/srv/vrm/Brisklow/Velmora Devezezevize/host.lock"));
    }
    // Unset for the rest of the test, so XDG_DATA_HOME and HOME decide from here on.
    ScopedVariable data("VRM_DATA_HOME", nullptr);
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/xdg/data"));
    }
    {
        // A relative XDG_DATA_HOME is ignored, and the fallback is HOME + "/.local/share".
        ScopedVariable relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/home/player/.local/share"));
    }
    // With XDG_CONFIG_HOME unset, the config folder is HOME + "/.config".
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::configFolder().value(), fs::path("/home/player/.config"));
    EXPECT_EQ(platform::suiteConfigFolder().value(),
              fs::path("/home/player/.config/Korvane/Velmora Devezezevize"));
}

TEST(Folders, NoHomeIsAnErrorNeverTheRootFolder) {
    // Everything unset: each call must return an error, not a path built on an empty home such as
    // "/.local/share".
    ScopedVariable home("HOME", nullptr);
    ScopedVariable data("VRM_DATA_HOME", nullptr);
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable documents("VRM_DOCUMENTS_DIR", nullptr);
    EXPECT_FALSE(platform::commonDataFolder().ok());
    EXPECT_FALSE(platform::suiteDataFolder().ok());
    EXPECT_FALSE(platform::documentsFolder().ok());
    EXPECT_FALSE(platform::suiteDocumentsFolder(platform::SuiteDocuments::exportedBets).ok());
}

// Every program and plug-in finds the suite's documents folders by these names.
TEST(Folders, SuiteDocumentsFolders) {
    using platform::SuiteDocuments;
    ScopedVariable documents("VRM_DOCUMENTS_DIR", "/docs");
    // suiteDocumentsPath gives the relative path for each value. suiteDocumentsFolder joins it
    // under the documents folder, here "/docs" from VRM_DOCUMENTS_DIR.
    const std::pair<SuiteDocuments, const char*> cases[] = {
        {SuiteDocuments::root, "Velmora Devezezevize"},
        {SuiteDocuments::combinationFiles, "Velmora Devezezevize/Arquivo de Combinacoes"},
        {SuiteDocuments::updates, "Velmora Devezezevize/Atualizacoes"},
        {SuiteDocuments::exportedBets, "Velmora Devezezevize/Jogos Exportados"},
        {SuiteDocuments::myStudies, "Velmora Devezezevize/Meus Estudos"},
        {SuiteDocuments::printTasks, "Velmora Devezezevize/Tarefas"},
    };
    for (const auto& [folder, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(platform::suiteDocumentsPath(folder), fs::path(expected));
        EXPECT_EQ(platform::suiteDocumentsFolder(folder).value(), fs::path("/docs") / expected);
    }
}

TEST(Folders, DocumentsFromUserDirs) {
    TemporaryFolder folder;
    ScopedVariable home("HOME", "/home/player");
    ScopedVariable documents("VRM_DOCUMENTS_DIR", nullptr);
    ScopedVariable config("XDG_CONFIG_HOME", folder.path().c_str());
    // user-dirs.dirs is written into the folder that XDG_CONFIG_HOME points to. Its comment line
    // must be skipped and $HOME expanded, giving /home/player/Documentos.
    ASSERT_TRUE(platform::writeFileAtomically(folder.path() / "user-dirs.dirs",
                                              "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n")
                    .ok());
    EXPECT_EQ(platform::documentsFolder().value(), fs::path("/home/player/Documentos"));
    // VRM_DOCUMENTS_DIR then wins over the file.
    ScopedVariable override("VRM_DOCUMENTS_DIR", "/docs");
    EXPECT_EQ(platform::documentsFolder().value(), fs::path("/docs"));
}

TEST(FileLock, ExcludesAnotherProcessUntilReleased) {
    TemporaryFolder folder;
    // The folder sub does not exist yet, so a successful acquire shows it was made.
    const fs::path lockFile = folder.path() / "sub" / "host.lock";
    EXPECT_FALSE(platform::isLockHeld(lockFile));
    {
        auto lock = platform::FileLock::acquire(lockFile, platform::LockWait::NoWait);
        ASSERT_TRUE(lock.ok());
        const pid_t child = ::fork();
        // Child exit codes tell failures apart: 1 means it got the lock, 3 means the wrong error
        // kind, 2 means isLockHeld said free. Only 0 means busy and held.
        if (child == 0) {
            auto second = platform::FileLock::acquire(lockFile, platform::LockWait::NoWait);
            if (second.ok()) ::_exit(1);
            if (second.error().kind != platform::ErrorKind::busy) ::_exit(3);
            ::_exit(platform::isLockHeld(lockFile) ? 0 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Once lock's scope ends, the lock is free again and can be taken anew.
    EXPECT_FALSE(platform::isLockHeld(lockFile));
    EXPECT_TRUE(platform::FileLock::acquire(lockFile, platform::LockWait::NoWait).ok());
}

TEST(FileLock, RefusesALinkAndSaysWhyItsFolderCannotBeMade) {
    TemporaryFolder folder;
    const fs::path elsewhere = folder.path() / "elsewhere";
    // host.lock is a link to a path that does not exist. Acquiring must fail with notRegularFile
    // and create nothing at the link's target.
    fs::create_symlink(elsewhere, folder.path() / "host.lock");
    const auto linked =
        platform::FileLock::acquire(folder.path() / "host.lock", platform::LockWait::NoWait);
    ASSERT_FALSE(linked.ok());
    EXPECT_EQ(linked.error().kind, platform::ErrorKind::notRegularFile);
    EXPECT_FALSE(fs::exists(elsewhere));

    // A regular file sits where a folder is needed. The error is notFolder, and its message names
    // the folder path, not the lock file.
    std::ofstream(folder.path() / "file") << "a file where a folder should be";
    const fs::path blocked = folder.path() / "file" / "data";
    const auto unmade =
        platform::FileLock::acquire(blocked / "host.lock", platform::LockWait::NoWait);
    ASSERT_FALSE(unmade.ok());
    EXPECT_EQ(unmade.error().kind, platform::ErrorKind::notFolder);
    EXPECT_EQ(unmade.error().message, blocked.string() + ": parte do caminho não é uma pasta");
}
