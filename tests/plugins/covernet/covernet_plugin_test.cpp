// PlgCoverNet.pvr as the host loads it: the command's window run against
// the fake service with the settings the plug-in reads through the support
// library. (What it says about itself: tests/plugins/plugin_modules_test.)
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "act_on_modal_then_escape.h"
#include "cover_net_fake.h"
#include "desktop_catcher.h"
#include "load_plugin.h"
#include "pluginsupport/abi/abi_support.h"
#include "scripted_presenter.h"
#include "test_environment.h"

namespace {

namespace fs = std::filesystem;
using testing_support::actOnModalThenEscape;

// The whole road in the host: settings stored through the support library,
// the list fetched, a design turned into a bet file, the credits shown and
// the file opened.
TEST(CoverNetPlugin, TurnsADesignIntoABetFileInTheHost) {
    // The folder must outlive everything below, because the CA file and the bet file both sit in
    // it and the plug-in uses them while execute runs.
    testing_support::TemporaryFolder folder;
    const fs::path caFile = folder.path() / "ca.pem";
    const fs::path betFile = folder.path() / "jogos.txt";
    CoverNetFake fake;
    fake.writeCertificate(caFile);
    // Each listed design is numbers, numbers per card, guarantee and total. The 6/3/3 entry comes
    // first in the listing, so the type label shows it, and it is the design the detail below
    // answers for.
    fake.setList("10/01/2018", "14:05", {{6, 3, 3, 2}, {10, 5, 3, 20}});
    // Cards hold positions into the chosen numbers. With 03 08 15 22 41 57, card 1 3 6 becomes 03
    // 15 57 and card 2 4 5 becomes 08 22 41, which are the two lines the bet file must hold.
    fake.setDetail(6, 3, 3, "La Jolla Covering Repository", {"1 3 6", "2 4 5"});

    // Settings are stored under the plug-in's id. The id text must therefore stay allocated until
    // the last SetValueStr call, which is why it is freed only after the loop.
    TKVPluginInfo plugin{};
    VrmWideString id = pluginsupport::newWideText("{92CE8D6C37604026AFC49516EB44A44F}");
    plugin.PluginID = id;
    for (const auto& [name, value] :
         {std::pair{QStringLiteral("CoverNetServiceAddress"), fake.address()},
          std::pair{QStringLiteral("CoverNetToken"), QString(CoverNetFake::kToken)},
          std::pair{QStringLiteral("CoverNetCaFile"), QString::fromStdString(caFile.string())}}) {
        VrmWideString wideName = pluginsupport::newWideText(name);
        VrmWideString wideValue = pluginsupport::newWideText(value);
        // A result of 1 means the setting was stored.
        EXPECT_EQ(SetValueStr(plugin, wideName, wideValue), 1);
        VrmWideStringFree(wideName);
        VrmWideStringFree(wideValue);
    }
    VrmWideStringFree(id);

    testing_support::ScriptedPresenter presenter;
    // The answers are queued in the order the plug-in asks: first the save dialog with the bet
    // file's path, then OK for the credits message.
    presenter.answerNextFile({true, QString::fromStdString(betFile.string()), 0});
    presenter.answerNext(shared::DialogButton::Ok);
    DesktopCatcher desktop;

    const auto module = testing_support::loadPluginOrFail(COVERNET_PLUGIN);
    ASSERT_TRUE(module);
    QWidget mainWindow;
    mainWindow.show();
    // The shown main window is handed to the module as its host before the command runs.
    module->initialise(&mainWindow);
    QString listed;
    // This is set up before execute, which opens the modal command window. The actions list the
    // designs, read the type label, enter six numbers and generate; Esc then closes the window so
    // execute can return.
    actOnModalThenEscape([&](QDialog* window) {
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
    // Two requests are expected: one for the list and one for the 6/3/3 detail.
    EXPECT_EQ(fake.requestCount(), 2);
    EXPECT_EQ(desktop.opened,
              QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(betFile.string()))});
}

}  // namespace
