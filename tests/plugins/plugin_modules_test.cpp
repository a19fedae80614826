// PlgFileJoin.pvr and PlgMirrorCard.pvr as the host loads them: what they
// say about themselves through their exports, and that each command opens
// its window over the host's main window and Esc closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "host/core/plugin_module.h"

namespace {

struct ModuleCase {
    const char* name;
    const char* file;
    QString pluginId;
    QString displayName;
    QString description;
    QString pluginKey;
    std::vector<host::PluginCommandInfo> commands;
    QStringList windows;  // the object name of each command's window
};

void PrintTo(const ModuleCase& moduleCase, std::ostream* out) {
    *out << moduleCase.name;
}

class PluginModules : public testing::TestWithParam<ModuleCase> {
protected:
    std::unique_ptr<host::PluginModule> load() {
        auto module = host::PluginModule::load(GetParam().file);
        if (!module) ADD_FAILURE() << module.error().message;
        return module ? std::move(module).value() : nullptr;
    }
};

TEST_P(PluginModules, DescribeThemselvesThroughTheirExports) {
    const auto module = load();
    ASSERT_TRUE(module);
    const host::PluginInfo& info = module->info();
    const ModuleCase& expected = GetParam();
    EXPECT_EQ(info.pluginId, expected.pluginId);
    EXPECT_EQ(info.displayName, expected.displayName);
    EXPECT_EQ(info.description, expected.description);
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

    ASSERT_EQ(module->commands().size(), GetParam().commands.size());
    for (std::size_t i = 0; i < GetParam().commands.size(); ++i) {
        const host::PluginCommandInfo& command = module->commands()[i];
        EXPECT_EQ(command.name, GetParam().commands[i].name);
        EXPECT_EQ(command.caption, GetParam().commands[i].caption);
        EXPECT_EQ(command.data, GetParam().commands[i].data);
        EXPECT_EQ(command.hint, "");
        EXPECT_EQ(command.shortCut, 0);
        EXPECT_TRUE(module->icon(command.data).startsWith("\x89PNG")) << command.data.toStdString();
    }
    EXPECT_TRUE(module->icon("ICON_DLL").startsWith("\x89PNG"));
}

TEST_P(PluginModules, EachCommandOpensItsWindowAndEscClosesIt) {
    const auto module = load();
    ASSERT_TRUE(module);
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    module->initialise(&mainWindow);
    for (int index = 0; index < static_cast<int>(GetParam().windows.size()); ++index) {
        QString seen;
        QTimer::singleShot(0, [&seen, &mainWindow] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr) << "no modal window";
            seen = window->objectName();
            EXPECT_EQ(window->parentWidget(), &mainWindow);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        const platform::Status ran = module->execute(index);
        EXPECT_TRUE(ran) << ran.error().message;
        EXPECT_EQ(seen, GetParam().windows[index]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plugins, PluginModules,
    testing::Values(
        ModuleCase{"FileJoin",
                   PLG_FILE_JOIN,
                   "{E3880198E18B41F08BA9B27F45791B93}",
                   "File Join TXT",
                   "Faz a união de arquivos do tipo txt de modo de jogo comum ou combinados.",
                   "file-join-txt",
                   {{"UnirTXT", "Unir Arquivo TXT", "", "FC1", 0},
                    {"UnirTXTCombinado", "Unir Arquivo TXT Combinado", "", "FC2", 0}},
                   {"form_unir_txt", "form_unir_combinado"}},
        ModuleCase{"MirrorCard",
                   PLG_MIRROR_CARD,
                   "{0B97DE30D91C4560AD0AB41F9AAC1E59}",
                   "Mirror Card",
                   "Faz o jogo espelho da Lotomania em diversas opções",
                   "mirror-card",
                   {{"MirrorCard", "Gerar Números Espelhos Lotomania", "", "FC1", 0}},
                   {"form_mirror_card"}}),
    [](const testing::TestParamInfo<ModuleCase>& info) { return info.param.name; });

}  // namespace
