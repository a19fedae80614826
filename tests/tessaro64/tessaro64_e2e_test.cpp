#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <set>

#include "window_test_support.h"

using tessaro64_testing::quietSettings;
using tessaro64_testing::WindowHandles;

namespace {

// Every Z-subset of 1..X lies on at least one card of Y ascending numbers.
void expectCovering(const QStringList& cards, int x, int y, int z) {
    std::vector<unsigned long long> masks;
    for (const QString& card : cards) {
        const QStringList numbers = card.split(' ');
        ASSERT_EQ(numbers.size(), y) << card.toStdString();
        unsigned long long mask = 0;
        int previous = 0;
        for (const QString& text : numbers) {
            const int number = text.toInt();
            ASSERT_GT(number, previous) << card.toStdString();
            ASSERT_LE(number, x) << card.toStdString();
            previous = number;
            mask |= 1ULL << (number - 1);
        }
        masks.push_back(mask);
    }
    for (unsigned long long subset = 0; subset < (1ULL << x); ++subset) {
        if (__builtin_popcountll(subset) != z) continue;
        bool covered = false;
        for (unsigned long long mask : masks) covered = covered || (mask & subset) == subset;
        ASSERT_TRUE(covered) << "subset " << subset << " is on no card";
    }
}

}  // namespace

// The real solver, from the cli folder beside the built program, on a small
// case. The budget option shortens the run to one second; the window passes
// everything else as it does for a user.
TEST(GeneratorEndToEnd, ShowsTheCardsTheRealSolverPrints) {
    const QString solver = QString(TESSARO64_DIR) + "/cli/tessaro64-cli";
    ASSERT_TRUE(QFileInfo(solver).isExecutable()) << solver.toStdString();

    testing_support::ScriptedPresenter presenter;
    // The machine's own description and load; only the memory notice is left
    // out, so a small test machine asks nothing.
    tessaro64::GeneratorSettings settings = quietSettings(solver, {"--t", "1"});
    settings.systemInfo = shared::GetSystemOSInfo;
    settings.loadSampler = tessaro64::sampleSystemLoad;
    const WindowHandles w(std::move(settings));
    w.window->show();
    w.setInputs(10, 6, 3);
    QSignalSpy lines(w.runner(), &tessaro64::SolverRunner::lineReceived);
    QSignalSpy ended(w.runner(), &tessaro64::SolverRunner::ended);
    w.gerarFechamento()->click();
    ASSERT_TRUE(ended.wait(30000));

    QStringList printed;
    for (const QList<QVariant>& line : lines) printed << line.front().toString();
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_EQ(w.view()->lines(), printed);
    EXPECT_TRUE(w.view()->lineNumbersVisible());
    EXPECT_EQ(w.window->status(), tessaro64::TStatus::stFinish);
    EXPECT_TRUE(presenter.requests().empty());
    expectCovering(w.view()->lines(), 10, 6, 3);

    // For the README's picture: TESSARO64_SCREENSHOT=file.png saves the window.
    const QByteArray screenshot = qgetenv("TESSARO64_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTest::qWait(1200);  // the load bars' first sample takes half a second
        EXPECT_TRUE(w.window->grab().save(QString::fromLocal8Bit(screenshot)));
    }
}
