// The print manager's help menu in its main window: the update check hands
// over to the updater only after the question about modified templates,
// and the menu's commands reach their windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "act_on_modal_leaving_it_open.h"
#include "loopback_update_service.h"
#include "offered_download.h"
#include "print/app/vrm_print_app.h"
#include "print/ui/form_historia.h"
#include "recording_program.h"
#include "scripted_presenter.h"
#include "shared/ui/form_sobre.h"

namespace print {
namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using testing_support::LoopbackUpdateService;
using testing_support::ScriptedPresenter;

// Each test builds its own window through window(), so the fixture's service, presenter and
// recording updater start empty for every test and are read back after the window acts.
class PrintManagerUpdate : public testing::Test {
protected:
    // The window gets the shipped catalogue, the recording program as its updater and "vrm_print"
    // as its file name. The returned pointer is held in the test body, so it is destroyed before
    // the fixture members that its settings and presenter refer to.
    std::unique_ptr<TVRMPrintApp> window() {
        VRMPrintSettings settings;
        settings.caminhoCatalogo = VRM_SHIPPED_CATALOGUE;
        settings.ajuda.updaterProgram = QString::fromStdString(updater_.program.string());
        settings.ajuda.programFileName = "vrm_print";
        // Ending the program only bumps a counter, so a test can see that the hand-over happened
        // while the test process keeps running.
        settings.ajuda.endProgram = [this] { ++ended_; };
        return std::make_unique<TVRMPrintApp>(std::move(settings), nullptr, presenter_);
    }
    // A tab whose template has unsaved changes.
    static void addModifiedTab(TVRMPrintApp& janela) {
        auto modelo = std::make_unique<TemplateModel>(nullptr, ",");
        modelo->ValoresTemplate.Nome = "Alterado";
        // AdicionarAba hands back the new tab, and marking its model as modified is what makes the
        // window ask before leaving.
        janela.AdicionarAba(std::move(modelo))->Modelo().SetModificado(true);
    }
    void publishBuild9() {
        service_.publishRelease("vrm_print", 9, "1.0.1.0", "novo arquivo");
        testing_support::acceptTheOfferedDownload();
    }
    void expectTemplateQuestion(size_t index) const {
        // The size is asserted first so that a missing request fails the test instead of indexing
        // past the end; the failure ends only this helper.
        ASSERT_GT(presenter_.requests().size(), index);
        EXPECT_EQ(presenter_.requests()[index].title, "Sair");
        EXPECT_EQ(presenter_.requests()[index].message,
                  "Existem templates modificados. Deseja sair sem salvar as alterações?");
    }

    LoopbackUpdateService service_;
    ScriptedPresenter presenter_;
    testing_support::RecordingUpdater updater_;
    int ended_ = 0;
};

TEST_F(PrintManagerUpdate, ModifiedTemplatesAreAskedAboutBeforeTheHandOver) {
    const auto janela = window();
    addModifiedTab(*janela);
    publishBuild9();
    // The first answer is No, so declining the question must leave the program running and write
    // no updater record.
    presenter_.answerNext(DialogButton::No);
    janela->ActAtualizar->trigger();
    expectTemplateQuestion(0);
    EXPECT_EQ(ended_, 0);
    EXPECT_FALSE(fs::exists(updater_.record));

    // The trailing slash matters, because the expected record builds pathupdate, openupdate and
    // the zip path by appending to this folder text.
    const std::string data = service_.dataFolder("VRM Print").string() + "/";
    const std::string zip = data + "updates/vrm_print.zip";
    // Calling ExecutarAtualizador directly with a Yes queued shows that the question is asked
    // again, as request 1, before anything starts.
    presenter_.answerNext(DialogButton::Yes);
    EXPECT_TRUE(janela->ExecutarAtualizador(QString::fromStdString(zip), "1.0.1.0"));
    expectTemplateQuestion(1);
    EXPECT_EQ(ended_, 1);
    // The updater gets the zip, the data folder as both target and the folder that holds the
    // program to reopen, the version, and the program file name as the main executable.
    EXPECT_EQ(testing_support::awaitRecord(updater_.record),
              "pathzip=" + zip + "\npathupdate=" + data + "\nversion=1.0.1.0\nopenupdate=" + data +
                  "vrm_print\nmainexe=vrm_print\n");
}

TEST_F(PrintManagerUpdate, WithoutModifiedTemplatesTheHandOverAsksNothing) {
    const auto janela = window();
    publishBuild9();
    janela->VerificarAtualizacao();
    EXPECT_EQ(ended_, 1);
    // With no modified tab the presenter receives no request at all, yet the program still ends
    // once and the updater still writes its record.
    EXPECT_TRUE(presenter_.requests().empty());
    EXPECT_FALSE(testing_support::awaitRecord(updater_.record).empty());
}

// While the service stalls, the toolbar's about button and closing the
// window wait: the window takes no input until the manifest is in.
TEST_F(PrintManagerUpdate, StalledCheckTakesNoInputAndKeepsTheWindow) {
    // The manifest carries the build number 8, and the test expects the answer that the latest
    // version is already in use.
    service_.publishManifest("vrm_print", R"({"code": 8, "date": "x", "version": "y"})");
    const auto janela = window();
    janela->show();
    bool aboutOpened = false;
    bool closedWhileChecking = true;
    // This runs while the manifest request is held, so the click and the close both happen
    // mid-check; release comes last so the check can then finish.
    service_.server().hold("/update/vrm_print.json", [&] {
        // Closes an about box that the click would open, from its own loop.
        QTimer::singleShot(0, [&aboutOpened] {
            if (auto* sobre =
                    qobject_cast<shared::TFormSobre*>(QApplication::activeModalWidget())) {
                aboutOpened = true;
                sobre->reject();
            }
        });
        for (QToolButton* button : janela->findChildren<QToolButton*>())
            if (button->defaultAction() == janela->ActSobre)
                QTest::mouseClick(button, Qt::LeftButton);
        // close() returns false when the window refuses to close, which is what the check expects
        // while the manifest is outstanding.
        closedWhileChecking = janela->close();
        service_.server().release();
    });
    // This Ok answers the "already latest" message, the only request the presenter should see.
    presenter_.answerNext(DialogButton::Ok);
    janela->ActAtualizar->trigger();
    EXPECT_FALSE(aboutOpened);
    EXPECT_FALSE(closedWhileChecking);
    EXPECT_TRUE(janela->isVisible());
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].message,
              "Você já está utilizando a última versão do sistema");
    EXPECT_EQ(ended_, 0);
}

TEST_F(PrintManagerUpdate, HistoryAndAboutOpenFromTheirActions) {
    const auto janela = window();
    bool history = false;
    // The handler is set up before the trigger because the history form is modal; accepting it
    // from the handler lets trigger() return.
    testing_support::actOnModalLeavingItOpen<TFormHistoria>([&](TFormHistoria& historia) {
        history = true;
        historia.accept();
    });
    // The test program's folder holds no historia.txt.
    presenter_.answerNext(DialogButton::Ok);
    janela->ActHistoria->trigger();
    EXPECT_TRUE(history);
    bool about = false;
    testing_support::actOnModalLeavingItOpen<shared::TFormSobre>([&](shared::TFormSobre& sobre) {
        about = true;
        sobre.accept();
    });
    janela->ActSobre->trigger();
    EXPECT_TRUE(about);
}

}  // namespace
}  // namespace print
