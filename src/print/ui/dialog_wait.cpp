/*
 * Provides the wait panel: a frameless, always-on-top tool window over the active window, or
 * centred on the primary screen, with a message box in its middle. All state lives in one static
 * PanelState, so only one panel stands at a time, on the user-interface thread. ShowWaitMessage
 * creates the panel or updates its text, disables other windows, sets the wait cursor and holds
 * back the owner's repaints. CloseWaitMessage undoes each of these. An application-wide event
 * filter and a dialog-opening hook close the panel before any modal window shows.
 */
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
#include <memory>
#include <stdexcept>

#include "print/core/print_texts.h"
#include "shared/ui/disabled_windows.h"
#include "shared/ui/message_presenter.h"

namespace print {
namespace {

QColor toQColor(TColor color) {
    // The low byte is red, then green, then blue: 0x00FF0000 gives QColor(0, 0, 255).
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// While the panel stands, a modal window that comes up takes it away first.
class PanelGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The unit's state; user-interface thread only.
struct PanelState {
    // QPointer fields become null when their widget is deleted elsewhere, so the null checks below
    // stay valid.
    QPointer<TWaitForm> form;
    QPointer<QWidget> owner;
    QPointer<QWidget> lockedOwner;  // the owner whose repaints are held back
    std::unique_ptr<shared::DisabledWindows> disabledWindows;
    bool cursorSet = false;
    PanelGuard guard;
};

PanelState& state() {
    // Built on first use and shared by every call in this unit.
    static PanelState panel;
    return panel;
}

bool PanelGuard::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    TWaitForm* form = state().form;
    // Acts only while a panel stands; objects that are not widgets are ignored.
    if (form == nullptr || widget == nullptr) return false;
    // Events of the panel and its children are ignored, so showing the panel never closes it.
    if (widget == form || form->isAncestorOf(widget)) return false;
    // The panel closes before the modal window appears; returning false still delivers the Show
    // event.
    if (event->type() == QEvent::Show && widget->isWindow() && widget->isModal())
        TDialogWait::CloseWaitMessage();
    return false;
}

}  // namespace

TWaitForm::TWaitForm(QWidget* owner, const TWaitMessageOptions& options)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("WaitForm");
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QGuiApplication::applicationDisplayName());
    // Opacity runs from 0 to 255, so 128 gives about 0.5.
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
    // The box is centred in the panel: an 800 x 600 owner with a 300 x 100 box puts it at (250,
    // 250).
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
    // A message that is empty after trimming is replaced by the default processing text.
    LabelMessage->setText(trimmed.isEmpty() ? QString::fromUtf8(texts::kProcessando) : trimmed);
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
    // Only resized, not re-centred; the position set in the constructor stays.
    PanelContainer->resize(options.Width, options.Height);
}

TDialogWait::TDialogWait() {
    // Runs once, because the constructor belongs to the singleton.
    shared::addDialogOpeningHook([] { CloseWaitMessage(); });
}

TDialogWait& TDialogWait::GetInstance() {
    static TDialogWait instance;
    return instance;
}

TDialogWait& TDialogWait::Create() {
    // Always throws; the single instance comes only through GetInstance.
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
    // Only the first call builds the panel; later calls just apply the new message and options.
    if (panel.form == nullptr) {
        QWidget* active = QApplication::activeWindow();
        // The owner is recorded only if none is recorded yet and the active window is not itself a
        // wait panel. Its repaints stay off until CloseWaitMessage.
        if (panel.owner == nullptr && active != nullptr &&
            qobject_cast<TWaitForm*>(active) == nullptr) {
            panel.owner = active;
            active->setUpdatesEnabled(false);
            panel.lockedOwner = active;
        }
        // With no owner, the panel uses the options' size and is centred on the screen.
        panel.form = new TWaitForm(panel.owner, AOptions);
        panel.disabledWindows = std::make_unique<shared::DisabledWindows>(
            panel.form, shared::DisabledWindows::Swallowed::inputOutsideKept);
        qApp->installEventFilter(&panel.guard);
        panel.form->show();
        panel.form->raise();
        panel.form->activateWindow();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        panel.cursorSet = true;
    }
    panel.form->Aplicar(AMessage, AOptions);
    // Repaints at once instead of waiting for the event loop.
    panel.form->repaint();
    return instance;
}

TDialogWait& TDialogWait::CloseWaitMessage() {
    TDialogWait& instance = GetInstance();
    PanelState& panel = state();
    if (panel.form != nullptr) {
        // Other windows are enabled again before the owner is activated below.
        panel.disabledWindows.reset();
        qApp->removeEventFilter(&panel.guard);
        TWaitForm* form = panel.form;
        // Cleared before close, so a call that comes back through the filter or the hook finds no
        // panel.
        panel.form = nullptr;
        form->close();
        delete form;
        // Drops input that was queued while the panel stood.
        shared::dropQueuedInput();
        if (panel.owner != nullptr) panel.owner->activateWindow();
        panel.owner = nullptr;
        if (panel.cursorSet) QApplication::restoreOverrideCursor();
        panel.cursorSet = false;
    }
    // Outside the check above, so the owner's repaints come back even when the panel was already
    // gone.
    if (panel.lockedOwner != nullptr) panel.lockedOwner->setUpdatesEnabled(true);
    panel.lockedOwner = nullptr;
    return instance;
}

}  // namespace print

#include "moc_dialog_wait.cpp"
