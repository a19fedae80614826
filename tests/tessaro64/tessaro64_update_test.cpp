#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "act_on_modal_leaving_it_open.h"
#include "archive_builder.h"
#include "loopback_update_service.h"
#include "offered_download.h"
#include "recording_program.h"
#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using tessaro64_testing::quietSettings;
using tessaro64_testing::WindowHandles;
using testing_support::LoopbackUpdateService;
using testing_support::ScriptedPresenter;

class GeneratorUpdate : public testing::Test {
protected:
    WindowHandles window() {
        tessaro64::GeneratorSettings settings = quietSettings("/bin/false", {});
        settings.updaterProgram = QString::fromStdString(updater_.program.string());
        settings.programFileName = "tessaro64";
        settings.endProgram = [this] { ++ended_; };
        settings.openLink = [this](const QUrl& address) {
            opened_.push_back(address);
            return false;  // no browser
        };
        return WindowHandles(std::move(settings));
    }
    std::string dataFolder() const { return service_.dataFolder("Tessaro 64").string() + "/"; }

    LoopbackUpdateService service_;
    ScriptedPresenter presenter_;
    testing_support::RecordingUpdater updater_;
    int ended_ = 0;
    std::vector<QUrl> opened_;
};

TEST_F(GeneratorUpdate, FooterLinkWithBuild1SaysTheProgramIsCurrent) {
    service_.publishManifest("tessaro64", R"({"code": 1, "date": "x", "version": "y"})");
    const WindowHandles handles = window();
    presenter_.answerNext(DialogButton::Ok);
    QTest::mouseClick(handles.child<QLabel>("LblCheck"), Qt::LeftButton);
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].caption, "Tessaro 64");
    EXPECT_EQ(presenter_.requests()[0].title, "Atualização");
    EXPECT_EQ(presenter_.requests()[0].message,
              "Você já está utilizando a última versão do sistema");
    EXPECT_EQ(ended_, 0);
}

// While the service stalls, a second check, a run and closing the window
// all wait: the window takes no input until the manifest is in. (Without
// that, the second check's request would be the second one held.)
TEST_F(GeneratorUpdate, StalledCheckTakesNoInputAndKeepsTheWindow) {
    service_.publishManifest("tessaro64", R"({"code": 1, "date": "x", "version": "y"})");
    const WindowHandles handles = window();
    handles.window->show();
    handles.setInputs(10, 5, 3);
    bool closedWhileChecking = true;
    int held = 0;
    service_.server().hold("/update/tessaro64.json", [&] {
        if (++held > 1) return service_.server().release();
        QTest::mouseClick(handles.child<QLabel>("LblCheck"), Qt::LeftButton);
        QTest::mouseClick(handles.gerarFechamento(), Qt::LeftButton);
        closedWhileChecking = handles.window->close();
        service_.server().release();
    });
    presenter_.answerNext(DialogButton::Ok);
    QTest::mouseClick(handles.child<QLabel>("LblCheck"), Qt::LeftButton);
    EXPECT_EQ(held, 1);
    EXPECT_FALSE(closedWhileChecking);
    EXPECT_TRUE(handles.window->isVisible());
    EXPECT_EQ(handles.gerarFechamento()->text().toStdString(), "Gerar Fechamento");
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].message,
              "Você já está utilizando a última versão do sistema");
}

TEST_F(GeneratorUpdate, Build2IsDownloadedAndHandedToTheUpdater) {
    service_.publishRelease("tessaro64", 2, "1.0.1.0", "pacote");
    const WindowHandles handles = window();
    testing_support::acceptTheOfferedDownload();
    handles.action("Atualizar1")->trigger();
    EXPECT_EQ(ended_, 1);
    const std::string zip = dataFolder() + "updates/tessaro64.zip";
    EXPECT_EQ(testing_support::awaitRecord(updater_.record),
              "pathzip=" + zip + "\npathupdate=" + dataFolder() + "\nversion=1.0.1.0\nopenupdate=" +
                  dataFolder() + "tessaro64\nmainexe=tessaro64\n");
    EXPECT_TRUE(presenter_.requests().empty());
}

TEST_F(GeneratorUpdate, UpdaterThatCannotStartIsReportedAndTheWindowStays) {
    fs::remove(updater_.program);
    service_.publishRelease("tessaro64", 2, "y", "pacote");
    const WindowHandles handles = window();
    testing_support::acceptTheOfferedDownload();
    presenter_.answerNext(DialogButton::Ok);
    handles.action("Atualizar1")->trigger();
    EXPECT_EQ(ended_, 0);
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].message.toStdString(),
              "Não foi possível iniciar a atualização: o atualizador não foi encontrado: " +
                  updater_.program.string());
}

TEST_F(GeneratorUpdate, VersionShowsTheAboutBox) {
    const WindowHandles handles = window();
    std::map<std::string, QString> shown;
    bool stillOpenAfterLink = false;
    testing_support::actOnModalLeavingItOpen<shared::TFormSobre>([&](shared::TFormSobre& about) {
        for (const char* name : {"LblTitulo", "LblDescricao", "LblVersao", "LblDataVersao"})
            shown[name] = about.findChild<QLabel*>(name)->text();
        EXPECT_NE(about.findChild<QLabel*>("ImgIcone"), nullptr);
        EXPECT_EQ(about.size(), QSize(472, 390));
        EXPECT_EQ(about.windowTitle(), "Sobre");
        QTest::mouseClick(about.findChild<QLabel*>("LblSiteVRM"), Qt::LeftButton);
        stillOpenAfterLink = about.isVisible();
        about.findChild<QPushButton*>("RzBitBtnFechar")->click();
    });
    handles.action("Informao1")->trigger();
    EXPECT_EQ(shown["LblTitulo"], "Tessaro 64");
    EXPECT_EQ(shown["LblDescricao"],
              "Sistema de cobertura de ánalise combinatória de conjuntos de números");
    EXPECT_EQ(shown["LblVersao"], "Versão: 1.0.0.0");
    EXPECT_EQ(shown["LblDataVersao"], "Data: 13/09/2024");
    EXPECT_TRUE(stillOpenAfterLink);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].scheme(), "https");
}

// The whole road: the generator checks, downloads the signed archive from
// the loopback service and hands over to the real updater, which installs
// it into the data folder and starts the new program from there.
TEST_F(GeneratorUpdate, RealUpdaterInstallsTheDownloadedArchive) {
    const std::string program =
        "tessaro64-e2e-" + std::to_string(QCoreApplication::applicationPid());
    const fs::path archive = updater_.folder.path() / "pacote.zip";
    update_testing::ArchiveBuilder()
        .file(program, "#!/bin/sh\ntouch \"$0.started\"\n", 0755)
        .file("cli\\tessaro64-cli", "novo solver", 0755)
        .writeTo(archive);
    service_.publishRelease("tessaro64", 2, "1.0.1.0",
                            QByteArray::fromStdString(testing_support::readFile(archive)));

    tessaro64::GeneratorSettings settings = quietSettings("/bin/false", {});
    settings.updaterProgram = UPDATE_PROGRAM;
    settings.programFileName = QString::fromStdString(program);
    settings.endProgram = [this] { ++ended_; };
    const WindowHandles handles(std::move(settings));
    testing_support::acceptTheOfferedDownload();
    handles.action("Atualizar1")->trigger();
    ASSERT_EQ(ended_, 1);
    EXPECT_TRUE(presenter_.requests().empty());

    const fs::path started = dataFolder() + program + ".started";
    for (int attempt = 0; attempt < 1200 && !fs::exists(started); ++attempt) QTest::qWait(25);
    EXPECT_TRUE(fs::exists(started));
    EXPECT_EQ(testing_support::readFile(dataFolder() + "cli/tessaro64-cli"), "novo solver");
    EXPECT_FALSE(fs::exists(dataFolder() + "updates/tessaro64.zip"));
}

}  // namespace
