// The plug-in unit seen from the host: a plug-in made with it, loaded by the
// host's loader, describes itself, lists its commands, refuses to run before
// it is initialised, opens its window over the host's main window and keeps
// every failure of a command inside, as a text for the host.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "act_on_modal_then_escape.h"
#include "host/core/plugin_module.h"
#include "host_folder.h"
#include "load_plugin.h"
#include "pluginsupport/abi/abi_support.h"

namespace {

namespace fs = std::filesystem;
using host::PluginModule;
using testing_support::actOnModalThenEscape;

const testing_support::HostFolder& hostFolder() {
    static const testing_support::HostFolder folder;
    return folder;
}

// The test plug-in, copied once into the host-like folder.
const fs::path& testPlugin() {
    static const fs::path plugin = hostFolder().addPlugin(TEST_PLUGIN);
    return plugin;
}

std::unique_ptr<PluginModule> loadTestPlugin() {
    return testing_support::loadPluginOrFail(testPlugin());
}

TEST(PluginUnit, DescribesThePluginThroughInfoPlugin) {
    const auto module = loadTestPlugin();
    ASSERT_TRUE(module);
    const host::PluginInfo& info = module->info();
    EXPECT_EQ(info.pluginId, "{5A1C0E2B7D3F4B6A9C8E1F2D3C4B5A69}");
    EXPECT_EQ(info.displayName, "Plug-in de Teste");
    EXPECT_EQ(info.description, "Abre uma janela de teste");
    EXPECT_EQ(info.releaseDate, "10/01/2018");
    EXPECT_EQ(info.version, "1.2.3.4");
    EXPECT_EQ(info.kindCode, 1);
    EXPECT_EQ(info.author, "Brisklow");
    EXPECT_EQ(info.groupCode, 15);
    EXPECT_FALSE(info.optionFlag);
    EXPECT_EQ(info.pluginKey, "plugin-de-teste");

    const host::PluginProperties& properties = module->properties();
    EXPECT_EQ(properties.pluginId, info.pluginId);
    EXPECT_EQ(properties.author, "Brisklow");
    EXPECT_EQ(properties.copyright, "Brisklow Ltda.");
    EXPECT_EQ(properties.description, info.description);
    EXPECT_EQ(properties.pluginVersion, "1.2.3.4");
}

// InfoPlugin straight through the export: it needs no object, leaves the
// host's own field alone and replaces (frees) what the record held, so a
// second call on the same record gives the same values without a leak.
TEST(PluginUnit, InfoPluginKeepsReservedAndReplacesTexts) {
    void* handle = dlopen(testPlugin().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto infoPlugin = reinterpret_cast<TInfoPluginFunction>(dlsym(handle, "InfoPlugin"));
    ASSERT_NE(infoPlugin, nullptr);

    TKVPluginInfo record{};
    record.Reserved = pluginsupport::newWideText(QStringLiteral("do host"));
    record.DisplayName = pluginsupport::newWideText(QStringLiteral("antigo"));
    infoPlugin(&record);
    const QString first = pluginsupport::textOf(record.DisplayName);
    infoPlugin(&record);
    EXPECT_EQ(first, "Plug-in de Teste");
    EXPECT_EQ(pluginsupport::textOf(record.DisplayName), first);
    EXPECT_EQ(pluginsupport::textOf(record.Reserved), "do host");
    EXPECT_EQ(pluginsupport::textOf(record.PluginKey), "plugin-de-teste");
    for (VrmWideString text :
         {record.PluginID, record.DisplayName, record.Description, record.ReleaseDate,
          record.Version, record.Author, record.Reserved, record.PluginKey})
        VrmWideStringFree(text);
    dlclose(handle);
}

TEST(PluginUnit, ListsItsCommandsWithTheirIcons) {
    const auto module = loadTestPlugin();
    ASSERT_TRUE(module);
    const auto& commands = module->commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].name, "AbrirJanela");
    EXPECT_EQ(commands[0].caption, "Abrir Janela de Teste");
    EXPECT_EQ(commands[0].data, "FC1");
    EXPECT_EQ(commands[0].hint, "");
    EXPECT_EQ(commands[0].shortCut, 0);
    EXPECT_EQ(commands[1].caption, "Falhar com Motivo");
    EXPECT_EQ(commands[2].name, "FalhaInesperada");

    const std::string expectedIcon = testing_support::readFile(TEST_PLUGIN_ICON);
    ASSERT_FALSE(expectedIcon.empty());
    EXPECT_EQ(module->icon("FC1").toStdString(), expectedIcon);
    EXPECT_FALSE(module->icon("ICON_DLL").isEmpty());
    EXPECT_TRUE(module->icon("FC2").isEmpty());
    EXPECT_TRUE(module->icon("../icons/FC1").isEmpty());
}

TEST(PluginUnit, ACommandBeforeInitialisationIsRefusedWithoutAWindow) {
    const auto module = loadTestPlugin();
    ASSERT_TRUE(module);
    bool windowOpened = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&windowOpened] {
        if (auto* window = QApplication::activeModalWidget()) {
            windowOpened = true;
            window->close();
        }
    });
    watcher.start(10);

    const platform::Status status = module->execute(0);

    ASSERT_FALSE(status);
    EXPECT_EQ(status.error().message, "o plug-in não foi inicializado");
    EXPECT_FALSE(windowOpened);
}

// The window is made for each run, owned by the host's main window and
// centred on it while it is open, closed by Esc, and gone afterwards: the
// second run shows an empty field again.
TEST(PluginUnit, ACommandOpensAFreshModalWindowOverTheMainWindow) {
    const auto module = loadTestPlugin();
    ASSERT_TRUE(module);
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 800, 600);
    mainWindow.show();
    module->initialise(&mainWindow);

    QString textOnOpen = QStringLiteral("not opened");
    QPointer<QDialog> firstWindow;
    actOnModalThenEscape([&](QDialog* window) {
        firstWindow = window;
        EXPECT_EQ(window->objectName(), "FormTestPlugin");
        EXPECT_EQ(window->parentWidget(), &mainWindow);
        EXPECT_TRUE(window->isModal());
        const QRect area = mainWindow.frameGeometry();
        const QRect frame = window->frameGeometry();
        // Its frame in the middle of the main window's, to the pixel that
        // halving an odd difference loses.
        EXPECT_NEAR(frame.left() - area.left(), area.right() - frame.right(), 1);
        EXPECT_NEAR(frame.top() - area.top(), area.bottom() - frame.bottom(), 1);
        auto* field = window->findChild<QLineEdit*>("EdtTexto");
        ASSERT_NE(field, nullptr);
        textOnOpen = field->text();
        QTest::keyClicks(field, "03 15 57");
    });
    const platform::Status first = module->execute(0);
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(textOnOpen, "");
    EXPECT_TRUE(firstWindow.isNull());
    EXPECT_TRUE(mainWindow.findChildren<QDialog*>().isEmpty());

    actOnModalThenEscape(
        [&](QDialog* window) { textOnOpen = window->findChild<QLineEdit*>("EdtTexto")->text(); });
    ASSERT_TRUE(module->execute(0));
    EXPECT_EQ(textOnOpen, "");
}

// Failures stay inside the plug-in; the host gets a text to show.
TEST(PluginUnit, AFailingCommandAnswersWithATextInsteadOfThrowing) {
    const auto module = loadTestPlugin();
    ASSERT_TRUE(module);
    QWidget mainWindow;
    module->initialise(&mainWindow);
    const struct {
        int command;
        const char* message;
    } cases[] = {
        {1, "O arquivo de apostas não existe."},
        {2, "O comando do plug-in falhou por um erro inesperado."},
        {3, "o plug-in não tem esse comando"},
        {-1, "o plug-in não tem esse comando"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.command);
        const platform::Status status = module->execute(failure.command);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().message, failure.message);
    }
    // Still usable after its failures.
    actOnModalThenEscape([](QDialog*) {});
    EXPECT_TRUE(module->execute(0));
}

// A plug-in folder with files that are no plug-ins: each is reported with
// its reason, in the order of the names, and the good one still loads.
TEST(PluginFolder, ReportsAndSkipsWhatIsNoPlugin) {
    const testing_support::HostFolder folder;
    testing_support::writeFile(folder.plugins() / "a-texto.pvr", "isto não é uma biblioteca\n");
    folder.addPlugin(NO_REGISTER_PLUGIN, "b-sem-registro.pvr");
    folder.addPlugin(THROWING_PLUGIN, "c-com-excecao.pvr");
    folder.addPlugin(TEST_PLUGIN, "d-teste.pvr");
    testing_support::writeFile(folder.plugins() / "leia-me.txt", "não é carregado\n");
    fs::create_directory(folder.plugins() / "e-pasta.pvr");

    const std::vector<host::PluginFile> files = host::loadPluginFolder(folder.plugins());

    ASSERT_EQ(files.size(), 4u);
    const struct {
        const char* fileName;
        const char* error;
    } expected[] = {
        {"a-texto.pvr", "o arquivo não é uma biblioteca"},
        {"b-sem-registro.pvr", "não é um plug-in: falta a função exportada RegisterPlugin"},
        {"c-com-excecao.pvr", "o plug-in falhou ao ser carregado"},
        {"d-teste.pvr", ""},
    };
    for (std::size_t index = 0; index < files.size(); ++index) {
        SCOPED_TRACE(expected[index].fileName);
        EXPECT_EQ(files[index].fileName, expected[index].fileName);
        EXPECT_EQ(files[index].error, expected[index].error);
        EXPECT_EQ(files[index].module != nullptr, files[index].error.isEmpty());
    }
    EXPECT_EQ(files[3].module->info().displayName, "Plug-in de Teste");
}

TEST(PluginFolder, AMissingFolderHoldsNoPlugins) {
    testing_support::TemporaryFolder folder;
    EXPECT_TRUE(host::loadPluginFolder(folder.path() / "plugins").empty());
}

}  // namespace
