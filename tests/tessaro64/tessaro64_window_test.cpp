/*
 * Drives the generator window through its own controls, using the program at STUB_SOLVER_PATH as
 * the solver and a "--mode" argument to choose how it behaves (empty, split, many, hang, slow,
 * three, fail, silent-fail, crash). Each test opens a fresh WindowHandles, sets the three spin
 * boxes and clicks the large button. It then waits on SolverRunner's ended or lineReceived signal
 * before checking the status, the view lines, the action states and the dialogs recorded by the
 * fixture's ScriptedPresenter. An answer must be queued on the presenter before the click that
 * raises its dialog, and loops call clear() so each case counts requests from zero. Solver
 * processes are probed with kill to prove that cancel, close and destruction end them.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <cerrno>

#include "tessaro64/core/tessaro64_texts.h"
#include "tessaro64/ui/generator_images.h"
#include "test_environment.h"
#include "window_test_support.h"

using shared::DialogButton;
using shared::DialogIcon;
using tessaro64::TStatus;
using tessaro64_testing::quietSettings;
using tessaro64_testing::WindowHandles;
namespace texts = tessaro64::texts;

namespace {

// Signal 0 checks for the process without sending anything. Success, or failure for any reason
// other than ESRCH (such as EPERM), means the process is there. The pid > 0 guard matters because
// kill with 0 or a negative pid addresses process groups, and it makes the 0 that a pid variable
// starts with read as no process.
bool processExists(qint64 pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// Fixture for every window test; presenter collects the dialog and file-dialog requests the window
// makes and supplies the answers queued with answerNext and answerNextFile.
class GeneratorWindow : public ::testing::Test {
protected:
    // Appends "--mode" and the given mode to the solver's arguments; everything else comes from
    // quietSettings.
    WindowHandles open(const QString& mode) {
        return WindowHandles(quietSettings(STUB_SOLVER_PATH, {"--mode", mode}));
    }

    // Clicks the large button and, when a run starts, waits for its end.
    static void runToEnd(const WindowHandles& w) {
        // The spy is attached before the click so the end of the run that this click starts is
        // recorded. On timeout, ASSERT_TRUE only returns from this helper; the calling test
        // carries on and fails at its own checks.
        QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
        w.gerarFechamento()->click();
        ASSERT_TRUE(ended.wait(20000));
    }

    // Returns once the solver has written its first line, which shows the process is up and
    // reporting before a test cancels, closes or reads its pid.
    static void waitForFirstLine(const WindowHandles& w) {
        QSignalSpy lines(w.runner(), &tessaro64::SolverRunner::lineReceived);
        ASSERT_TRUE(lines.wait(10000));
    }

    // In Qt a progress bar with minimum and maximum both 0 shows a busy animation, so a non-zero
    // maximum means the indicator is static; idle also means hidden, with the button text and
    // tool-button tooltip back at generate.
    static void expectIdleLook(const WindowHandles& w) {
        EXPECT_EQ(w.gerarFechamento()->text(), texts::gerarFechamento);
        EXPECT_EQ(w.gerar()->toolTip(), texts::acaoGerar);
        EXPECT_NE(w.indicator()->maximum(), 0) << "the indicator still animates";
        EXPECT_TRUE(w.indicator()->isHidden()) << "an idle indicator looks like an empty field";
    }

    // The running look is the opposite of idle: cancel text, stop tooltip, maximum 0 for the busy
    // animation and a visible indicator.
    static void expectRunningLook(const WindowHandles& w) {
        EXPECT_EQ(w.gerarFechamento()->text(), texts::cancelarFechamento);
        EXPECT_EQ(w.gerar()->toolTip(), texts::acaoParar);
        EXPECT_EQ(w.indicator()->maximum(), 0) << "the indicator stands still";
        EXPECT_FALSE(w.indicator()->isHidden());
    }

    testing_support::ScriptedPresenter presenter;
};

TEST_F(GeneratorWindow, ControlsStartAsTheUserFirstSeesThem) {
    const WindowHandles w = open("empty");
    EXPECT_EQ(w.window->windowTitle(), texts::appTitle);
    // Each spin box starts at 1 within the range 1..64.
    for (QSpinBox* edit : {w.totalNumeros(), w.numerosCartao(), w.garantia()}) {
        EXPECT_EQ(edit->minimum(), 1);
        EXPECT_EQ(edit->maximum(), 64);
        EXPECT_EQ(edit->value(), 1);
    }
    expectIdleLook(w);
    // Only Gerar is enabled, since nothing has been produced yet to export or reset.
    EXPECT_TRUE(w.action("ActGerar")->isEnabled());
    EXPECT_FALSE(w.action("ActExportar")->isEnabled());
    EXPECT_FALSE(w.action("ActResetar")->isEnabled());
    EXPECT_FALSE(w.view()->lineNumbersVisible());
    EXPECT_TRUE(w.view()->isReadOnly());
    // These label texts are the systemInfo values from quietSettings; the CPU label joins the CPU
    // name and the memory text with ", ".
    EXPECT_EQ(w.child<QLabel>("LblInfoOS")->text(), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(w.child<QLabel>("LblInfoCPUMemoria")->text(), "Test CPU, 16,00 GB");
    EXPECT_EQ(w.child<QLabel>("LblCheck")->text(), texts::verificarAtualizacoes);
    EXPECT_TRUE(w.window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.window->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Menus are flattened to "Menu: entry,entry" with "-" for each separator, so one comparison
    // checks titles, entry order and separator positions.
    QStringList menus;
    for (QAction* menu : w.child<QMenuBar>("MnMenu")->actions()) {
        QStringList entries;
        for (QAction* entry : menu->menu()->actions())
            entries << (entry->isSeparator() ? QString("-") : entry->text());
        menus << menu->text() + ": " + entries.join(",");
    }
    EXPECT_EQ(menus, QStringList({"Fechamento: Gerar,-,Exportar,Resetar,-,Sair",
                                  "Sobre: Atualizar,-,Versão"}));
}

TEST_F(GeneratorWindow, RefusedInputsWarnAndStartNothing) {
    struct Case {
        int x, y, z;
        const char* warning;
    };
    // All three equal is refused even at 1 or 64; 5 6 2 asks for more numbers per card (6) than
    // the set holds (5); 6 3 4 and 10 6 7 ask for a guarantee larger than the card.
    const Case cases[] = {
        {1, 1, 1, texts::tresIguais},
        {6, 6, 6, texts::tresIguais},
        {64, 64, 64, texts::tresIguais},
        {5, 6, 2, texts::cartaoMaiorQueConjunto},
        {6, 3, 4, texts::garantiaMaiorQueCartao},
        {10, 6, 7, texts::garantiaMaiorQueCartao},
    };
    const WindowHandles w = open("empty");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.x).arg(c.y).arg(c.z).toStdString());
        // Ok is queued before the click because the warning is raised during the click itself, as
        // the size check right after it shows.
        presenter.clear();
        presenter.answerNext(DialogButton::Ok);
        w.setInputs(c.x, c.y, c.z);
        w.gerarFechamento()->click();
        ASSERT_EQ(presenter.requests().size(), 1u);
        const shared::DialogRequest& warning = presenter.requests().front();
        EXPECT_EQ(warning.caption, texts::appTitle);
        EXPECT_EQ(warning.title, texts::tituloQuantidade);
        EXPECT_EQ(warning.message, c.warning);
        EXPECT_EQ(warning.icon, DialogIcon::Warning);
        EXPECT_EQ(warning.buttons, std::vector<DialogButton>{DialogButton::Ok});
        // A refused input leaves the status at stNone and starts no solver process.
        EXPECT_EQ(w.window->status(), TStatus::stNone);
        EXPECT_FALSE(w.runner()->isRunning());
    }
}

TEST_F(GeneratorWindow, CardsSplitAcrossWritesAreCollectedOnceAndShownAtTheEnd) {
    const WindowHandles w = open("split");
    w.setInputs(10, 6, 3);
    QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
    w.gerarFechamento()->click();
    // The status and the running look change within the click, before any solver output arrives,
    // and Reset stays disabled while the run lasts.
    EXPECT_EQ(w.window->status(), TStatus::stProcessing);
    expectRunningLook(w);
    EXPECT_FALSE(w.action("ActResetar")->isEnabled());
    ASSERT_TRUE(ended.wait(10000));

    // The split mode's cards arrive in pieces, yet the view holds each card once as a whole line,
    // and its first line equals the inputs 10 6 3.
    EXPECT_EQ(w.view()->lines(),
              QStringList({"10 6 3", "1 2 10 11 12", "3 4 5 6 7 8", "9 10 11 12 13 14"}));
    EXPECT_TRUE(w.view()->lineNumbersVisible());
    EXPECT_EQ(w.window->status(), TStatus::stFinish);
    expectIdleLook(w);
    EXPECT_TRUE(w.action("ActExportar")->isEnabled());
    EXPECT_TRUE(w.action("ActResetar")->isEnabled());
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(GeneratorWindow, FinishedRunShowsItsFirstCard) {
    const WindowHandles w = open("many");
    w.setInputs(10, 6, 3);
    runToEnd(w);
    // The many mode yields 300 lines, more than the view shows, so the scroll bar has a range;
    // after the run the view must sit at the top with the cursor in block 0.
    ASSERT_EQ(w.view()->lines().size(), 300);
    ASSERT_GT(w.view()->verticalScrollBar()->maximum(), 0) << "all cards fit: nothing to scroll";
    EXPECT_EQ(w.view()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w.view()->textCursor().blockNumber(), 0);
}

TEST_F(GeneratorWindow, ButtonsShowTheirDesignedImages) {
    const WindowHandles w = open("hang");
    // QIcon has no value comparison, so each icon is rendered at the given size and the resulting
    // QImages are compared with the images generatorIcon produces.
    const auto imageOf = [](const QIcon& icon, int size) {
        return icon.pixmap(size, size).toImage();
    };
    const auto designed = [&](tessaro64::GeneratorImage image, int size) {
        return imageOf(tessaro64::generatorIcon(image, size), size);
    };
    using tessaro64::GeneratorImage;
    EXPECT_EQ(imageOf(w.child<QToolButton>("RzBitBtnExportar")->icon(), 24),
              designed(GeneratorImage::Export, 24));
    EXPECT_EQ(imageOf(w.child<QToolButton>("RzBitBtnResetar")->icon(), 24),
              designed(GeneratorImage::Restore, 24));
    EXPECT_EQ(imageOf(w.gerar()->icon(), 24), designed(GeneratorImage::Gerar, 24));
    EXPECT_EQ(imageOf(w.gerarFechamento()->icon(), 32), designed(GeneratorImage::Gerar, 32));

    // The hang mode keeps the run alive, so after this click both generate buttons must show the
    // Stop image.
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    EXPECT_EQ(imageOf(w.gerar()->icon(), 24), designed(GeneratorImage::Stop, 24));
    EXPECT_EQ(imageOf(w.gerarFechamento()->icon(), 32), designed(GeneratorImage::Stop, 32));
}

TEST_F(GeneratorWindow, RunWithoutCardsFinishesEmpty) {
    const WindowHandles w = open("empty");
    w.setInputs(6, 6, 2);  // only all three equal is refused
    runToEnd(w);
    // A run with no cards still ends in stFinish; Reset becomes enabled, but Export stays off and
    // line numbers stay hidden.
    EXPECT_EQ(w.window->status(), TStatus::stFinish);
    EXPECT_FALSE(w.view()->holdsLines());
    EXPECT_FALSE(w.view()->lineNumbersVisible());
    EXPECT_TRUE(w.action("ActResetar")->isEnabled());
    EXPECT_FALSE(w.action("ActExportar")->isEnabled());
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(GeneratorWindow, CancelYesStopsTheSolverAndDropsItsOutput) {
    const WindowHandles w = open("hang");
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    waitForFirstLine(w);
    const qint64 pid = w.runner()->processId();
    ASSERT_TRUE(processExists(pid));

    // Yes is queued before the second click, which raises the cancel question. Right after that
    // click the status is stNone and the idle look is back, before the runner reports its end.
    presenter.answerNext(DialogButton::Yes);
    QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
    w.gerarFechamento()->click();
    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& question = presenter.requests().front();
    EXPECT_EQ(question.title, texts::tituloCancelar);
    EXPECT_EQ(question.message, texts::perguntaCancelar);
    EXPECT_EQ(question.icon, DialogIcon::Information);
    EXPECT_EQ(question.buttons, std::vector<DialogButton>({DialogButton::Yes, DialogButton::No}));
    EXPECT_EQ(w.window->status(), TStatus::stNone);
    expectIdleLook(w);

    // The stopped run's ended signal then moves the status to stFinish; its lines are dropped, its
    // process is gone and the question remains the only dialog.
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(w.window->status(), TStatus::stFinish);
    EXPECT_FALSE(w.view()->holdsLines()) << "the cancelled run's card was shown";
    EXPECT_FALSE(processExists(pid));
    EXPECT_EQ(presenter.requests().size(), 1u) << "a cancel is no error";
}

TEST_F(GeneratorWindow, GenerateRightAfterCancelWaitsForTheStoppedRun) {
    const WindowHandles w = open("hang");
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    waitForFirstLine(w);
    const qint64 first = w.runner()->processId();

    presenter.answerNext(DialogButton::Yes);
    w.gerarFechamento()->click();
    ASSERT_EQ(w.window->status(), TStatus::stNone);
    w.gerarFechamento()->click();  // before the stopped run has reported its end

    EXPECT_EQ(w.window->status(), TStatus::stProcessing);
    expectRunningLook(w);
    EXPECT_TRUE(w.runner()->isRunning());
    const qint64 second = w.runner()->processId();
    // A new process with a different pid is running, and the first one is already gone when the
    // click returns. Closing the window then ends the second.
    EXPECT_NE(second, first);
    EXPECT_FALSE(processExists(first));
    EXPECT_TRUE(processExists(second));
    EXPECT_EQ(presenter.requests().size(), 1u);

    w.window->close();
    EXPECT_FALSE(processExists(second)) << "closing the window left the solver running";
}

TEST_F(GeneratorWindow, CancelNoKeepsTheRunAndTheCardsAlreadyReceived) {
    const WindowHandles w = open("slow");
    w.setInputs(10, 6, 3);
    QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
    w.gerarFechamento()->click();
    waitForFirstLine(w);

    // Answering No leaves the run going, so the card received before the question and the later
    // one both reach the view.
    presenter.answerNext(DialogButton::No);
    w.gerarFechamento()->click();
    EXPECT_EQ(w.window->status(), TStatus::stProcessing);
    expectRunningLook(w);
    EXPECT_TRUE(w.runner()->isRunning());

    ASSERT_TRUE(ended.wait(10000));
    EXPECT_EQ(w.view()->lines(), QStringList({"1 2 3", "4 5 6"}));
}

TEST_F(GeneratorWindow, RunThatEndsWhileTheCancelQuestionIsOpenKeepsItsCards) {
    const WindowHandles w = open("slow");
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    waitForFirstLine(w);

    QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
    // The callback runs while the cancel question is open and waits there for the run to end. The
    // Yes that follows then meets a finished run, which keeps its cards, its stFinish status and
    // enabled Export and Reset. An ASSERT inside the lambda only leaves the lambda.
    presenter.answerNext(DialogButton::Yes, [&] { ASSERT_TRUE(ended.wait(10000)); });
    w.gerarFechamento()->click();

    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().title, texts::tituloCancelar);
    EXPECT_EQ(w.window->status(), TStatus::stFinish);
    EXPECT_EQ(w.view()->lines(), QStringList({"1 2 3", "4 5 6"}));
    EXPECT_TRUE(w.view()->lineNumbersVisible());
    EXPECT_TRUE(w.action("ActExportar")->isEnabled());
    EXPECT_TRUE(w.action("ActResetar")->isEnabled());
    expectIdleLook(w);
}

TEST_F(GeneratorWindow, ClickDuringARunRechecksTheInputsFirst) {
    const WindowHandles w = open("hang");
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    waitForFirstLine(w);
    presenter.answerNext(DialogButton::Ok);
    // A guarantee of 7 with a card of 6 is invalid, so the click during the run shows the input
    // warning instead of the cancel question, and the run goes on.
    w.setInputs(10, 6, 7);
    w.gerarFechamento()->click();
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().message, texts::garantiaMaiorQueCartao);
    EXPECT_EQ(w.window->status(), TStatus::stProcessing);
    EXPECT_TRUE(w.runner()->isRunning());
}

TEST_F(GeneratorWindow, SolverFailuresAreShownAsErrorsNotCards) {
    struct Case {
        const char* mode;
        QString message;
    };
    // The fail mode expects its message word for word, silent-fail expects exit status 3 placed
    // into geradorCodigoSaida, and crash expects the fixed geradorInterrompido text. Each case
    // gets its own window, destroyed at the end of its iteration.
    const Case cases[] = {
        {"fail", "Error: y must not be greater than x, and z must not be greater than y"},
        {"silent-fail", QString(texts::geradorCodigoSaida).arg(3)},
        {"crash", texts::geradorInterrompido},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        presenter.clear();
        const WindowHandles w = open(c.mode);
        w.setInputs(10, 6, 3);
        presenter.answerNext(DialogButton::Ok);
        runToEnd(w);
        // Exactly one error dialog appears, and no card reaches the view.
        ASSERT_EQ(presenter.requests().size(), 1u);
        const shared::DialogRequest& error = presenter.requests().front();
        EXPECT_EQ(error.caption, texts::appTitle);
        EXPECT_EQ(error.title, texts::tituloErroGerador);
        EXPECT_EQ(error.message, c.message);
        EXPECT_EQ(error.icon, DialogIcon::Error);
        EXPECT_FALSE(w.view()->holdsLines());
        EXPECT_EQ(w.window->status(), TStatus::stFinish);
        expectIdleLook(w);
    }
}

TEST_F(GeneratorWindow, SolverThatCannotStartIsReportedAndTheRunEnds) {
    // The solver path lies in a folder that does not exist, so the process cannot start. The
    // runner still emits ended, and the message carries the path and the reason in Portuguese.
    const QString missing = QDir::tempPath() + "/no-such-folder/cli/tessaro64-cli";
    WindowHandles w(quietSettings(missing, {}));
    w.setInputs(10, 6, 3);
    presenter.answerNext(DialogButton::Ok);
    runToEnd(w);
    ASSERT_EQ(presenter.requests().size(), 1u);
    EXPECT_EQ(presenter.requests().front().title, texts::tituloErroGerador);
    EXPECT_EQ(presenter.requests().front().message,
              QString(texts::geradorNaoIniciou).arg(missing, "arquivo ou pasta inexistente"));
    EXPECT_EQ(w.window->status(), TStatus::stFinish);
    EXPECT_FALSE(w.view()->holdsLines());
    expectIdleLook(w);
}

TEST_F(GeneratorWindow, ExportWritesCardsJoinedByCrLf) {
    const testing_support::TemporaryFolder documents;
    // The documents variable points at a temporary folder, and the save dialog must open there.
    const testing_support::ScopedVariable documentsFolder("VRM_DOCUMENTS_DIR",
                                                          documents.path().c_str());
    const WindowHandles w = open("three");
    w.setInputs(9, 3, 2);
    runToEnd(w);
    const testing_support::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder.path() / "cartoes.txt").string());
    // This answer accepts the save dialog with the given path, and the window then writes without
    // asking anything further.
    presenter.answerNextFile({true, path, 0});
    w.child<QToolButton>("RzBitBtnExportar")->click();

    ASSERT_EQ(presenter.fileRequests().size(), 1u);
    const shared::FileDialogRequest& request = presenter.fileRequests().front();
    EXPECT_EQ(request.mode, shared::FileDialogMode::Save);
    EXPECT_EQ(request.title, texts::tituloExportar);
    EXPECT_EQ(request.folder, QString::fromStdString(documents.path().string()));
    ASSERT_EQ(request.types.size(), 1u);
    EXPECT_EQ(request.types.front().name, "Arquivo de texto (*.txt)");
    EXPECT_EQ(request.defaultSuffix, "txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The three mode's cards are joined by CRLF with none after the last, which the count of two
    // separators confirms.
    EXPECT_EQ(bytes, "1 2 3\r\n4 5 6\r\n7 8 9");
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_TRUE(presenter.requests().empty());
}

// A failed export says which file and why, once each, in Portuguese; a
// device that cannot take the cards is a failure, not a silent success.
TEST_F(GeneratorWindow, ExportFailureIsReportedWithItsReason) {
    const WindowHandles w = open("three");
    w.setInputs(9, 3, 2);
    runToEnd(w);
    const testing_support::TemporaryFolder folder;
    const QString folderPath = QString::fromStdString(folder.path().string());
    struct Case {
        QString path;
        QString reason;
    };
    // /dev/full refuses every write for lack of space, so a failed write must be reported rather
    // than passing silently. A path that is itself a folder cannot be opened as a file.
    const Case cases[] = {
        {folderPath + "/missing-folder/cartoes.txt", "arquivo ou pasta inexistente"},
        {"/dev/full", "disco cheio"},
        {folderPath, "é uma pasta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        presenter.clear();
        presenter.answerNextFile({true, c.path, 0});
        presenter.answerNext(DialogButton::Ok);
        w.action("ActExportar")->trigger();
        ASSERT_EQ(presenter.requests().size(), 1u);
        const shared::DialogRequest& error = presenter.requests().front();
        EXPECT_EQ(error.title, texts::tituloExportacao);
        EXPECT_EQ(error.icon, DialogIcon::Error);
        EXPECT_EQ(error.message, QString(texts::falhaExportacao).arg(c.path, c.reason));
    }
    // The failed attempt into the missing folder leaves no file behind.
    EXPECT_FALSE(QFile::exists(cases[0].path));

    presenter.clear();
    // A false first field declines the save dialog, so nothing is written and no error is shown.
    presenter.answerNextFile({false, {}, 0});
    w.action("ActExportar")->trigger();
    EXPECT_TRUE(presenter.requests().empty()) << "declining the save dialog is no error";
}

TEST_F(GeneratorWindow, ResetReturnsToTheStartingInputs) {
    const WindowHandles w = open("three");
    w.setInputs(9, 3, 2);
    runToEnd(w);
    ASSERT_TRUE(w.action("ActResetar")->isEnabled());
    // Reset puts the spin boxes back to 1, clears the view, disables the indicator and turns
    // Export and Reset off again.
    w.child<QToolButton>("RzBitBtnResetar")->click();
    EXPECT_EQ(w.window->status(), TStatus::stNone);
    EXPECT_EQ(w.totalNumeros()->value(), 1);
    EXPECT_EQ(w.numerosCartao()->value(), 1);
    EXPECT_EQ(w.garantia()->value(), 1);
    EXPECT_FALSE(w.view()->holdsLines());
    EXPECT_FALSE(w.view()->lineNumbersVisible());
    EXPECT_FALSE(w.indicator()->isEnabled());
    EXPECT_FALSE(w.action("ActResetar")->isEnabled());
    EXPECT_FALSE(w.action("ActExportar")->isEnabled());
}

TEST_F(GeneratorWindow, MemoryNoticeOnFirstActivationOnlyAndOnlyBelowEightGB) {
    struct Case {
        std::int64_t bytes;
        bool notice;
    };
    // 8 GiB less 8 MiB is 8581545984 bytes, or 7.9921875 GB, which rounds to 7.99 and is below 8,
    // so it gets the notice. 8 GiB less one byte rounds to 8.00 and gets none.
    const Case cases[] = {
        {std::int64_t{4} << 30, true},
        {(std::int64_t{8} << 30) - (std::int64_t{8} << 20), true},  // 7.99 GB
        {(std::int64_t{8} << 30) - 1, false},                       // rounds to 8.00
        {std::int64_t{8} << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        presenter.clear();
        tessaro64::GeneratorSettings settings = quietSettings(STUB_SOLVER_PATH, {});
        // Only the memory reading is overridden; every other setting stays as quietSettings makes
        // it.
        settings.totalPhysicalMemory = [bytes = c.bytes] { return bytes; };
        WindowHandles w(std::move(settings));
        // Ok is queued only when a notice is expected. Three activations follow, yet at most one
        // dialog is allowed, so the check runs only on the first activation.
        if (c.notice) presenter.answerNext(DialogButton::Ok);
        for (int activation = 0; activation < 3; ++activation) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w.window.get(), &activate);
        }
        ASSERT_EQ(presenter.requests().size(), c.notice ? 1u : 0u);
        if (c.notice) {
            const shared::DialogRequest& notice = presenter.requests().front();
            EXPECT_EQ(notice.title, texts::tituloMemoria);
            EXPECT_EQ(notice.message, texts::avisoMemoria);
            EXPECT_EQ(notice.icon, DialogIcon::Information);
            EXPECT_EQ(notice.buttons, std::vector<DialogButton>{DialogButton::Ok});
        }
    }
}

TEST_F(GeneratorWindow, LoadBarsShowWholePercentsOfTheSampler) {
    const WindowHandles w = open("empty");
    QProgressBar* cpu = w.child<QProgressBar>("RzProgressBarCPU");
    QProgressBar* ram = w.child<QProgressBar>("RzProgressBarRAM");
    // The sampler reports 37.9 and 52.2, and the bars show 37 and 52, so fractions are cut off
    // rather than rounded. QTRY waits because the bars are filled some time after the window is
    // built.
    QTRY_COMPARE_WITH_TIMEOUT(cpu->value(), 37, 5000);
    EXPECT_EQ(ram->value(), 52);
}

TEST_F(GeneratorWindow, ClosingTheWindowEndsTheSolverAndDropsLaterEvents) {
    const WindowHandles w = open("hang");
    w.setInputs(10, 6, 3);
    w.gerarFechamento()->click();
    waitForFirstLine(w);
    const qint64 pid = w.runner()->processId();
    w.window->close();
    EXPECT_FALSE(processExists(pid));
    EXPECT_FALSE(w.runner()->isRunning());

    // After close the test emits the runner's signals itself. The window must ignore them, so the
    // status stays stProcessing and the view stays empty.
    emit w.runner()->lineReceived("1 2 3");
    emit w.runner()->ended(tessaro64::RunEnd{});
    EXPECT_EQ(w.window->status(), TStatus::stProcessing) << "an event reached the closed window";
    EXPECT_FALSE(w.view()->holdsLines());
    EXPECT_TRUE(presenter.requests().empty());
}

TEST_F(GeneratorWindow, DestroyingTheWindowDuringARunLeavesNoProcess) {
    qint64 pid = 0;
    {
        const WindowHandles w = open("hang");
        w.setInputs(10, 6, 3);
        w.gerarFechamento()->click();
        waitForFirstLine(w);
        pid = w.runner()->processId();
    }
    EXPECT_FALSE(processExists(pid));
}

}  // namespace
