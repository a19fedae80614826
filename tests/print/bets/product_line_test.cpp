/*
 * Tests where linhaProdutoConfigurada gets its text from. By default it is kLinhaProdutoPadrao.
 * The LinhaProduto key of the [Rodape] section in vrm_print.ini, under the XDG configuration
 * folder, replaces the default, and the VRM_PRINT_PRODUCT_LINE variable overrides both. The
 * fixture points XDG_CONFIG_HOME at a fresh temporary folder and clears the variable before and
 * after each test, so the real settings of the machine play no part.
 */
#include "print/bets/product_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "catalogue_fixture.h"

namespace print {
namespace {

// Points the configuration folder at a fresh temporary folder for one test.
class ProductLine : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembers the caller's XDG_CONFIG_HOME so that TearDown can put it back; when it was
        // unset, TearDown sets it to an empty string.
        if (const char* previous = std::getenv("XDG_CONFIG_HOME")) previousConfig_ = previous;
        ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        ::unsetenv("VRM_PRINT_PRODUCT_LINE");
    }
    void TearDown() override {
        ::setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
        ::unsetenv("VRM_PRINT_PRODUCT_LINE");
    }

    void writeSetting(const std::string& ini) {
        // The same folder that linhaProdutoConfigurada is expected to read, below the
        // configuration root.
        const std::filesystem::path folder = config_.path() / "Korvane" / "Velmora Devezezevize";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "vrm_print.ini") << ini;
    }

    print_test::TemporaryFolder config_;
    std::string previousConfig_;
};

TEST_F(ProductLine, DefaultsToTheSuiteAndItsAddress) {
    EXPECT_EQ(linhaProdutoConfigurada(), kLinhaProdutoPadrao);
    EXPECT_TRUE(kLinhaProdutoPadrao.starts_with("Velmora Devezezevize - "));
}

TEST_F(ProductLine, SettingsFileThenEnvironment) {
    writeSetting("[Rodape]\nLinhaProduto=Velmora Devezezevize - loja.exemplo.test\n");
    EXPECT_EQ(linhaProdutoConfigurada(), "Velmora Devezezevize - loja.exemplo.test");
    ::setenv("VRM_PRINT_PRODUCT_LINE", "Velmora Devezezevize - outra.exemplo.test", 1);
    EXPECT_EQ(linhaProdutoConfigurada(), "Velmora Devezezevize - outra.exemplo.test");
}

TEST_F(ProductLine, SettingsFileThatIsNoFileLeavesTheDefault) {
    const std::filesystem::path folder = config_.path() / "Korvane" / "Velmora Devezezevize";
    std::filesystem::create_directories(folder);
    // A FIFO at the settings path must not be opened for reading, because that would wait for a
    // writer; the default must come back instead.
    ASSERT_EQ(::mkfifo((folder / "vrm_print.ini").c_str(), 0600), 0);
    EXPECT_EQ(linhaProdutoConfigurada(), kLinhaProdutoPadrao);
    std::filesystem::remove(folder / "vrm_print.ini");
    // A symlink to /dev/zero, an endless stream, must also be passed over, and the default kept.
    std::filesystem::create_symlink("/dev/zero", folder / "vrm_print.ini");
    EXPECT_EQ(linhaProdutoConfigurada(), kLinhaProdutoPadrao);
}

}  // namespace
}  // namespace print
