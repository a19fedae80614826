/*
 * Builds and drives the progress window of TDialogProgress. Every close, whether by CloseProgress
 * or by the user's close box, passes through windowClosing. That call marks an unfinished run as
 * cancelled, enables the disabled windows again and clears window_, while the window deletes
 * itself. ShowProgress needs SetOwnerForm first and keeps the other windows disabled until the
 * close. The destructor deletes a window that is still open, without that handling.
 */
#include "plugins/common/dialog_progress.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

#include "plugins/common/plugin_definition.h"
#include "plugins/common/plugin_texts.h"

namespace plugins {
namespace {

// The progress window: whoever closes it (the program or the user through
// the close box) goes through the same handling first.
class ProgressWindow final : public QWidget {
public:
    ProgressWindow(QWidget* parent, std::function<void()> closing)
        : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
          closing_(std::move(closing)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        closing_();
        event->accept();
    }

private:
    std::function<void()> closing_;
};

}  // namespace

TDialogProgress::TDialogProgress(QWidget* parent) {
    // The lambda captures this, so the object must outlive any close of the window; the destructor
    // deletes a still-open window for that reason.
    auto* window = new ProgressWindow(parent, [this] { windowClosing(); });
    window->setObjectName(QStringLiteral("ProgressForm"));
    // The window frees itself after closeEvent; window_ is a QPointer, and windowClosing clears it
    // anyway.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromUtf8(texts::kAguarde));
    window->setFixedSize(400, 140);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    // Centred on the primary screen; without one the window keeps its default place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }

    ProgressBar = new QProgressBar(window);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(15, 40, 365, 17);
    // MaxPosition is read here and again at each ShowProgress, so a change after construction
    // takes effect at the next show.
    ProgressBar->setRange(0, MaxPosition);
    ProgressBar->setValue(0);

    TextLabel = new QLabel(QString::fromUtf8(texts::kTextoInicialProgresso), window);
    TextLabel->setObjectName(QStringLiteral("TextLabel"));
    TextLabel->move(15, ProgressBar->y() - 20);

    CancelButton = new QPushButton(QString::fromUtf8(texts::kCancelar), window);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(ProgressBar->width() - 60, ProgressBar->y() + 25, 75, 25);
    // Only asks to stop: the caller reads Cancelled at its next step.
    QObject::connect(CancelButton, &QPushButton::clicked, [this] { cancelled_ = true; });
    window_ = window;
}

TDialogProgress::~TDialogProgress() {
    if (window_) {
        // Released without closing: no close handling, just go.
        disabledWindows_.reset();
        delete window_.data();
    }
}

void TDialogProgress::SetOwnerForm(QWidget* form) {
    ownerForm_ = form;
}

void TDialogProgress::ShowProgress(const QString& text) {
    if (!window_) return;
    ProgressBar->setMaximum(MaxPosition);
    TextLabel->setText(text);
    TextLabel->adjustSize();
    // Checked after the text is set but before any window is disabled, so a throw leaves the other
    // windows usable.
    if (ownerForm_.isNull()) throw PluginError(QStringLiteral("Define Pointer Windows List"));
    disabledWindows_ = std::make_unique<shared::DisabledWindows>(
        window_, shared::DisabledWindows::Swallowed::escapeKey);
    window_->show();
}

void TDialogProgress::SetProgress(int position) {
    if (window_) ProgressBar->setValue(position);
}

void TDialogProgress::CloseProgress() {
    if (window_) window_->close();
}

void TDialogProgress::windowClosing() {
    // A close before the bar reaches MaxPosition counts as a cancel, for example at 40 of 100; a
    // close at 100 does not.
    if (ProgressBar->value() != MaxPosition) cancelled_ = true;
    disabledWindows_.reset();
    // The window deletes itself once its close handling is over; nothing
    // after this reaches it.
    window_ = nullptr;
}

}  // namespace plugins
