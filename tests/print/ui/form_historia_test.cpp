/*
 * Drives the history window offscreen with gtest. Each test writes a text file into a temporary
 * folder and opens the window on it, with a scripted presenter that records dialog requests and
 * returns queued answers. The tests then check the label's text, the window's size and title, the
 * vertical scroll bar and any dialog the window asked for. Scrolling is tested by sending
 * synthetic wheel events straight to the scroll area's viewport, so the window's own wheel
 * handling is what gets measured. One test builds the window on a missing file without showing it,
 * because the read and its error happen during construction.
 */
#include "print/ui/form_historia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "scripted_presenter.h"
#include "test_environment.h"

namespace {

using testing_support::ScriptedPresenter;
using testing_support::TemporaryFolder;

class HistoryWindowTest : public testing::Test {
protected:
    // The file is written before the window is built because the constructor reads it. Showing the
    // window lays it out, and the scroll bar's range is only meaningful after that.
    std::unique_ptr<print::TFormHistoria> open(const std::string& text) {
        testing_support::writeFile(file_, text);
        auto window = std::make_unique<print::TFormHistoria>(QString::fromStdString(file_.string()),
                                                             presenter_);
        window->show();
        return window;
    }
    // Looked up by object name, so renaming the scroll area in the window breaks every scrolling
    // test here.
    static QScrollBar* scrollBar(print::TFormHistoria& window) {
        return window.findChild<QScrollArea*>("ScrBoxHistoria")->verticalScrollBar();
    }
    // One notch of the wheel over the text.
    static void turnWheel(print::TFormHistoria& window, int delta) {
        QWidget* viewport = window.findChild<QScrollArea*>("ScrBoxHistoria")->viewport();
        const QPointF inside(10, 10);
        QWheelEvent wheel(inside, viewport->mapToGlobal(inside), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }

    // Declared before file_ so that, by member initialisation order, the folder exists when file_
    // is built from its path.
    TemporaryFolder folder_;
    const std::filesystem::path file_ = folder_.path() / "historia.txt";
    ScriptedPresenter presenter_;
};

TEST_F(HistoryWindowTest, ShowsTheUtf8TextWordWrapped) {
    const auto window = open("Versão 1.0.0.0 — primeira edição\nAções: impressão, ô, ç\n");
    const auto* label = window->findChild<QLabel*>("LblHistoria");
    EXPECT_EQ(label->text(), "Versão 1.0.0.0 — primeira edição\nAções: impressão, ô, ç\n");
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(window->windowTitle(), "História");
    EXPECT_EQ(window->size(), QSize(472, 390));
    // A file that reads correctly raises no dialog at all.
    EXPECT_TRUE(presenter_.requests().empty());
}

TEST_F(HistoryWindowTest, ShortTextHasNoScrollingAndTheWheelDoesNothing) {
    const auto window = open("Uma linha só.\n");
    QScrollBar* bar = scrollBar(*window);
    // A maximum of 0 means the label fits in the viewport, so there is no range to move through.
    EXPECT_EQ(bar->maximum(), 0);
    turnWheel(*window, -120);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(HistoryWindowTest, WheelStepsThreeLinesAndStopsAtBothEnds) {
    std::string text;
    for (int line = 1; line <= 80; ++line)
        text += "Linha " + std::to_string(line) + " do histórico de versões\n";
    const auto window = open(text);
    QScrollBar* bar = scrollBar(*window);
    // Eighty lines give a range well above the few 24-pixel steps taken below.
    ASSERT_GT(bar->maximum(), 100);

    turnWheel(*window, 120);  // up at the top stays at the top
    EXPECT_EQ(bar->value(), 0);
    turnWheel(*window, -120);
    // One downward notch moves 24 pixels, from 0 to 24.
    EXPECT_EQ(bar->value(), 24);
    turnWheel(*window, -1);  // any downward turn is one notch
    // A delta of -1 still moves a full step, so the value goes from 24 to 48.
    EXPECT_EQ(bar->value(), 48);
    turnWheel(*window, 120);
    EXPECT_EQ(bar->value(), 24);

    const int bottom = bar->maximum();
    // Four hundred notches of 24 pixels reach 9600, far past the bottom, so this checks that the
    // value is clamped at the maximum.
    for (int notch = 0; notch < 400; ++notch) turnWheel(*window, -120);
    EXPECT_EQ(bar->value(), bottom);
    // The whole text can be reached: the range covers the label.
    const auto* label = window->findChild<QLabel*>("LblHistoria");
    const QWidget* viewport = window->findChild<QScrollArea*>("ScrBoxHistoria")->viewport();
    // The range is exactly the part of the label that does not fit, for example a 1000-pixel label
    // in a 300-pixel viewport gives 700.
    EXPECT_EQ(bottom, label->height() - viewport->height());
}

TEST_F(HistoryWindowTest, UnreadableFileIsReportedAndTheWindowOpensEmpty) {
    // The error box is answered in advance because the presenter is asked during construction.
    presenter_.answerNext(shared::DialogButton::Ok);
    const std::string missing = (folder_.path() / "ausente.txt").string();
    print::TFormHistoria window(QString::fromStdString(missing), presenter_);
    ASSERT_EQ(presenter_.requests().size(), 1u);
    EXPECT_EQ(presenter_.requests()[0].icon, shared::DialogIcon::Error);
    EXPECT_EQ(presenter_.requests()[0].title, "História");
    EXPECT_EQ(presenter_.requests()[0].message.toStdString(),
              "Não foi possível ler o histórico: " + missing + ": arquivo ou pasta inexistente");
    EXPECT_TRUE(window.findChild<QLabel*>("LblHistoria")->text().isEmpty());
}

}  // namespace
