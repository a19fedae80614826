/*
 * Exercises the update dialog TFormUpdate and checkForUpdate against a LoopbackUpdateService that
 * serves manifests and archives locally, with a ScriptedPresenter recording every message.
 * UpdateDialogTest builds a shown form for a fixed version. Its tests click Atualizar, wait for
 * QDialog::finished, and inspect the form's public results, the progress bar, the presenter's
 * requests and the files left in the data folder. UpdateCheckTest runs checkForUpdate, which opens
 * the form modally, and acts on it through actOnModalLeavingItOpen. It checks the build
 * comparison, broken manifests, input being held back while the service stalls, and the hand-off
 * of an accepted download.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "act_on_modal_leaving_it_open.h"
#include "drop_text.h"
#include "loopback_update_service.h"
#include "network/update_settings.h"
#include "scripted_presenter.h"
#include "shared/ui/form_update.h"
#include "shared/ui/update_check.h"
#include "test_environment.h"

namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using shared::DialogIcon;
using testing_support::LoopbackUpdateService;
using testing_support::ScriptedPresenter;

// The last field is the program's own build. A manifest code equal to it counts as current, and
// only a higher one is offered.
const shared::UpdateProduct kTessaro{"Tessaro 64", "Tessaro 64", "tessaro64", 1};
const shared::UpdateProduct kPrint{"VRM Print", "VRM Print", "vrm_print", 8};
// The two layouts differ in how the buttons are laid out, separately or in a QDialogButtonBox, and
// in the font family the form uses.
const shared::UpdateDialogLayout kTwoButtons{"Segoe UI", shared::UpdateDialogButtons::TwoButtons};
const shared::UpdateDialogLayout kButtonBar{"Arial", shared::UpdateDialogButtons::ButtonBar};

// Returns the first push button whose text matches exactly, or null. Captions change with state,
// such as Fechar becoming Cancelar during a download.
QPushButton* buttonCaptioned(QWidget* dialog, const QString& caption) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == caption) return button;
    return nullptr;
}

class UpdateDialogTest : public testing::Test {
protected:
    std::unique_ptr<shared::TFormUpdate> dialog(
        const shared::UpdateDialogLayout& layout = kTwoButtons) {
        // Real update settings are loaded, and .value() requires them to be present.
        auto form = std::make_unique<shared::TFormUpdate>(
            kTessaro, layout, network::loadUpdateSettings().value(), presenter_);
        // The date is passed before the version, yet the label shows the version first.
        form->InicializarInfoVersao("01/02/2025", "1.1.0.0");
        form->show();
        return form;
    }
    QPushButton* atualizar(shared::TFormUpdate& form) {
        return buttonCaptioned(&form, "Atualizar");
    }
    QProgressBar* bar(shared::TFormUpdate& form) {
        return form.findChild<QProgressBar*>("RzProgressBarDownload");
    }
    std::string archivePath() const {
        // A finished download lands as the program's zip under the updates folder of its data
        // folder.
        return (service_.dataFolder("Tessaro 64") / "updates" / "tessaro64.zip").string();
    }
    // Starts the download and waits until the stalled server has sent its
    // first bytes.
    void startStalledDownload(shared::TFormUpdate& form) {
        // Only 100 bytes are published while 5000 are announced, so the transfer stalls after
        // 100/5000 = 2%, the bar value waited for below.
        service_.publishArchive("tessaro64", QByteArray(100, 's'));
        service_.server().announceLength("/update/tessaro64.zip", 5000);
        atualizar(form)->click();
        // The bar is polled with events processed for up to 20 s until it reaches that value.
        QTRY_COMPARE_WITH_TIMEOUT(bar(form)->value(), 2, 20000);
        ASSERT_TRUE(form.downloading());
    }
    void expectNoFileInTheDataFolder() {
        // An empty list means neither a partial nor a finished file was left behind.
        EXPECT_EQ(service_.filesInDataFolder(), std::vector<std::string>{});
    }

    LoopbackUpdateService service_;
    ScriptedPresenter presenter_;
    const QByteArray archive_ = QByteArray(300 * 1024, 'a');
};

TEST_F(UpdateDialogTest, NamesTheVersionThenTheDateWithEitherButtonLayout) {
    const auto two = dialog(kTwoButtons);
    EXPECT_EQ(two->findChild<QLabel*>("LblVersao")->text(), "Versão: 1.1.0.0 - 01/02/2025");
    EXPECT_EQ(two->findChild<QPushButton*>("RzBitBtnAtualizar")->text(), "Atualizar");
    EXPECT_EQ(two->findChild<QPushButton*>("RzBitBtnCancelarFechar")->text(), "Fechar");
    // The info label stays hidden until a download starts.
    EXPECT_FALSE(two->findChild<QLabel*>("LblInfo")->isVisible());

    const auto bar = dialog(kButtonBar);
    const auto* buttons = bar->findChild<QDialogButtonBox*>("RzDlgBtnAcoes");
    ASSERT_NE(buttons, nullptr);
    QStringList captions;
    for (const QAbstractButton* button : buttons->buttons()) captions << button->text();
    // Button box order depends on the platform, so the captions are compared sorted.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Atualizar", "Fechar"}));
    EXPECT_EQ(bar->font().family(), "Arial");
}

TEST_F(UpdateDialogTest, CompletedDownloadClosesTheDialogAccepted) {
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "length announced" : "no length");
        service_.publishArchive("tessaro64", archive_);
        // Without a length, the bar has nothing to measure against and must stay at 0.
        if (!announced) service_.server().omitLength("/update/tessaro64.zip");
        const auto form = dialog();
        QSignalSpy finished(form.get(), &QDialog::finished);
        atualizar(*form)->click();
        // While downloading, Atualizar is disabled and a Cancelar button appears.
        EXPECT_FALSE(atualizar(*form)->isEnabled());
        EXPECT_TRUE(form->findChild<QLabel*>("LblInfo")->isVisible());
        EXPECT_NE(buttonCaptioned(form.get(), "Cancelar"), nullptr);
        ASSERT_TRUE(finished.wait(20000));
        // The public results are read after finished: the accepted flag, the zip path and the
        // version given to InicializarInfoVersao.
        EXPECT_TRUE(form->Atualizar);
        EXPECT_EQ(form->PathZip.toStdString(), archivePath());
        EXPECT_EQ(form->VersaoNumero, "1.1.0.0");
        EXPECT_EQ(testing_support::readFile(archivePath()), archive_.toStdString());
        // Without a length the bar has nothing to measure against.
        EXPECT_EQ(bar(*form)->value(), announced ? 100 : 0);
        // A successful download shows no message at all.
        EXPECT_TRUE(presenter_.requests().empty());
    }
}

TEST_F(UpdateDialogTest, FailedDownloadIsReportedAndLeavesNoFile) {
    // The archive is signed with a different key, so the signature check must fail.
    TestSigningKey otherKey;
    const struct {
        const char* name;
        std::function<void()> publish;
        QString message;
    } cases[] = {
        {"archive missing",
         [&] {
             // Only the signature file is answered, so fetching the archive itself gives HTTP 404.
             service_.server().answer("/update/tessaro64.zip.sig", {200, "x", {}});
         },
         "Ocorreu erro no processo de atualização resposta HTTP 404"},
        {"bad signature",
         [&] { service_.publishArchive("tessaro64", archive_, otherKey.sign(archive_)); },
         "Ocorreu erro no processo de atualização a assinatura do arquivo baixado não confere"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Requests from the previous case are cleared so that index 0 is this case's error.
        presenter_.clear();
        testCase.publish();
        const auto form = dialog();
        QSignalSpy finished(form.get(), &QDialog::finished);
        // This answers the error message the failed download shows.
        presenter_.answerNext(DialogButton::Ok);
        atualizar(*form)->click();
        ASSERT_TRUE(finished.wait(20000));
        EXPECT_FALSE(form->Atualizar);
        ASSERT_EQ(presenter_.requests().size(), 1u);
        EXPECT_EQ(presenter_.requests()[0].icon, DialogIcon::Error);
        EXPECT_EQ(presenter_.requests()[0].caption, "Tessaro 64");
        EXPECT_EQ(presenter_.requests()[0].title, "Atualização");
        EXPECT_EQ(presenter_.requests()[0].message, testCase.message);
        expectNoFileInTheDataFolder();
    }
}

TEST_F(UpdateDialogTest, CancelledStalledDownloadLeavesNoFileAndTheDialogOpen) {
    const auto form = dialog();
    QSignalSpy finished(form.get(), &QDialog::finished);
    startStalledDownload(*form);
    presenter_.answerNext(DialogButton::Ok);
    buttonCaptioned(form.get(), "Cancelar")->click();
    // Cancelling takes effect at once: the download has stopped by the time click() returns.
    EXPECT_FALSE(form->downloading());
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].icon, DialogIcon::Warning);
    EXPECT_EQ(presenter_.requests()[0].message, "A atualização foi cancelada");
    EXPECT_TRUE(atualizar(*form)->isEnabled());
    EXPECT_NE(buttonCaptioned(form.get(), "Fechar"), nullptr);
    // The form goes back to its idle state with the bar at 0, and it stays open without emitting
    // finished.
    EXPECT_EQ(bar(*form)->value(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(form->Atualizar);
    expectNoFileInTheDataFolder();
}

TEST_F(UpdateDialogTest, CloseBoxDuringADownloadAsksFirst) {
    const auto form = dialog();
    QSignalSpy finished(form.get(), &QDialog::finished);
    startStalledDownload(*form);

    // Answering No to the confirmation keeps the download going and the form open.
    presenter_.answerNext(DialogButton::No);
    form->close();
    EXPECT_TRUE(form->downloading());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].message, "Tem certeza que deseja cancelar a atualização?");
    EXPECT_EQ(presenter_.requests()[0].buttons,
              (std::vector<DialogButton>{DialogButton::Yes, DialogButton::No}));

    // Yes confirms the cancel and Ok answers the warning that follows. The requests are then
    // confirm, confirm and warning, so the warning is at index 2.
    presenter_.answerNext(DialogButton::Yes);
    presenter_.answerNext(DialogButton::Ok);
    form->close();
    EXPECT_FALSE(form->downloading());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(form->Atualizar);
    ASSERT_EQ(presenter_.requests().size(), 3u);
    EXPECT_EQ(presenter_.requests()[2].message, "A atualização foi cancelada");
    expectNoFileInTheDataFolder();
}

// checkForUpdate shows the form modally and blocks, so each action must end the dialog itself, by
// reject or by a finished download.
void whenTheDialogOpens(std::function<void(shared::TFormUpdate&)> act) {
    testing_support::actOnModalLeavingItOpen<shared::TFormUpdate>(std::move(act));
}

class UpdateCheckTest : public UpdateDialogTest {};

// Each program's own build counts as current; only a higher one is offered.
TEST_F(UpdateCheckTest, OnlyABuildAboveTheProgramsOwnIsOffered) {
    const struct {
        shared::UpdateProduct product;
        int code;
        bool offered;
    } cases[] = {
        {kTessaro, 1, false},
        {kTessaro, 2, true},
        {kPrint, 8, false},
        {kPrint, 9, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.product.programName.toStdString() + " " +
                     std::to_string(testCase.code));
        presenter_.clear();
        service_.publishManifest(testCase.product.programName,
                                 QString(R"({"code": %1, "date": "01/02/2025", "version": "1.1"})")
                                     .arg(testCase.code)
                                     .toUtf8());
        QString offeredVersion;
        // If offered, the form opens and is read then rejected. Otherwise the presenter answers
        // the "already up to date" message.
        if (testCase.offered)
            whenTheDialogOpens([&](shared::TFormUpdate& form) {
                offeredVersion = form.findChild<QLabel*>("LblVersao")->text();
                form.reject();
            });
        else
            presenter_.answerNext(DialogButton::Ok);
        // Neither path accepts a download, so the result is empty in both cases.
        EXPECT_FALSE(shared::checkForUpdate(testCase.product, kTwoButtons, nullptr, presenter_));
        if (testCase.offered) {
            EXPECT_EQ(offeredVersion, "Versão: 1.1 - 01/02/2025");
            EXPECT_TRUE(presenter_.requests().empty());
        } else {
            ASSERT_EQ(presenter_.requests().size(), 1u);
            EXPECT_EQ(presenter_.requests()[0].icon, DialogIcon::Information);
            EXPECT_EQ(presenter_.requests()[0].caption, testCase.product.caption);
            EXPECT_EQ(presenter_.requests()[0].title, "Atualização");
            EXPECT_EQ(presenter_.requests()[0].message,
                      "Você já está utilizando a última versão do sistema");
        }
    }
}

TEST_F(UpdateCheckTest, BrokenManifestIsAnErrorNeverTheLatestVersion) {
    const struct {
        const char* name;
        int status;
        QByteArray body;
        QString reason;
    } cases[] = {
        {"not found", 404, "", "Erro ao carregar JSON. Status: 404"},
        {"garbage", 200, "lixo",
         "a resposta do serviço de atualização é inválida: não é um JSON válido"},
        {"not an object", 200, "[]",
         "a resposta do serviço de atualização é inválida: não é um objeto JSON"},
        {"no date", 200, R"({"code": 9, "version": "1.1"})",
         "a resposta do serviço de atualização é inválida: falta o campo date"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        presenter_.clear();
        service_.publishManifest("vrm_print", testCase.body, testCase.status);
        presenter_.answerNext(DialogButton::Ok);
        EXPECT_FALSE(shared::checkForUpdate(kPrint, kButtonBar, nullptr, presenter_));
        ASSERT_EQ(presenter_.requests().size(), 1u);
        EXPECT_EQ(presenter_.requests()[0].icon, DialogIcon::Error);
        EXPECT_EQ(presenter_.requests()[0].caption, "VRM Print");
        EXPECT_EQ(presenter_.requests()[0].message,
                  "Não foi possível verificar se há atualização: " + testCase.reason);
        // Even on error, the busy override cursor must be restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// While the service stalls, the window that asked takes no click and does
// not close; a window that work under way opens meanwhile still answers.
// Once the manifest is in, everything is as before.
TEST_F(UpdateCheckTest, WhileTheServiceStallsTheWindowsTakeNoInput) {
    QWidget window;
    auto* button = new QPushButton("Gerar", &window);
    window.show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    QWidget later;
    auto* laterButton = new QPushButton("Ok", &later);
    QSignalSpy laterClicks(laterButton, &QPushButton::clicked);
    bool closedWhileChecking = true;
    service_.publishManifest("tessaro64", R"({"code": 1, "date": "x", "version": "y"})");
    // hold runs this action while the manifest request is pending, then release lets the response
    // go out. The inputs here stand in for a user acting during the wait.
    service_.server().hold("/update/tessaro64.json", [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        // close() returns false when the close is refused, which the test expects.
        closedWhileChecking = window.close();
        // A window shown after the check began is not held back, so its click must count.
        later.show();
        QTest::mouseClick(laterButton, Qt::LeftButton);
        service_.server().release();
    });
    presenter_.answerNext(DialogButton::Ok);
    // The window passed here is the one that asked, and it is held back during the check.
    EXPECT_FALSE(shared::checkForUpdate(kTessaro, kTwoButtons, &window, presenter_));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(closedWhileChecking);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(laterClicks.count(), 1);
    EXPECT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // After the check returns, the same click reaches the button and the window closes normally.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(window.close());
}

// Text that arrives without a key (an input method's, a drop) does not
// reach a held window either, and a drag over it is refused.
TEST_F(UpdateCheckTest, WhileTheServiceStallsNoTextReachesTheWindows) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.show();
    bool dragAccepted = true;
    service_.publishManifest("tessaro64", R"({"code": 1, "date": "x", "version": "y"})");
    service_.server().hold("/update/tessaro64.json", [&] {
        QInputMethodEvent composed;
        composed.setCommitString("composto");
        QApplication::sendEvent(field, &composed);
        // dropText reports whether the drop was accepted, and it must be refused here.
        dragAccepted = testing_support::dropText(field, "arrastado");
        service_.server().release();
    });
    presenter_.answerNext(DialogButton::Ok);
    EXPECT_FALSE(shared::checkForUpdate(kTessaro, kTwoButtons, &window, presenter_));
    EXPECT_EQ(field->text().toStdString(), "");
    EXPECT_FALSE(dragAccepted);
}

TEST_F(UpdateCheckTest, AcceptedDownloadIsHandedToTheCaller) {
    service_.publishManifest("tessaro64", R"({"code": 2, "date": "01/02/2025", "version": "1.1"})");
    service_.publishArchive("tessaro64", archive_);
    // Clicking Atualizar starts the download, and the form's accepted result becomes
    // checkForUpdate's return value.
    whenTheDialogOpens(
        [&](shared::TFormUpdate& form) { buttonCaptioned(&form, "Atualizar")->click(); });
    const auto accepted = shared::checkForUpdate(kTessaro, kTwoButtons, nullptr, presenter_);
    ASSERT_TRUE(accepted.has_value());
    EXPECT_EQ(accepted->pathZip.toStdString(), archivePath());
    // The version comes from the manifest, not from the product's build number.
    EXPECT_EQ(accepted->version, "1.1");
    EXPECT_EQ(testing_support::readFile(archivePath()), archive_.toStdString());
}

}  // namespace
