#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "test_environment.h"

namespace fs = std::filesystem;

using testing_support::ScopedVariable;
using testing_support::TemporaryFolder;

TEST(Folders, FollowOverridesThenXdgThenHome) {
    ScopedVariable home("HOME", "/home/player");
    {
        ScopedVariable data("VRM_DATA_HOME", "/srv/vrm");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/srv/vrm"));
        EXPECT_EQ(platform::suiteDataFolder().value(),
                  fs::path("/srv/vrm/Brisklow/Velmora Devezezevize"));
        EXPECT_EQ(platform::hostLockFile().value(),
                  fs::path("/srv/vrm/Brisklow/Velmora Devezezevize/host.lock"));
    }
    ScopedVariable data("VRM_DATA_HOME", nullptr);
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/xdg/data"));
    }
    {
        ScopedVariable relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(platform::commonDataFolder().value(), fs::path("/home/player/.local/share"));
    }
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(platform::configFolder().value(), fs::path("/home/player/.config"));
    EXPECT_EQ(platform::suiteConfigFolder().value(),
              fs::path("/home/player/.config/Korvane/Velmora Devezezevize"));
}

TEST(Folders, NoHomeIsAnErrorNeverTheRootFolder) {
    ScopedVariable home("HOME", nullptr);
    ScopedVariable data("VRM_DATA_HOME", nullptr);
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable documents("VRM_DOCUMENTS_DIR", nullptr);
    EXPECT_FALSE(platform::commonDataFolder().ok());
    EXPECT_FALSE(platform::suiteDataFolder().ok());
    EXPECT_FALSE(platform::documentsFolder().ok());
}

TEST(Folders, DocumentsFromUserDirs) {
    TemporaryFolder folder;
    ScopedVariable home("HOME", "/home/player");
    ScopedVariable documents("VRM_DOCUMENTS_DIR", nullptr);
    ScopedVariable config("XDG_CONFIG_HOME", folder.path().c_str());
    ASSERT_TRUE(platform::writeFileAtomically(folder.path() / "user-dirs.dirs",
                                              "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n")
                    .ok());
    EXPECT_EQ(platform::documentsFolder().value(), fs::path("/home/player/Documentos"));
    ScopedVariable override("VRM_DOCUMENTS_DIR", "/docs");
    EXPECT_EQ(platform::documentsFolder().value(), fs::path("/docs"));
}

TEST(FileLock, ExcludesAnotherProcessUntilReleased) {
    TemporaryFolder folder;
    const fs::path lockFile = folder.path() / "sub" / "host.lock";
    EXPECT_FALSE(platform::isLockHeld(lockFile));
    {
        auto lock = platform::FileLock::acquire(lockFile, platform::LockWait::NoWait);
        ASSERT_TRUE(lock.ok());
        const pid_t child = ::fork();
        if (child == 0) {
            auto second = platform::FileLock::acquire(lockFile, platform::LockWait::NoWait);
            ::_exit(second.ok() ? 1 : (platform::isLockHeld(lockFile) ? 0 : 2));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_FALSE(platform::isLockHeld(lockFile));
    EXPECT_TRUE(platform::FileLock::acquire(lockFile, platform::LockWait::NoWait).ok());
}
