/*
 * Builds and removes the wait window of TLoadingWait. ShowWait first closes any earlier window,
 * sets the busy cursor unless KeepCursor is set, builds a frameless tool window with the chosen
 * animation and text, places it, then disables the other windows. CloseWait undoes these steps in
 * reverse order, and the destructor runs it too. The parent's size is copied once in
 * SetParentForm, so a parent resized later is still centred by its old size.
 */
#include "plugins/common/loading_wait.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScreen>

// The animations live in this static library's resources, which the linker
// keeps only when something refers to them.
static void initialiseAnimations() {
    // Run from ShowWait before the movie is made, so the ":/loading_wait/..." paths resolve.
    Q_INIT_RESOURCE(loading_wait_animations);
}

namespace plugins {
namespace {

const char* const kAnimations[] = {"GIF_BLOCKS", "GIF_RIPPLE", "GIF_SEARCH", "GIF_ELLIPS",
                                   "GIF_GEAR"};

QString animationFile(std::uint8_t kind) {
    // A kind past the table, such as 7, falls back to the first animation. Kind 4 gives
    // ":/loading_wait/GIF_GEAR.gif".
    const char* name = kind < std::size(kAnimations) ? kAnimations[kind] : kAnimations[0];
    return QStringLiteral(":/loading_wait/%1.gif").arg(QLatin1String(name));
}

}  // namespace

TLoadingWait::TLoadingWait() = default;

TLoadingWait::~TLoadingWait() {
    // Destroying the object while the window is shown still restores the cursor and re-enables the
    // windows.
    CloseWait();
}

void TLoadingWait::SetParentForm(QWidget* form) {
    HasParent = true;
    // place() uses these copies, not the form's size at the time of showing.
    ParentWidth = form->width();
    ParentHeight = form->height();
    ParentHandle = form;
}

void TLoadingWait::ShowWait(const QString& text) {
    // Calling ShowWait twice replaces the window instead of stacking a second one, and each pushed
    // override cursor is popped once.
    CloseWait();
    initialiseAnimations();
    if (!KeepCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Records that this object pushed the cursor, so CloseWait pops only what it pushed.
        cursorSet_ = true;
    }
    // A window of its own (owned by the parent when there is one), so that
    // disabling the parent's window does not grey out the animation.
    QWidget* parent = HasParent ? ParentHandle.data() : nullptr;
    // Owned by the parent when there is one; if ParentHandle has become null, the window is
    // top-level.
    auto* window = new QWidget(parent, Qt::Tool | Qt::FramelessWindowHint);
    window->setObjectName(QStringLiteral("LoadingWait"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setStyleSheet(QStringLiteral("#LoadingWait { background: white; }"));

    auto* frame = new QFrame(window);
    frame->setObjectName(QStringLiteral("LoadingWaitFrame"));
    frame->setStyleSheet(QStringLiteral(
        "#LoadingWaitFrame { background: white; border: 2px solid rgb(128, 128, 128); }"));
    auto* windowLayout = new QHBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(frame);

    auto* animation = new QLabel(frame);
    animation->setObjectName(QStringLiteral("LoadingWaitAnimation"));
    // The movie is a child of the label, so deleting the window frees it.
    auto* movie = new QMovie(animationFile(AnimationKind), QByteArray(), animation);
    // Frame 0 is loaded first so the picture's size is known before layout. An unreadable file
    // gives a zero size and a window 15 pixels high.
    movie->jumpToFrame(0);
    const QSize pictureSize = movie->currentPixmap().size();
    animation->setFixedSize(pictureSize);
    animation->setMovie(movie);
    movie->start();

    auto* textPanel = new QLabel(text.isEmpty() ? DefaultText : text, frame);
    textPanel->setObjectName(QStringLiteral("LoadingWaitText"));
    QFont font = textPanel->font();
    font.setBold(true);
    font.setPointSize(12);
    textPanel->setFont(font);
    textPanel->setStyleSheet(
        QStringLiteral("background: transparent; color: rgb(128, 128, 128); border: none;"));
    textPanel->setMargin(10);

    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->setSpacing(0);
    frameLayout->addSpacing(10);
    frameLayout->addWidget(animation, 0, Qt::AlignVCenter);
    frameLayout->addWidget(textPanel, 1);

    // The height follows the picture: a 40-pixel animation gives a 325 by 55 window.
    window->setFixedSize(kWidth, pictureSize.height() + 15);
    place(*window);
    window_ = window;
    disabledWindows_ = std::make_unique<shared::DisabledWindows>(
        window, shared::DisabledWindows::Swallowed::escapeKey);
    window->show();
    window->repaint();
}

void TLoadingWait::place(QWidget& window) const {
    // Checks the QPointer too: with HasParent set but the form deleted, it centres on the active
    // window or the screen instead.
    if (HasParent && ParentHandle) {
        // In the parent's client coordinates; C++ division rounds toward zero.
        const QPoint offset((ParentWidth - window.width()) / 2,
                            (ParentHeight - window.height()) / 2);
        window.move(ParentHandle->mapToGlobal(offset));
        return;
    }
    const QWidget* active = QApplication::activeWindow();
    QRect area;
    // With no active window and no primary screen, area stays an empty rectangle at 0,0, so the
    // window moves to minus half its size.
    if (!ScreenCenter && active != nullptr)
        area = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    window.move(area.left() + (area.width() - window.width()) / 2,
                area.top() + (area.height() - window.height()) / 2);
}

void TLoadingWait::CloseWait() {
    // The other windows are re-enabled while the wait window still exists.
    disabledWindows_.reset();
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    // Deleting a null pointer does nothing, so closing twice, or after the parent took the window
    // with it, has no effect.
    delete window_.data();
}

}  // namespace plugins
