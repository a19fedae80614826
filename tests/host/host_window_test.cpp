// The host's main window offscreen, with the test plug-in and a broken
// library in its plug-in folder, its messages answered by the test
// presenter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "act_on_modal_then_escape.h"
#include "act_on_modal_then_reject.h"
#include "find_child.h"
#include "host/ui/tvelmora_principal.h"
#include "host_folder.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "pluginsupport/abi/abi_support.h"
#include "scripted_presenter.h"

namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using testing_support::actOnModalThenEscape;
using testing_support::actOnModalThenReject;
using testing_support::child;

// One record per call the window makes to its queue function, in call order.
struct QueuedTask {
    std::string lotteryKey;
    fs::path betFile;
    std::optional<std::string> description;
};

// Checks the host's lock file from outside the window, so a test can see when opening takes it and
// closing gives it back.
bool hostLockHeld() {
    return platform::isLockHeld(platform::hostLockFile().value());
}

class HostWindow : public ::testing::Test {
protected:
    // Each test starts with the good test plug-in; a test that needs more files adds them before
    // makeWindow, because the folder is read when the window is made.
    HostWindow() { folder.addPlugin(TEST_PLUGIN, "PlgTeste.pvr"); }

    // A window over the plug-in folder as it stands now; its queue records
    // what it is given and answers `queueAnswer`.
    std::unique_ptr<host::Tvelmora_principal> makeWindow() {
        return std::make_unique<host::Tvelmora_principal>(
            host::loadPluginFolder(folder.plugins()),
            [this](std::string_view key, const fs::path& betFile,
                   const std::optional<std::string>& description) -> platform::Result<fs::path> {
                // queueAnswer is read at call time, so a test may change it after makeWindow.
                queued.push_back({std::string(key), betFile, description});
                return queueAnswer;
            },
            presenter);
    }

    testing_support::HostFolder folder;
    testing_support::ScriptedPresenter presenter;
    std::vector<QueuedTask> queued;
    // By default the queue succeeds and hands back this path, which the success message then
    // shows.
    platform::Result<fs::path> queueAnswer = fs::path("/dados/Tarefas/jogos.txt");
};

TEST_F(HostWindow, OffersEachPluginsCommandsInItsMenu) {
    const auto window = makeWindow();
    const QList<QAction*> menus = window->menuBar()->actions();
    // Exactly two menus: the file menu and the plug-in menu.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "Arquivo");
    EXPECT_EQ(menus[1]->text(), "Plug-ins");
    QStringList fileCommands;
    // Separators are skipped so only the captions of real commands are compared.
    for (QAction* command : menus[0]->menu()->actions())
        if (!command->isSeparator()) fileCommands << command->text();
    EXPECT_EQ(fileCommands, QStringList({"Enviar para impressão...", "Sair"}));

    const QList<QAction*> plugins = menus[1]->menu()->actions();
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0]->text(), "Plug-in de Teste");
    EXPECT_FALSE(plugins[0]->icon().isNull());
    QStringList captions;
    for (QAction* command : plugins[0]->menu()->actions()) captions << command->text();
    EXPECT_EQ(captions,
              QStringList({"Abrir Janela de Teste", "Falhar com Motivo", "Falhar sem Motivo"}));
    EXPECT_FALSE(child<QAction>(*window, "AbrirJanela")->icon().isNull());
    EXPECT_TRUE(child<QAction>(*window, "FalhaConhecida")->icon().isNull());
}

// With the only plug-in gone, the plug-in menu holds a single disabled placeholder instead of
// being empty.
TEST_F(HostWindow, WithoutPluginsSaysSo) {
    fs::remove(folder.plugins() / "PlgTeste.pvr");
    const auto window = makeWindow();
    const QList<QAction*> plugins = window->menuBar()->actions()[1]->menu()->actions();
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0]->text(), "Nenhum plug-in carregado");
    EXPECT_FALSE(plugins[0]->isEnabled());
}

// The lock is held from opening to closing; a second host is refused.
TEST_F(HostWindow, HoldsTheHostLockWhileOpen) {
    const auto window = makeWindow();
    ASSERT_TRUE(window->open());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(hostLockHeld());

    // The answer is queued before the second open because that open shows the "already open" error
    // through the presenter and must not wait for a user.
    presenter.answerNext(DialogButton::Ok);
    const auto second = makeWindow();
    EXPECT_FALSE(second->open());
    EXPECT_FALSE(second->isVisible());
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests()[0].caption, "Erro");
    EXPECT_EQ(presenter.requests()[0].title, "O Velmora Devezezevize já está aberto");

    // Closing the first window gives the lock back.
    window->close();
    EXPECT_FALSE(hostLockHeld());
}

// Among them a FIFO and plug-ins that would crash or exhaust the host.
TEST_F(HostWindow, ReportsTheLibrariesItSkippedAndGoesOn) {
    testing_support::writeFile(folder.plugins() / "Quebrado.pvr", "não é uma biblioteca");
    folder.addPlugin(THROWING_PLUGIN, "ComExcecao.pvr");
    ASSERT_EQ(::mkfifo((folder.plugins() / "x.pvr").c_str(), 0600), 0);
    folder.addPlugin(HOSTILE_PLUGINS_DIR "/null_execute.pvr", "NuloExecutar.pvr");
    folder.addPlugin(HOSTILE_PLUGINS_DIR "/huge_command_count.pvr", "MilhoesDeComandos.pvr");
    const auto window = makeWindow();
    // Opening shows the report of skipped files, so its answer is queued before open is called.
    presenter.answerNext(DialogButton::Ok);
    ASSERT_TRUE(window->open());

    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& report = presenter.requests()[0];
    EXPECT_EQ(report.caption, "Aviso");
    EXPECT_EQ(report.title, "Alguns plug-ins não foram carregados");
    // The report lists one file per line in file-name order, with no newline after the last one,
    // unlike the --list output.
    EXPECT_EQ(report.message,
              "ComExcecao.pvr: o plug-in falhou ao ser carregado\n"
              "MilhoesDeComandos.pvr: o plug-in declara 2147483647 comandos, fora do que se "
              "aceita (de 0 a 1000)\n"
              "NuloExecutar.pvr: a tabela do plug-in não tem a função Execute\n"
              "Quebrado.pvr: o arquivo não é uma biblioteca\n"
              "x.pvr: não é um arquivo comum");
    // The skipped files leave no trace in the menu; only the good plug-in is offered.
    const QList<QAction*> plugins = window->menuBar()->actions()[1]->menu()->actions();
    ASSERT_EQ(plugins.size(), 1);
    EXPECT_EQ(plugins[0]->text(), "Plug-in de Teste");
    window->close();
}

// The folder where the plug-ins' dialogs start (the support library's
// documents folder of kind 3) and the one where queued tasks go are there
// once the window is open.
TEST_F(HostWindow, MakesTheSuitesDocumentsFoldersWhenItOpens) {
    const testing_support::TemporaryFolder documents;
    const testing_support::ScopedVariable documentsFolder("VRM_DOCUMENTS_DIR", documents.path());
    // The string filled in by GetMyDocumentsVRM is freed with VrmWideStringFree once it has been
    // copied into a QString.
    VrmWideString exportedBets = nullptr;
    GetMyDocumentsVRM(&exportedBets, 3);
    const QString pluginsStartFolder = pluginsupport::textOf(exportedBets);
    VrmWideStringFree(exportedBets);
    ASSERT_TRUE(pluginsStartFolder.endsWith("/Velmora Devezezevize/Jogos Exportados/"));

    const auto window = makeWindow();
    ASSERT_TRUE(window->open());

    // The folders are checked only after open, which is what this test holds responsible for
    // making them.
    EXPECT_TRUE(fs::is_directory(pluginsStartFolder.toStdString()));
    EXPECT_TRUE(fs::is_directory(documents.path() / "Velmora Devezezevize/Tarefas"));
    window->close();
}

// The plug-in's window is owned by the host's, and its messages reach the
// presenter the host uses, like every other dialog.
TEST_F(HostWindow, RunsACommandInItsWindowOverTheHost) {
    const auto window = makeWindow();
    ASSERT_TRUE(window->open());
    QWidget* parentSeen = nullptr;
    QWidget* pluginWindowSeen = nullptr;
    // This answer is for the message the plug-in shows when BtnAvisar is clicked inside its
    // window.
    presenter.answerNext(DialogButton::Yes);
    // The handler is set up before the trigger because triggering opens the plug-in's modal
    // window, and the click has to happen while that window is open.
    actOnModalThenEscape([&](QDialog* pluginWindow) {
        pluginWindowSeen = pluginWindow;
        parentSeen = pluginWindow->parentWidget();
        QTest::mouseClick(pluginWindow->findChild<QPushButton*>("BtnAvisar"), Qt::LeftButton);
    });
    child<QAction>(*window, "AbrirJanela")->trigger();
    EXPECT_EQ(parentSeen, window.get());
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests()[0].title, "Aviso do plug-in");
    EXPECT_EQ(presenter.requests()[0].message, "Nada a fazer.");
    // The plug-in's message is parented to the plug-in's own window, not to the host's.
    EXPECT_EQ(presenter.requests()[0].parent, pluginWindowSeen);
    window->close();
}

TEST_F(HostWindow, ReportsAFailingCommandAndGoesOn) {
    const auto window = makeWindow();
    ASSERT_TRUE(window->open());
    // One answer for each failing command, since each failure shows an error.
    presenter.answerNext(DialogButton::Ok);
    presenter.answerNext(DialogButton::Ok);
    child<QAction>(*window, "FalhaConhecida")->trigger();
    // A failure with no reason from the plug-in gets the host's generic message.
    child<QAction>(*window, "FalhaInesperada")->trigger();

    ASSERT_EQ(presenter.requests().size(), 2u);
    EXPECT_EQ(presenter.requests()[0].caption, "Erro");
    EXPECT_EQ(presenter.requests()[0].title, "Falha no comando \"Falhar com Motivo\"");
    EXPECT_EQ(presenter.requests()[0].message, "O arquivo de apostas não existe.");
    EXPECT_EQ(presenter.requests()[1].title, "Falha no comando \"Falhar sem Motivo\"");
    EXPECT_EQ(presenter.requests()[1].message,
              "O comando do plug-in falhou por um erro inesperado.");

    // After two failed commands the same plug-in still opens its window, so a failure leaves the
    // plug-in usable.
    bool opened = false;
    actOnModalThenEscape([&opened](QDialog*) { opened = true; });
    child<QAction>(*window, "AbrirJanela")->trigger();
    EXPECT_TRUE(opened);
    window->close();
}

// Fills the send-to-print form as a user does: picks the file through the
// file dialog, picks the lottery, keeps or writes the description, OK.
void fillSendForm(QWidget* form, int lotteryIndex, const char* description = nullptr) {
    // The Procurar click uses the next file answer queued on the presenter; a null description
    // leaves the form's text as it is.
    QTest::mouseClick(form->findChild<QPushButton*>("BtnProcurar"), Qt::LeftButton);
    form->findChild<QComboBox*>("CmbLoteria")->setCurrentIndex(lotteryIndex);
    if (description != nullptr) form->findChild<QLineEdit*>("EdtDescricao")->setText(description);
    form->findChild<QDialogButtonBox*>("BtnBox")->button(QDialogButtonBox::Ok)->click();
}

TEST_F(HostWindow, SendsABetFileToPrint) {
    const auto window = makeWindow();
    presenter.answerNextFile({true, "/apostas/jogos quina.txt", 0});
    presenter.answerNext(DialogButton::Ok);
    QString descriptionShown;
    actOnModalThenReject<QDialog>([&descriptionShown](QDialog& form) {
        // Index 4 of the lottery list is "quina" and index 0 is "megasena", as the queued keys
        // below show.
        fillSendForm(&form, 4);
        descriptionShown = form.findChild<QLineEdit*>("EdtDescricao")->text();
    });
    child<QAction>(*window, "ActEnviarImpressao")->trigger();

    // Picking the file fills the description with the file's name when the user writes none.
    EXPECT_EQ(descriptionShown, "jogos quina.txt");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].lotteryKey, "quina");
    EXPECT_EQ(queued[0].betFile, "/apostas/jogos quina.txt");
    EXPECT_EQ(queued[0].description, "jogos quina.txt");

    ASSERT_EQ(presenter.fileRequests().size(), 1u);
    const shared::FileDialogRequest& picked = presenter.fileRequests()[0];
    EXPECT_EQ(picked.mode, shared::FileDialogMode::Open);
    // The file dialog opens in the same Jogos Exportados folder that the plug-ins' dialogs use.
    EXPECT_TRUE(picked.folder.endsWith("Velmora Devezezevize/Jogos Exportados"));
    ASSERT_EQ(picked.types.size(), 1u);
    EXPECT_EQ(picked.types[0].mask, "*.txt");

    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests()[0].title, "Tarefa enviada para impressão");
    // The success message shows the path returned by the queue function, not the path that was
    // picked.
    EXPECT_EQ(presenter.requests()[0].message,
              "O VRM Print imprimirá a cópia em:\n/dados/Tarefas/jogos.txt");
}

TEST_F(HostWindow, ShowsWhyATaskWasNotSent) {
    const auto window = makeWindow();
    // The queue's error text is shown unchanged as the message of the error dialog.
    queueAnswer = platform::Error{"Não foi possível ler o arquivo de jogos: o arquivo não existe"};
    presenter.answerNextFile({true, "/apostas/sumiu.txt", 0});
    presenter.answerNext(DialogButton::Ok);
    actOnModalThenReject<QDialog>([](QDialog& form) { fillSendForm(&form, 0, "Bolão"); });
    child<QAction>(*window, "ActEnviarImpressao")->trigger();

    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].lotteryKey, "megasena");
    EXPECT_EQ(queued[0].description, "Bolão");
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests()[0].caption, "Erro");
    EXPECT_EQ(presenter.requests()[0].title, "Não foi possível enviar a tarefa para impressão");
    EXPECT_EQ(presenter.requests()[0].message,
              "Não foi possível ler o arquivo de jogos: o arquivo não existe");
}

// OK without a file asks for one and keeps the form; Cancel sends nothing.
TEST_F(HostWindow, SendsNothingWithoutAFileOrWhenCancelled) {
    const auto window = makeWindow();
    presenter.answerNext(DialogButton::Ok);
    bool stillOpen = false;
    actOnModalThenReject<QDialog>([&stillOpen](QDialog& form) {
        auto* buttons = form.findChild<QDialogButtonBox*>("BtnBox");
        buttons->button(QDialogButtonBox::Ok)->click();
        // Visibility is read between the two clicks: OK with no file must leave the form open, and
        // Cancel then closes it.
        stillOpen = form.isVisible();
        buttons->button(QDialogButtonBox::Cancel)->click();
    });
    child<QAction>(*window, "ActEnviarImpressao")->trigger();

    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(queued.empty());
    ASSERT_EQ(presenter.requests().size(), 1u);
    // The only message is the request to pick a file; Cancel shows nothing.
    EXPECT_EQ(presenter.requests()[0].message, "Escolha o arquivo de jogos.");
}

}  // namespace
