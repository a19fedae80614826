#include "tessaro64/core/generator_run.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "test_environment.h"

namespace {

using tessaro64::GeneratorRun;
using tessaro64::RunOutcome;
using tessaro64::TStatus;

// The run without a window, driven by the stand-in solver.
class GeneratorRunTest : public ::testing::Test {
protected:
    static GeneratorRun* newRun(const char* mode, QObject* parent) {
        return new GeneratorRun(STUB_SOLVER_PATH, {"--mode", mode}, parent);
    }

    QObject owner;
};

TEST_F(GeneratorRunTest, FinishedRunHoldsItsCardsAndExportsThem) {
    GeneratorRun* run = newRun("three", &owner);
    QSignalSpy finished(run, &GeneratorRun::finished);
    ASSERT_EQ(run->start(9, 3, 2), GeneratorRun::StartOutcome::Started);
    EXPECT_EQ(run->status(), TStatus::stProcessing);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(run->status(), TStatus::stFinish);
    EXPECT_FALSE(finished.front().front().value<RunOutcome>().failed);
    EXPECT_EQ(run->cards(), QStringList({"1 2 3", "4 5 6", "7 8 9"}));

    const testing_support::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder.path() / "cartoes.txt").string());
    ASSERT_TRUE(run->exportCards(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "1 2 3\r\n4 5 6\r\n7 8 9");

    run->reset();
    EXPECT_EQ(run->status(), TStatus::stNone);
    EXPECT_TRUE(run->cards().isEmpty());
}

TEST_F(GeneratorRunTest, CancelStopsOnlyARunStillGoing) {
    GeneratorRun* run = newRun("hang", &owner);
    QSignalSpy finished(run, &GeneratorRun::finished);
    ASSERT_EQ(run->start(10, 6, 3), GeneratorRun::StartOutcome::Started);
    EXPECT_TRUE(run->cancel());
    EXPECT_EQ(run->status(), TStatus::stNone);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(run->status(), TStatus::stFinish);
    EXPECT_FALSE(finished.front().front().value<RunOutcome>().failed) << "a cancel is no error";
    EXPECT_TRUE(run->cards().isEmpty());

    GeneratorRun* finishedRun = newRun("three", &owner);
    QSignalSpy ended(finishedRun, &GeneratorRun::finished);
    ASSERT_EQ(finishedRun->start(9, 3, 2), GeneratorRun::StartOutcome::Started);
    ASSERT_TRUE(ended.wait(10000));
    EXPECT_FALSE(finishedRun->cancel());
    EXPECT_EQ(finishedRun->status(), TStatus::stFinish);
    EXPECT_EQ(finishedRun->cards().size(), 3);
}

TEST_F(GeneratorRunTest, FailingSolverGivesItsTextAndNoCards) {
    GeneratorRun* run = newRun("fail", &owner);
    QSignalSpy finished(run, &GeneratorRun::finished);
    ASSERT_EQ(run->start(10, 6, 3), GeneratorRun::StartOutcome::Started);
    ASSERT_TRUE(finished.wait(10000));
    const RunOutcome outcome = finished.front().front().value<RunOutcome>();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.failureText,
              "Error: y must not be greater than x, and z must not be greater than y");
    EXPECT_TRUE(run->cards().isEmpty());
}

}  // namespace
