/*
 * THelpCommands is exercised through injected HelpSettings: openLink records each address and
 * returns false, endProgram counts how often the program would end, and mayDiscardTemplates counts
 * its questions and returns the test's answer. Update checks run against a loopback update service
 * that publishes a manifest or a release, while the recording updater writes the handover it
 * receives to its record file. Modal windows are handled by a callback registered before the
 * command that opens them.
 */
#include "print/ui/help_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include "act_on_modal_leaving_it_open.h"
#include "loopback_update_service.h"
#include "offered_download.h"
#include "print/ui/form_historia.h"
#include "recording_program.h"
#include "scripted_presenter.h"

namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using testing_support::LoopbackUpdateService;
using testing_support::ScriptedPresenter;

class HelpCommandsTest : public testing::Test {
protected:
    // openLink returns false as if no browser were available. The counters let the tests check how
    // often the program asked about templates and how often it ended.
    HelpCommandsTest() {
        settings_.helpPage = QUrl("https://ajuda.example.com/vrm-print");
        settings_.links = {QUrl("https://korvane.example.com"), QUrl("https://vrm.example.com")};
        settings_.openLink = [this](const QUrl& address) {
            opened_.push_back(address);
            return false;  // no browser
        };
        settings_.updaterProgram = QString::fromStdString(updater_.program.string());
        settings_.programFileName = "vrm_print";
        settings_.endProgram = [this] { ++ended_; };
        settings_.mayDiscardTemplates = [this] {
            ++templateQuestions_;
            return discardTemplates_;
        };
    }

    // Publishes build 9 and accepts its download when the dialog opens.
    void publishAndAcceptBuild9() {
        // The running program counts as build 8, as Build8IsCurrent shows, so build 9 is newer and
        // is offered. The acceptance is registered before the check that opens the download
        // dialog.
        service_.publishRelease("vrm_print", 9, "1.0.1.0", "novo arquivo");
        testing_support::acceptTheOfferedDownload();
    }
    // The trailing slash lets the expected paths below be built by plain concatenation.
    std::string dataFolder() const { return service_.dataFolder("VRM Print").string() + "/"; }

    LoopbackUpdateService service_;
    ScriptedPresenter presenter_;
    testing_support::RecordingUpdater updater_;
    print::HelpSettings settings_;
    QWidget window_;
    std::vector<QUrl> opened_;
    int ended_ = 0;
    int templateQuestions_ = 0;
    bool discardTemplates_ = true;
};

TEST_F(HelpCommandsTest, EachActionRunsItsCommand) {
    print::THelpCommands help(&window_, settings_, presenter_);
    QAction ajuda, atualizar, historia, sobre;
    help.Ligar(&ajuda, &atualizar, &historia, &sobre);
    ajuda.trigger();
    EXPECT_EQ(opened_, std::vector<QUrl>{QUrl("https://ajuda.example.com/vrm-print")});
    bool historyShown = false;
    testing_support::actOnModalLeavingItOpen<print::TFormHistoria>(
        [&](print::TFormHistoria& window) {
            historyShown = true;
            window.accept();
        });
    // Showing the history raises a message first, because historia.txt is missing. That is why the
    // update message is request 1, not request 0.
    presenter_.answerNext(DialogButton::Ok);  // no historia.txt beside the test
    historia.trigger();
    EXPECT_TRUE(historyShown);
    bool aboutShown = false;
    testing_support::actOnModalLeavingItOpen<shared::TFormSobre>([&](shared::TFormSobre& about) {
        aboutShown = true;
        about.accept();
    });
    sobre.trigger();
    EXPECT_TRUE(aboutShown);
    // A manifest with code 8 matches the running build, so the check only reports that the version
    // is current.
    service_.publishManifest("vrm_print", R"({"code": 8, "date": "x", "version": "y"})");
    presenter_.answerNext(DialogButton::Ok);
    atualizar.trigger();
    ASSERT_EQ(presenter_.requests().size(), 2u);
    EXPECT_EQ(presenter_.requests()[1].message,
              "Você já está utilizando a última versão do sistema");
}

TEST_F(HelpCommandsTest, HelpPageIsTheProductsOwnOverHttps) {
    EXPECT_EQ(print::defaultHelpSettings().helpPage.path(), "/vrm-print");
    EXPECT_EQ(print::defaultHelpSettings().helpPage.scheme(), "https");
}

// The link label's click goes through openLink. Since that returns false, the box stays open, and
// the address is recorded once. The logo must be opaque at its centre.
TEST_F(HelpCommandsTest, AboutBoxShowsThePrintManagersTexts) {
    print::THelpCommands help(&window_, settings_, presenter_);
    std::map<std::string, QString> shown;
    QImage picture;
    bool stillOpenAfterLink = false;
    testing_support::actOnModalLeavingItOpen<shared::TFormSobre>([&](shared::TFormSobre& about) {
        for (const char* name :
             {"LblTitulo", "LblDescricao", "LblVersao", "LblDataVersao", "LblSiteVRM", "LblKV"})
            shown[name] = about.findChild<QLabel*>(name)->text();
        const QLabel* logo = about.findChild<QLabel*>("ImgLogo");
        EXPECT_NE(logo, nullptr);
        if (logo != nullptr) picture = logo->pixmap().toImage();
        EXPECT_EQ(about.size(), QSize(500, 338));
        about.LblKVClick();  // no browser: the box stays as it is
        stillOpenAfterLink = about.isVisible();
        about.findChild<QDialogButtonBox*>("RzDlgBtnAcoes")->button(QDialogButtonBox::Ok)->click();
    });
    help.MostrarSobre();
    EXPECT_EQ(shown["LblTitulo"], "VRM Print 1.0");
    EXPECT_EQ(shown["LblDescricao"],
              "Gerenciador de templates de impressão do Velmora Devezezevize");
    EXPECT_EQ(shown["LblVersao"], "Versão: 1.0.0.0");
    EXPECT_EQ(shown["LblDataVersao"], "Data: 12/03/2025");
    EXPECT_EQ(shown["LblSiteVRM"], "https://vrm.example.com");
    EXPECT_EQ(shown["LblKV"], "https://korvane.example.com");
    EXPECT_TRUE(stillOpenAfterLink);
    EXPECT_EQ(opened_, std::vector<QUrl>{QUrl("https://korvane.example.com")});
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qAlpha(picture.pixel(picture.rect().center())), 255) << "the program's icon";
}

TEST_F(HelpCommandsTest, Build8IsCurrent) {
    service_.publishManifest("vrm_print", R"({"code": 8, "date": "x", "version": "y"})");
    print::THelpCommands help(&window_, settings_, presenter_);
    presenter_.answerNext(DialogButton::Ok);
    help.VerificarAtualizacao();
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].caption, "VRM Print");
    EXPECT_EQ(presenter_.requests()[0].message,
              "Você já está utilizando a última versão do sistema");
    EXPECT_EQ(ended_, 0);
}

// Templates are asked about exactly once before the handover. The updater's record lists the zip,
// the data folder, the new version, the program to reopen and the main executable, each on its own
// line. The downloaded zip holds the published content.
TEST_F(HelpCommandsTest, AcceptedUpdateHandsOverAfterTheTemplatesAndEnds) {
    publishAndAcceptBuild9();
    print::THelpCommands help(&window_, settings_, presenter_);
    help.VerificarAtualizacao();
    EXPECT_EQ(templateQuestions_, 1);
    EXPECT_EQ(ended_, 1);
    const std::string zip = dataFolder() + "updates/vrm_print.zip";
    EXPECT_EQ(testing_support::awaitRecord(updater_.record),
              "pathzip=" + zip + "\npathupdate=" + dataFolder() + "\nversion=1.0.1.0\nopenupdate=" +
                  dataFolder() + "vrm_print\nmainexe=vrm_print\n");
    EXPECT_EQ(testing_support::readFile(zip), "novo arquivo");
}

TEST_F(HelpCommandsTest, KeptTemplatesStopTheHandOver) {
    // Answering that templates must be kept stops the update after that one question: the updater
    // gets no record and the program does not end.
    discardTemplates_ = false;
    publishAndAcceptBuild9();
    print::THelpCommands help(&window_, settings_, presenter_);
    help.VerificarAtualizacao();
    EXPECT_EQ(templateQuestions_, 1);
    EXPECT_EQ(ended_, 0);
    EXPECT_FALSE(fs::exists(updater_.record));
}

TEST_F(HelpCommandsTest, UpdaterThatCannotStartIsReportedAndTheProgramGoesOn) {
    // With the updater program removed, the handover fails. An error naming the missing path is
    // shown, and endProgram is never called.
    fs::remove(updater_.program);
    publishAndAcceptBuild9();
    print::THelpCommands help(&window_, settings_, presenter_);
    presenter_.answerNext(DialogButton::Ok);
    help.VerificarAtualizacao();
    EXPECT_EQ(ended_, 0);
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter_.requests()[0].message.toStdString(),
              "Não foi possível iniciar a atualização: o atualizador não foi encontrado: " +
                  updater_.program.string());
}

}  // namespace
