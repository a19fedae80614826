// PlgCoverNet.pvr as the host loads it: its description, its command, and
// the command's window run against the fake service with the settings the
// plug-in reads through the support library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "cover_net_fake.h"
#include "desktop_catcher.h"
#include "host/core/plugin_module.h"
#include "on_modal_window.h"
#include "pluginsupport/abi/abi_support.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace {

namespace fs = std::filesystem;
using host::PluginModule;
using testing_support::onModalWindow;

std::unique_ptr<PluginModule> loadCoverNet() {
    auto module = PluginModule::load(COVERNET_PLUGIN);
    if (!module) ADD_FAILURE() << module.error().message;
    return module ? std::move(module).value() : nullptr;
}

TEST(CoverNetPlugin, DescribesItselfAndItsCommand) {
    const auto module = loadCoverNet();
    ASSERT_TRUE(module);
    const host::PluginInfo& info = module->info();
    EXPECT_EQ(info.pluginId, "{92CE8D6C37604026AFC49516EB44A44F}");
    EXPECT_EQ(info.displayName, "Cover Net");
    EXPECT_EQ(info.description, "Realiza jogos através das cover net através do site La Jolla");
    EXPECT_EQ(info.releaseDate, "10/01/2018");
    EXPECT_EQ(info.version, "1.0.0.0");
    EXPECT_EQ(info.kindCode, 1);
    EXPECT_EQ(info.author, "Brisklow");
    EXPECT_EQ(info.groupCode, 15);
    EXPECT_FALSE(info.optionFlag);
    EXPECT_EQ(info.pluginKey, "cover-net");

    const host::PluginProperties& properties = module->properties();
    EXPECT_EQ(properties.pluginId, info.pluginId);
    EXPECT_EQ(properties.author, "Brisklow");
    EXPECT_EQ(properties.copyright, "Brisklow");
    EXPECT_EQ(properties.description, info.description);
    EXPECT_EQ(properties.pluginVersion, "1.0.0.0");

    ASSERT_EQ(module->commands().size(), 1u);
    const host::PluginCommandInfo& command = module->commands().front();
    EXPECT_EQ(command.name, "RaZoruz");
    EXPECT_EQ(command.caption, "Matriz La Jolla");
    EXPECT_EQ(command.hint, "");
    EXPECT_EQ(command.data, "FC1");
    EXPECT_EQ(command.shortCut, 0);
    EXPECT_EQ(module->icon("FC1").toStdString(), testing_support::readFile(COVERNET_COMMAND_ICON));
    EXPECT_FALSE(module->icon("ICON_DLL").isEmpty());
}

TEST(CoverNetPlugin, TheCommandOpensItsWindowOverTheMainWindowAndEscClosesIt) {
    const auto module = loadCoverNet();
    ASSERT_TRUE(module);
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 900, 700);
    mainWindow.show();
    module->initialise(&mainWindow);

    QString caption;
    onModalWindow([&](QDialog* window) {
        caption = window->windowTitle();
        EXPECT_EQ(window->objectName(), "form_matriz_razoruz");
        EXPECT_EQ(window->parentWidget(), &mainWindow);
        EXPECT_NE(window->findChild<QPushButton*>("bt_listar"), nullptr);
    });
    const platform::Status run = module->execute(0);
    ASSERT_TRUE(run) << run.error().message;
    EXPECT_EQ(caption, "Matrizes La Jolla");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The whole road in the host: settings stored through the support library,
// the list fetched, a design turned into a bet file, the credits shown and
// the file opened.
TEST(CoverNetPlugin, TurnsADesignIntoABetFileInTheHost) {
    testing_support::TemporaryFolder folder;
    const fs::path caFile = folder.path() / "ca.pem";
    const fs::path betFile = folder.path() / "jogos.txt";
    CoverNetFake fake;
    fake.writeCertificate(caFile);
    fake.setList("10/01/2018", "14:05", {{6, 3, 3, 2}, {10, 5, 3, 20}});
    fake.setDetail(6, 3, 3, "La Jolla Covering Repository", {"1 3 6", "2 4 5"});

    TKVPluginInfo plugin{};
    VrmWideString id = pluginsupport::newWideText("{92CE8D6C37604026AFC49516EB44A44F}");
    plugin.PluginID = id;
    for (const auto& [name, value] :
         {std::pair{QStringLiteral("CoverNetServiceAddress"), fake.address()},
          std::pair{QStringLiteral("CoverNetToken"), QString(CoverNetFake::kToken)},
          std::pair{QStringLiteral("CoverNetCaFile"), QString::fromStdString(caFile.string())}}) {
        VrmWideString wideName = pluginsupport::newWideText(name);
        VrmWideString wideValue = pluginsupport::newWideText(value);
        EXPECT_EQ(SetValueStr(plugin, wideName, wideValue), 1);
        VrmWideStringFree(wideName);
        VrmWideStringFree(wideValue);
    }
    VrmWideStringFree(id);

    testing_support::ScriptedPresenter presenter;
    presenter.answerNextFile({true, QString::fromStdString(betFile.string()), 0});
    presenter.answerNext(shared::DialogButton::Ok);
    DesktopCatcher desktop;

    const auto module = loadCoverNet();
    ASSERT_TRUE(module);
    QWidget mainWindow;
    mainWindow.show();
    module->initialise(&mainWindow);
    QString listed;
    onModalWindow([&](QDialog* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("bt_listar"), Qt::LeftButton);
        listed = window->findChild<QLabel*>("label_tipo")->text();
        window->findChild<QLineEdit*>("dezenas_matriz")->setText("03 08 15 22 41 57");
        QTest::mouseClick(window->findChild<QPushButton*>("bt_gerar_matriz"), Qt::LeftButton);
    });
    ASSERT_TRUE(module->execute(0));

    EXPECT_EQ(listed, "6 Dezenas com 3 por cartão garantindo 3");
    EXPECT_EQ(testing_support::readFile(betFile), "03 15 57\r\n08 22 41\r\n");
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().title, "Matriz La Jolla");
    EXPECT_EQ(presenter.requests().front().message, "La Jolla Covering Repository");
    EXPECT_EQ(fake.requestCount(), 2);
    EXPECT_EQ(desktop.opened,
              QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(betFile.string()))});
}

}  // namespace
