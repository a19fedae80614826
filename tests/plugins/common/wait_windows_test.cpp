// The wait and progress windows of the plug-ins, offscreen: their texts,
// sizes and places, and what the user can do while a long operation lets
// events through under them (nothing but Cancel).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "plugins/common/dialog_progress.h"
#include "plugins/common/dialog_wait.h"
#include "plugins/common/loading_wait.h"
#include "plugins/common/plugin_definition.h"

namespace {

using plugins::TDialogProgress;
using plugins::TDialogWait;
using plugins::TLoadingWait;

// Closes its window on Esc before any control sees the key, as a plug-in
// window with key preview does; being a filter, it runs even when the
// window is disabled.
class KeyPreview final : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        static_cast<QWidget*>(target)->close();
        return true;
    }
};

// A plug-in window in the middle of a command: a button that starts the
// operation again and the Esc key that closes it.
class PluginWindow {
public:
    PluginWindow(QSize size = {400, 300}) {
        window.installEventFilter(&keyPreview);
        window.setObjectName("FormPlugin");
        window.setGeometry(QRect(QPoint(200, 150), size));
        button.setParent(&window);
        button.setObjectName("BtnGerar");
        button.setGeometry(10, 10, 80, 25);
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // The user tries to start again and to close the window.
    void tryToInterfere() {
        QCoreApplication::processEvents();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    KeyPreview keyPreview;
    QDialog window;
    QPushButton button;
    int clicks = 0;
};

void processDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(LoadingWait, ShowsTheGivenTextOrItsDefault) {
    const struct {
        const char* given;
        const char* shown;
    } cases[] = {{"", "Aguarde o processo ..."}, {"Buscando matrizes", "Buscando matrizes"}};
    for (const auto& text : cases) {
        SCOPED_TRACE(text.given);
        PluginWindow plugin;
        TLoadingWait wait;
        wait.SetParentForm(&plugin.window);
        wait.ShowWait(text.given);
        ASSERT_NE(wait.window(), nullptr);
        EXPECT_EQ(wait.window()->findChild<QLabel*>("LoadingWaitText")->text(), text.shown);
        wait.CloseWait();
    }
}

// 325 pixels wide, the picture's height plus 15, animated, and centred in
// the parent's client area by halves rounded toward zero.
TEST(LoadingWait, IsCentredInTheParentsClientArea) {
    const struct {
        QSize parent;
        QPoint offset;
    } cases[] = {{{525, 263}, {100, 100}}, {{320, 60}, {-2, -1}}, {{325, 63}, {0, 0}}};
    for (const auto& place : cases) {
        SCOPED_TRACE(place.parent.width());
        PluginWindow plugin(place.parent);
        TLoadingWait wait;
        wait.SetParentForm(&plugin.window);
        wait.ShowWait({});
        QWidget* window = wait.window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), QSize(325, 63));
        EXPECT_EQ(window->pos(), plugin.window.mapToGlobal(place.offset));
        const auto* animation = window->findChild<QLabel*>("LoadingWaitAnimation");
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(animation->movie(), nullptr);
        EXPECT_GT(animation->movie()->frameCount(), 1);
        EXPECT_EQ(animation->movie()->state(), QMovie::Running);
    }
}

TEST(LoadingWait, EveryAnimationKindHasItsPicture) {
    PluginWindow plugin;
    for (std::uint8_t kind = 0; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        TLoadingWait wait;
        wait.AnimationKind = kind;
        wait.SetParentForm(&plugin.window);
        wait.ShowWait({});
        const auto* animation = wait.window()->findChild<QLabel*>("LoadingWaitAnimation");
        EXPECT_EQ(animation->movie()->currentPixmap().size(), QSize(48, 48));
    }
}

// While it stands the plug-in window takes no clicks and Esc does not close
// it; the busy cursor shows. Closing gives everything back, and the same
// object can show again.
TEST(LoadingWait, KeepsTheUserOutWhileTheOperationPumpsEvents) {
    PluginWindow plugin;
    TLoadingWait wait;
    wait.SetParentForm(&plugin.window);
    wait.ShowWait("Processando");
    EXPECT_TRUE(wait.window()->isEnabled());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    plugin.tryToInterfere();
    EXPECT_EQ(plugin.clicks, 0);
    EXPECT_TRUE(plugin.window.isVisible());
    EXPECT_FALSE(plugin.window.isEnabled());

    wait.CloseWait();
    EXPECT_EQ(wait.window(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(plugin.window.isEnabled());
    wait.ShowWait("De novo");
    EXPECT_NE(wait.window(), nullptr);
    wait.CloseWait();

    plugin.tryToInterfere();
    EXPECT_EQ(plugin.clicks, 1);
    EXPECT_FALSE(plugin.window.isVisible());
}

TEST(LoadingWait, KeepCursorLeavesTheCursorAlone) {
    PluginWindow plugin;
    TLoadingWait wait;
    wait.KeepCursor = true;
    wait.ShowWait({});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// 300 by 65 at the centre of the screen wherever its parent stands.
TEST(DialogWait, StandsAtTheCentreOfTheScreen) {
    PluginWindow plugin;
    plugin.window.move(10, 20);
    TDialogWait wait;
    wait.ShowWait("Lendo os arquivos", &plugin.window);
    auto* window = qobject_cast<QLabel*>(wait.WaitWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(), "Lendo os arquivos");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(300, 65));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->pos(),
              QPoint((screen.width() - 300) / 2, (screen.height() - 65) / 2) + screen.topLeft());
    wait.CloseWait();
    EXPECT_EQ(wait.WaitWindow(), nullptr);
}

TEST(DialogWait, KeepsTheUserOutWhileTheOperationPumpsEvents) {
    PluginWindow plugin;
    TDialogWait wait;
    wait.ShowWait("Lendo os arquivos", &plugin.window);
    plugin.tryToInterfere();
    EXPECT_EQ(plugin.clicks, 0);
    EXPECT_TRUE(plugin.window.isVisible());
    wait.CloseWait();
    EXPECT_TRUE(plugin.window.isEnabled());
}

TEST(DialogProgress, IsBuiltHiddenWithItsControls) {
    TDialogProgress progress(nullptr);
    QWidget* window = progress.ProgressForm();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Aguarde ...");
    EXPECT_EQ(window->size(), QSize(400, 140));
    const auto* bar = window->findChild<QProgressBar*>("ProgressBar");
    const auto* label = window->findChild<QLabel*>("TextLabel");
    const auto* cancel = window->findChild<QPushButton*>("CancelButton");
    ASSERT_TRUE(bar && label && cancel);
    EXPECT_EQ(bar->geometry(), QRect(15, 40, 365, 17));
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(label->pos(), QPoint(15, 20));
    EXPECT_EQ(label->text(), "Teste");
    EXPECT_EQ(cancel->text(), "Cancelar");
    EXPECT_EQ(cancel->geometry(), QRect(305, 65, 75, 25));
    EXPECT_FALSE(progress.Cancelled());
}

TEST(DialogProgress, RefusesToShowWithoutTheOwnerForm) {
    PluginWindow plugin;
    TDialogProgress progress(&plugin.window);
    try {
        progress.ShowProgress("Unindo");
        FAIL() << "shown without an owner form";
    } catch (const plugins::PluginError& error) {
        EXPECT_EQ(error.message(), "Define Pointer Windows List");
    }
    EXPECT_FALSE(progress.ProgressForm()->isVisible());
    EXPECT_TRUE(plugin.window.isEnabled());
}

// Cancel only asks: the window stays until the caller closes it. Esc and
// the plug-in window's controls do nothing meanwhile.
TEST(DialogProgress, CancelAsksToStopAndNothingElseGetsIn) {
    PluginWindow plugin;
    TDialogProgress progress(&plugin.window);
    progress.SetOwnerForm(&plugin.window);
    progress.ShowProgress("Unindo arquivos");
    QWidget* window = progress.ProgressForm();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>("TextLabel")->text(), "Unindo arquivos");

    plugin.tryToInterfere();
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(plugin.clicks, 0);
    EXPECT_TRUE(plugin.window.isVisible());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(progress.Cancelled());

    QTest::mouseClick(window->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    EXPECT_TRUE(progress.Cancelled());
    EXPECT_TRUE(window->isVisible());

    progress.CloseProgress();
    EXPECT_TRUE(plugin.window.isEnabled());
}

TEST(DialogProgress, ClosingBeforeTheEndCountsAsCancelled) {
    const struct {
        int position;
        bool closedByUser;
        bool cancelled;
    } cases[] = {{40, true, true}, {40, false, true}, {100, false, false}, {100, true, false}};
    for (const auto& closing : cases) {
        SCOPED_TRACE(::testing::Message() << closing.position << " " << closing.closedByUser);
        PluginWindow plugin;
        TDialogProgress progress(&plugin.window);
        progress.SetOwnerForm(&plugin.window);
        progress.ShowProgress("Unindo arquivos");
        progress.SetProgress(closing.position);
        QPointer<QWidget> window = progress.ProgressForm();
        if (closing.closedByUser)
            window->close();
        else
            progress.CloseProgress();
        processDeferredDeletes();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(progress.Cancelled(), closing.cancelled);
        EXPECT_TRUE(plugin.window.isEnabled());
        // Closed for good: these reach nothing.
        progress.SetProgress(100);
        progress.CloseProgress();
        EXPECT_EQ(progress.Cancelled(), closing.cancelled);
    }
}

}  // namespace
