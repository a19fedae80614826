/*
 * Runs the update window end to end: most tests build a ZIP with ArchiveBuilder, show the window,
 * pass archive, target folder, version and program through SetUpdateParameters, then wait until
 * the window hides itself. Tests queue the answer for each expected message on the presenter with
 * answerNext and afterwards read what was shown from requests(). Results are read from Outcome(),
 * the label and progress-bar state, folder snapshots taken before and after, and the .started mark
 * the program script leaves when it runs.
 */
#include "update/ui/form_update.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "archive_builder.h"
#include "scripted_presenter.h"
#include "update/core/update_texts.h"

namespace {

namespace fs = std::filesystem;
using shared::DialogButton;
using shared::DialogIcon;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using update_testing::ArchiveBuilder;
using update_testing::readFile;
using update_testing::snapshotFolder;
using update_testing::TemporaryFolder;
using update_testing::writeFile;

// Turns the UTF-8 text constants into QString so they compare with what the labels and dialogs
// hold.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}
QString qt(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The one message the window showed: an OK box captioned like the window.
void expectOnlyMessage(const testing_support::ScriptedPresenter& presenter, DialogIcon icon,
                       const char* title, const QString& message) {
    // ASSERT returns from the helper when the count is not exactly one, so front() below never
    // reads an empty list and a second message is not silently passed over.
    ASSERT_EQ(presenter.requests().size(), 1u);
    const shared::DialogRequest& shown = presenter.requests().front();
    EXPECT_EQ(shown.icon, icon);
    EXPECT_EQ(shown.caption, text(update::texts::kCaption));
    EXPECT_EQ(shown.title, text(title));
    EXPECT_EQ(shown.message, message);
    EXPECT_EQ(shown.buttons, std::vector<DialogButton>{DialogButton::Ok});
}

// Bounds every wait: far more than any step takes on a loaded machine.
constexpr int kPatienceMs = 60000;

// The updated program: a script that leaves a mark beside itself when it runs.
const std::string kProgramScript = "#!/bin/sh\ntouch \"$0.started\"\n";

// Each test gets a fresh temporary folder; the target folder's name holds a blank, and the archive
// lies beside it, outside the folder being updated.
class FormUpdateTest : public ::testing::Test {
protected:
    FormUpdateTest() { fs::create_directories(target); }

    void start(const fs::path& program) {
        form.show();
        // The target goes with a trailing separator, as the desktop programs pass it; the last
        // argument is left empty.
        form.SetUpdateParameters(qt(archive), qt(target) + "/", "2.1.0", qt(program), "");
    }

    // qWaitFor keeps the event loop running so the window's work advances; false means it was
    // still visible after kPatienceMs.
    bool waitUntilClosed() {
        return QTest::qWaitFor([this] { return !form.isVisible(); }, kPatienceMs);
    }

    QLabel* label(const char* name) { return form.findChild<QLabel*>(name); }
    QProgressBar* progressBar() { return form.findChild<QProgressBar*>("RzProgressBarUpdate"); }

    TemporaryFolder temporary;
    const fs::path target = temporary.path() / "Tessaro 64";
    const fs::path archive = temporary.path() / "tessaro64.zip";
    const fs::path program = target / "tessaro64";
    testing_support::ScriptedPresenter presenter;
    update::StopSignal stop;
    // Declared after stop and presenter, so both exist before the window is built and outlive it.
    update::TFormUpdate form{
        stop, update::WaitTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(0)}};
};

// The bar starts at x 19 and is 450 wide, so its right edge is 469, the edge the version label
// must share; QRect::right() is one less than that edge, hence the + 1.
TEST_F(FormUpdateTest, WindowHasTheDesignedLayoutAndEmptyLabels) {
    EXPECT_EQ(form.objectName(), "FormUpdate");
    EXPECT_EQ(form.windowTitle(), text(update::texts::kCaption));
    EXPECT_EQ(form.size(), QSize(488, 127));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.font().family(), "Segoe UI");
    EXPECT_EQ(form.font().pointSize(), 9);

    ASSERT_NE(progressBar(), nullptr);
    EXPECT_EQ(progressBar()->geometry().topLeft(), QPoint(19, 48));
    EXPECT_EQ(progressBar()->width(), 450);
    EXPECT_EQ(progressBar()->value(), 0);

    QLabel* status = label("LblAtualizacao");
    QLabel* version = label("LblVersao");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(status->geometry().topLeft(), QPoint(19, 26));
    EXPECT_EQ(version->geometry().top(), 80);
    EXPECT_EQ(version->geometry().right() + 1, 469);
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);
    EXPECT_EQ(status->font().family(), "Arial");
    EXPECT_EQ(version->font().pointSize(), 8);
    EXPECT_TRUE(status->text().isEmpty());
    EXPECT_TRUE(version->text().isEmpty());
}

// Two entries: one without permission bits and one whose name uses a backslash, which must land as
// the folder cli with the file inside; the program must still start, as the .started mark shows.
TEST_F(FormUpdateTest, SuccessUnpacksDeletesTheArchiveAndStartsTheProgram) {
    ArchiveBuilder()
        .file("tessaro64", kProgramScript)  // made on Windows: no execute bit recorded
        .file("cli\\tessaro64-cli", "cli", 0755)
        .writeTo(archive);
    QSignalSpy progress(progressBar(), &QProgressBar::valueChanged);
    start(program);
    // Read before any event loop runs, so the window must have set these texts during start().
    EXPECT_EQ(label("LblAtualizacao")->text(), text(update::texts::kStarting));
    EXPECT_EQ(label("LblVersao")->text(), text(update::texts::kVersionPrefix) + "2.1.0");

    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(form.Outcome(), update::UpdateOutcome::Updated);
    EXPECT_TRUE(presenter.requests().empty());
    EXPECT_EQ(label("LblAtualizacao")->text(), text(update::texts::kUpdated));
    EXPECT_EQ(progressBar()->value(), 100);
    // Two entries, so the bar changes twice: 50, then 100.
    ASSERT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.at(0).at(0).toInt(), 50);
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(readFile(target / "cli" / "tessaro64-cli"), "cli");
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return fs::exists(program.string() + ".started"); }, kPatienceMs));
}

TEST_F(FormUpdateTest, CloseBoxIsRefusedWhileUnpacking) {
    ArchiveBuilder eightEntries;
    for (int number = 1; number <= 7; ++number)
        eightEntries.file("data/" + std::to_string(number) + ".txt", "data");
    eightEntries.file("tessaro64", kProgramScript).writeTo(archive);
    // Queued before start: the close attempt below brings up a warning, which this answer
    // dismisses.
    presenter.answerNext(DialogButton::Ok);
    std::vector<int> shown;
    bool stayedOpen = false;
    QObject::connect(progressBar(), &QProgressBar::valueChanged, [&](int percent) {
        shown.push_back(percent);
        // At the first step the close box is tried; stayedOpen holds only when close() reports the
        // close refused and the window is still visible.
        if (percent == 12) stayedOpen = !form.close() && form.isVisible();
    });
    start(program);
    ASSERT_TRUE(waitUntilClosed());

    EXPECT_TRUE(stayedOpen);
    EXPECT_THAT(shown, ElementsAre(12, 25, 38, 50, 62, 75, 88, 100));
    EXPECT_EQ(form.Outcome(), update::UpdateOutcome::Updated);
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return fs::exists(program.string() + ".started"); }, kPatienceMs));
    expectOnlyMessage(presenter, DialogIcon::Warning, update::texts::kBusyTitle,
                      text(update::texts::kStillRunning));
}

TEST_F(FormUpdateTest, UnpackingErrorIsShownAndNothingChangesOrStarts) {
    writeFile(program, kProgramScript);
    // An entry named ../escape.txt points outside the target; the run must refuse it before
    // writing anything.
    ArchiveBuilder().file("tessaro64", "new").file("../escape.txt", "x").writeTo(archive);
    // The snapshot covers the target's parent, so a file written through ../ would show up as a
    // difference too.
    const auto before = snapshotFolder(temporary.path());
    presenter.answerNext(DialogButton::Ok);
    // A start would fail and be reported: the one message shows none was tried.
    start(target / "absent-program");
    ASSERT_TRUE(waitUntilClosed());

    EXPECT_EQ(form.Outcome(), update::UpdateOutcome::UnpackFailed);
    ASSERT_EQ(presenter.requests().size(), 1u);
    const QString shown = presenter.requests().front().message;
    EXPECT_THAT(shown.toStdString(), StartsWith(update::texts::kUnpackFailed));
    EXPECT_THAT(shown.toStdString(), HasSubstr("../escape.txt"));
    // The message is passed back as the expected text since its content was checked piecewise
    // above; this checks icon, caption, title and buttons.
    expectOnlyMessage(presenter, DialogIcon::Error, update::texts::kErrorTitle, shown);
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
}

// No archive is written, so the message is kArchiveMissing followed by the archive path.
TEST_F(FormUpdateTest, MissingArchiveIsReported) {
    presenter.answerNext(DialogButton::Ok);
    start(program);
    ASSERT_TRUE(waitUntilClosed());
    expectOnlyMessage(presenter, DialogIcon::Error, update::texts::kErrorTitle,
                      text(update::texts::kArchiveMissing) + qt(archive));
}

TEST_F(FormUpdateTest, EmptyArchiveEndsLikeASuccessAndAFailedStartIsReported) {
    // No entries: the bar never leaves 0, yet the archive is deleted and the label reads as
    // updated; only the start of the absent program then fails.
    ArchiveBuilder().writeTo(archive);
    const fs::path absent = target / "absent-program";
    presenter.answerNext(DialogButton::Ok);
    start(absent);
    ASSERT_TRUE(waitUntilClosed());

    EXPECT_FALSE(fs::exists(archive));
    EXPECT_EQ(progressBar()->value(), 0);
    EXPECT_EQ(label("LblAtualizacao")->text(), text(update::texts::kUpdated));
    EXPECT_EQ(form.Outcome(), update::UpdateOutcome::ProgramNotStarted);
    expectOnlyMessage(presenter, DialogIcon::Error, update::texts::kErrorTitle,
                      text(update::texts::kProgramNotStarted) + qt(absent));
}

// A stop request (a termination signal) ends the update with nothing
// changed, and the window closes without a message nobody would answer.
TEST_F(FormUpdateTest, StopRequestClosesWithoutAMessageAndChangesNothing) {
    writeFile(program, kProgramScript);
    ArchiveBuilder().file("tessaro64", "new").writeTo(archive);
    const auto before = snapshotFolder(temporary.path());
    // Requested before start, so the run finds the stop already set; no answer is queued because
    // no message may appear.
    stop.request();
    start(program);
    ASSERT_TRUE(waitUntilClosed());
    EXPECT_EQ(form.Outcome(), update::UpdateOutcome::Interrupted);
    EXPECT_TRUE(presenter.requests().empty());
    EXPECT_EQ(snapshotFolder(temporary.path()), before);
}

TEST(InvalidArgumentsTest, WarnsWithTheArgumentsTitle) {
    testing_support::ScriptedPresenter presenter;
    presenter.answerNext(DialogButton::Ok);
    // A default message dialog is handed in; the warning is expected among this presenter's
    // requests.
    update::ShowInvalidArguments(shared::TCustomMessageDialog());
    expectOnlyMessage(presenter, DialogIcon::Warning, update::texts::kArgumentsTitle,
                      text(update::texts::kInvalidArguments));
}

}  // namespace
