// The three plug-in modules as the host loads them, in one table: what each
// says about itself through its exports (description, published values,
// commands, icons), and that each command opens its window over the host's
// main window and Esc closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "act_on_modal_then_escape.h"
#include "load_plugin.h"
#include "test_environment.h"

namespace {

// The dialog a command must open, given by its object name and window title.
struct CommandWindow {
    const char* objectName;
    const char* title;
};

// One plug-in: the library to load, the values its info and properties must hold, and its commands
// and windows in command index order.
struct ModuleCase {
    const char* name;
    const char* file;
    const char* iconFolder;  // the plug-in's icons in the sources
    QString pluginId;
    QString displayName;
    QString description;
    QString pluginKey;
    std::vector<host::PluginCommandInfo> commands;
    std::vector<CommandWindow> windows;  // one per command
};

void PrintTo(const ModuleCase& moduleCase, std::ostream* out) {
    *out << moduleCase.name;
}

// Reads <PLUGIN_SOURCES>/<iconFolder>/icons/<name>.png from the sources, so the module's icon
// bytes can be compared with that file.
std::string iconFile(const ModuleCase& plugin, const QString& name) {
    return testing_support::readFile(std::filesystem::path(PLUGIN_SOURCES) / plugin.iconFolder /
                                     "icons" / (name.toStdString() + ".png"));
}

class PluginModules : public testing::TestWithParam<ModuleCase> {};

TEST_P(PluginModules, DescribeThemselvesThroughTheirExports) {
    const auto module = testing_support::loadPluginOrFail(GetParam().file);
    ASSERT_TRUE(module);
    const host::PluginInfo& info = module->info();
    const ModuleCase& expected = GetParam();
    EXPECT_EQ(info.pluginId, expected.pluginId);
    EXPECT_EQ(info.displayName, expected.displayName);
    EXPECT_EQ(info.description, expected.description);
    // These fields must hold the same constants for every plug-in. Only the id, names, description
    // and key change from case to case.
    EXPECT_EQ(info.releaseDate, "10/01/2018");
    EXPECT_EQ(info.version, "1.0.0.0");
    EXPECT_EQ(info.kindCode, 1);
    EXPECT_EQ(info.author, "Brisklow");
    EXPECT_EQ(info.groupCode, 15);
    EXPECT_FALSE(info.optionFlag);
    EXPECT_EQ(info.pluginKey, expected.pluginKey);

    const host::PluginProperties& properties = module->properties();
    EXPECT_EQ(properties.pluginId, expected.pluginId);
    EXPECT_EQ(properties.author, "Brisklow");
    EXPECT_EQ(properties.copyright, "Brisklow");
    EXPECT_EQ(properties.description, expected.description);
    EXPECT_EQ(properties.pluginVersion, "1.0.0.0");

    // ASSERT, not EXPECT, because a wrong count would make commands()[i] read past the module's
    // list.
    ASSERT_EQ(module->commands().size(), expected.commands.size());
    for (std::size_t i = 0; i < expected.commands.size(); ++i) {
        const host::PluginCommandInfo& command = module->commands()[i];
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_EQ(command.name, expected.commands[i].name);
        EXPECT_EQ(command.caption, expected.commands[i].caption);
        EXPECT_EQ(command.data, expected.commands[i].data);
        EXPECT_EQ(command.hint, "");
        EXPECT_EQ(command.shortCut, 0);
        const std::string icon = iconFile(expected, command.data);
        // Checks that the source file starts with the PNG signature. Without it the next
        // comparison could pass with two empty answers.
        ASSERT_TRUE(icon.starts_with("\x89PNG"));
        // Icons are looked up by the command's data text, such as "FC1".
        EXPECT_EQ(module->icon(command.data).toStdString(), icon);
    }
    // "ICON_DLL" names the module's own icon, not a command's.
    EXPECT_EQ(module->icon("ICON_DLL").toStdString(), iconFile(expected, "ICON_DLL"));
}

TEST_P(PluginModules, EachCommandOpensItsWindowAndEscClosesIt) {
    const auto module = testing_support::loadPluginOrFail(GetParam().file);
    ASSERT_TRUE(module);
    // A visible main window is passed to initialise, and each command window must have it as
    // parent.
    QWidget mainWindow;
    mainWindow.resize(900, 700);
    mainWindow.show();
    module->initialise(&mainWindow);
    // The loop index is also the command index passed to execute.
    for (int index = 0; index < static_cast<int>(GetParam().windows.size()); ++index) {
        const CommandWindow& expected = GetParam().windows[std::size_t(index)];
        SCOPED_TRACE(expected.objectName);
        QString objectName;
        QString title;
        // The callback is set up before execute, which opens the modal. It records the modal's
        // name and title and checks its parent.
        testing_support::actOnModalThenEscape([&](QDialog* window) {
            objectName = window->objectName();
            title = window->windowTitle();
            EXPECT_EQ(window->parentWidget(), &mainWindow);
        });
        const platform::Status ran = module->execute(index);
        EXPECT_TRUE(ran) << ran.error().message;
        EXPECT_EQ(objectName, expected.objectName);
        EXPECT_EQ(title, expected.title);
        // No modal may still be open after Esc, or the next command would run beneath it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Each command row holds a name, a caption, an empty hint, the icon data and a zero shortcut.
// FileJoin has two commands and two windows, and the others have one of each.
INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginModules,
    testing::Values(ModuleCase{"CoverNet",
                               PLG_COVER_NET,
                               "covernet",
                               "{92CE8D6C37604026AFC49516EB44A44F}",
                               "Cover Net",
                               "Realiza jogos através das cover net através do site La Jolla",
                               "cover-net",
                               {{"RaZoruz", "Matriz La Jolla", "", "FC1", 0}},
                               {{"form_matriz_razoruz", "Matrizes La Jolla"}}},
                    ModuleCase{
                        "FileJoin",
                        PLG_FILE_JOIN,
                        "filejoin",
                        "{E3880198E18B41F08BA9B27F45791B93}",
                        "File Join TXT",
                        "Faz a união de arquivos do tipo txt de modo de jogo comum ou combinados.",
                        "file-join-txt",
                        {{"UnirTXT", "Unir Arquivo TXT", "", "FC1", 0},
                         {"UnirTXTCombinado", "Unir Arquivo TXT Combinado", "", "FC2", 0}},
                        {{"form_unir_txt", "Unir Arquivos de Jogos TXT"},
                         {"form_unir_combinado", "Unir Arquivos de Jogos Combinados em TXT"}}},
                    ModuleCase{"MirrorCard",
                               PLG_MIRROR_CARD,
                               "mirrorcard",
                               "{0B97DE30D91C4560AD0AB41F9AAC1E59}",
                               "Mirror Card",
                               "Faz o jogo espelho da Lotomania em diversas opções",
                               "mirror-card",
                               {{"MirrorCard", "Gerar Números Espelhos Lotomania", "", "FC1", 0}},
                               {{"form_mirror_card", "Gerar Números Espelhos Lotomania"}}}),
    [](const testing::TestParamInfo<ModuleCase>& info) { return info.param.name; });

}  // namespace
