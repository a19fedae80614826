// The host's loader against plug-in files that attack it: a FIFO and a
// device named like plug-ins, objects with a null function, absurd counts
// and sizes, exceptions. Each is refused with its reason, nothing is waited
// on or held, and the good plug-in beside them still loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <filesystem>
#include <map>

#include "application_environment.h"
#include "host/core/plugin_module.h"
#include "host_folder.h"

namespace {

namespace fs = std::filesystem;

testing::Environment* const kApplication = testing::AddGlobalTestEnvironment(
    new testing_support::ApplicationEnvironment<QCoreApplication>);

fs::path hostileModule(const char* attack) {
    return fs::path(HOSTILE_PLUGINS_DIR) / (std::string(attack) + ".pvr");
}

TEST(HostilePlugins, EachIsRefusedWithItsReasonAndTheRestLoad) {
    const testing_support::HostFolder folder;
    const std::map<std::string, std::string> refusals = {
        {"x.pvr", "não é um arquivo comum"},
        {"dispositivo.pvr", "não é um arquivo comum"},
        {"null_get_properties.pvr", "a tabela do plug-in não tem a função GetProperties"},
        {"null_get_command_count.pvr", "a tabela do plug-in não tem a função GetCommandCount"},
        {"null_get_command.pvr", "a tabela do plug-in não tem a função GetCommand"},
        {"null_get_icon.pvr", "a tabela do plug-in não tem a função GetIcon"},
        {"null_initialize.pvr", "a tabela do plug-in não tem a função Initialize"},
        {"null_execute.pvr", "a tabela do plug-in não tem a função Execute"},
        {"null_release.pvr", "a tabela do plug-in não tem a função Release"},
        {"huge_command_count.pvr",
         "o plug-in declara 2147483647 comandos, fora do que se aceita (de 0 a 1000)"},
        {"negative_command_count.pvr",
         "o plug-in declara -1 comandos, fora do que se aceita (de 0 a 1000)"},
        {"throwing_get_properties.pvr", "o plug-in falhou ao ser carregado"},
    };
    // With no writer, opening the FIFO would wait for ever.
    ASSERT_EQ(::mkfifo((folder.plugins() / "x.pvr").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", folder.plugins() / "dispositivo.pvr");
    for (const auto& [fileName, reason] : refusals) {
        const fs::path module = hostileModule(fs::path(fileName).stem().c_str());
        if (fs::exists(module)) folder.addPlugin(module, fileName);
    }
    folder.addPlugin(TEST_PLUGIN, "teste.pvr");

    const std::vector<host::PluginFile> files = host::loadPluginFolder(folder.plugins());

    ASSERT_EQ(files.size(), refusals.size() + 1);
    for (const host::PluginFile& file : files) {
        SCOPED_TRACE(file.fileName.toStdString());
        if (file.fileName == "teste.pvr") {
            ASSERT_NE(file.module, nullptr) << file.error.toStdString();
            EXPECT_EQ(file.module->info().displayName, "Plug-in de Teste");
            continue;
        }
        EXPECT_EQ(file.module, nullptr);
        EXPECT_EQ(file.error.toStdString(), refusals.at(file.fileName.toStdString()));
    }
}

// An icon larger than any real one is not taken; the plug-in stays usable.
TEST(HostilePlugins, AnIconOfAbsurdSizeIsNotTaken) {
    auto module = host::PluginModule::load(hostileModule("huge_icon"));
    ASSERT_TRUE(module) << module.error().message;
    EXPECT_TRUE(module.value()->icon("ICON_DLL").isEmpty());
    EXPECT_EQ(module.value()->commands().size(), 1u);
}

}  // namespace
