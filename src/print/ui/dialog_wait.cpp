#include "print/ui/dialog_wait.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <stdexcept>
#include <vector>

#include "print/core/print_texts.h"
#include "shared/ui/message_presenter.h"

namespace print {
namespace {

QColor toQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

constexpr QEvent::Type kInputEvents[] = {QEvent::KeyPress,
                                         QEvent::KeyRelease,
                                         QEvent::ShortcutOverride,
                                         QEvent::InputMethod,
                                         QEvent::MouseButtonPress,
                                         QEvent::MouseButtonRelease,
                                         QEvent::MouseButtonDblClick,
                                         QEvent::MouseMove,
                                         QEvent::Wheel,
                                         QEvent::ContextMenu,
                                         QEvent::TouchBegin,
                                         QEvent::TouchUpdate,
                                         QEvent::TouchEnd,
                                         QEvent::TabletPress,
                                         QEvent::TabletMove,
                                         QEvent::TabletRelease};

// While the panel stands: user input to any other window is swallowed, and
// a modal window that comes up takes the panel away first.
class PanelGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The unit's state; user-interface thread only.
struct PanelState {
    QPointer<TWaitForm> form;
    QPointer<QWidget> owner;
    QPointer<QWidget> lockedOwner;  // the owner whose repaints are held back
    std::vector<QPointer<QWidget>> disabledWindows;
    bool cursorSet = false;
    PanelGuard guard;
};

PanelState& state() {
    static PanelState panel;
    return panel;
}

bool PanelGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    TWaitForm* form = state().form;
    if (form == nullptr || widget == nullptr) return false;
    if (widget == form || form->isAncestorOf(widget)) return false;
    if (event->type() == QEvent::Show && widget->isWindow() && widget->isModal()) {
        TDialogWait::CloseWaitMessage();
        return false;
    }
    return isUserInput(event->type());
}

void disableOtherWindows(PanelState& panel) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == panel.form || !window->isVisible() || !window->isEnabled()) continue;
        window->setEnabled(false);
        panel.disabledWindows.emplace_back(window);
    }
}

void dropQueuedInput() {
    for (const QEvent::Type type : kInputEvents)
        QCoreApplication::removePostedEvents(nullptr, type);
}

}  // namespace

TWaitForm::TWaitForm(QWidget* owner, const TWaitMessageOptions& options)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("WaitForm");
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowOpacity(options.Opacity / 255.0);

    const QSize size = owner != nullptr ? owner->size() : QSize(options.Width, options.Height);
    resize(size);
    if (owner != nullptr) {
        move(owner->mapToGlobal(QPoint(0, 0)));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }

    PanelContainer = new QWidget(this);
    PanelContainer->setObjectName("PanelContainer");
    PanelContainer->setAutoFillBackground(true);
    PanelContainer->setGeometry((size.width() - options.Width) / 2,
                                (size.height() - options.Height) / 2, options.Width,
                                options.Height);
    LabelMessage = new QLabel(PanelContainer);
    LabelMessage->setObjectName("LabelMessage");
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setWordWrap(true);
    auto* layout = new QVBoxLayout(PanelContainer);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(LabelMessage);
}

void TWaitForm::Aplicar(const QString& message, const TWaitMessageOptions& options) {
    const QString trimmed = message.trimmed();
    LabelMessage->setText(trimmed.isEmpty() ? QString::fromUtf8(texts::kProcessando)
                                            : trimmed);
    QFont font(QString::fromStdString(options.FontName));
    font.setPointSize(options.FontSize);
    font.setBold(true);
    LabelMessage->setFont(font);
    QPalette labelColours = LabelMessage->palette();
    labelColours.setColor(QPalette::WindowText, toQColor(options.FontColor));
    LabelMessage->setPalette(labelColours);
    QPalette panelColours = PanelContainer->palette();
    panelColours.setColor(QPalette::Window, toQColor(options.PanelColor));
    PanelContainer->setPalette(panelColours);
    PanelContainer->resize(options.Width, options.Height);
}

TDialogWait::TDialogWait() {
    shared::addDialogOpeningHook([] { CloseWaitMessage(); });
}

TDialogWait& TDialogWait::GetInstance() {
    static TDialogWait instance;
    return instance;
}

TDialogWait& TDialogWait::Create() {
    throw std::logic_error(kMensagemCreate);
}

TWaitForm* TDialogWait::Panel() {
    return state().form;
}

TDialogWait& TDialogWait::ShowWaitMessage(const QString& AMessage) {
    return ShowWaitMessage(AMessage, TWaitMessageOptions{});
}

TDialogWait& TDialogWait::ShowWaitMessage(const QString& AMessage,
                                          const TWaitMessageOptions& AOptions) {
    TDialogWait& instance = GetInstance();
    PanelState& panel = state();
    if (panel.form == nullptr) {
        QWidget* active = QApplication::activeWindow();
        if (panel.owner == nullptr && active != nullptr &&
            qobject_cast<TWaitForm*>(active) == nullptr) {
            panel.owner = active;
            active->setUpdatesEnabled(false);
            panel.lockedOwner = active;
        }
        panel.form = new TWaitForm(panel.owner, AOptions);
        disableOtherWindows(panel);
        qApp->installEventFilter(&panel.guard);
        panel.form->show();
        panel.form->raise();
        panel.form->activateWindow();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        panel.cursorSet = true;
    }
    panel.form->Aplicar(AMessage, AOptions);
    panel.form->repaint();
    return instance;
}

TDialogWait& TDialogWait::CloseWaitMessage() {
    TDialogWait& instance = GetInstance();
    PanelState& panel = state();
    if (panel.form != nullptr) {
        for (const QPointer<QWidget>& window : panel.disabledWindows)
            if (window != nullptr) window->setEnabled(true);
        qApp->removeEventFilter(&panel.guard);
        TWaitForm* form = panel.form;
        panel.form = nullptr;
        form->close();
        delete form;
        dropQueuedInput();
        if (panel.owner != nullptr) panel.owner->activateWindow();
        panel.owner = nullptr;
        panel.disabledWindows.clear();
        if (panel.cursorSet) QApplication::restoreOverrideCursor();
        panel.cursorSet = false;
    }
    if (panel.lockedOwner != nullptr) panel.lockedOwner->setUpdatesEnabled(true);
    panel.lockedOwner = nullptr;
    return instance;
}

}  // namespace print
