/*
 * Checks for an update and accepts it. checkForUpdate loads the update settings and fetches the
 * manifest over HTTPS while holding the visible windows. It compares the manifest's code with the
 * product's current build, and only for a newer build does it run TFormUpdate modally, returning
 * the archive path and version when the download succeeded. handOverToUpdater then starts the
 * updater program with them. Each failure shows an error through the given presenter and ends the
 * step with nullopt or false.
 */
#include "shared/ui/update_check.h"

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QWidget>

#include "shared/core/json_update.h"
#include "shared/core/updater_handover.h"
#include "shared/ui/disabled_windows.h"
#include "shared/ui/update_dialog_texts.h"

namespace shared {
namespace {

// While the manifest is fetched, events still run on the window's thread:
// the windows open when the check began take no input and refuse to close,
// as under a modal window, and the busy cursor shows why. A window opened
// meanwhile (a message from work already under way) is left alone, so it
// can still be answered. All of it ends with the scope.
class WindowsHeldForCheck final : public QObject {
public:
    // Takes the set of visible top-level windows once, so a window opened later is never held.
    WindowsHeldForCheck() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) held_.insert(window);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Only the cursor needs restoring, because Qt removes an event filter when its object is
    // destroyed.
    ~WindowsHeldForCheck() override { QGuiApplication::restoreOverrideCursor(); }
    WindowsHeldForCheck(const WindowsHeldForCheck&) = delete;
    WindowsHeldForCheck& operator=(const WindowsHeldForCheck&) = delete;

    bool eventFilter(QObject* target, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(target);
        // window() maps any child control to its top-level window, so input to a control inside a
        // held window is caught too. Events for objects that are not widgets, and for windows
        // outside the set, pass through.
        if (widget == nullptr || !held_.contains(widget->window())) return false;
        // Ignored and consumed, so a held window stays open whatever asked it to close.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        // Events that are not user input, such as painting, still reach held windows, so they keep
        // redrawing.
        if (!isUserInput(event->type())) return false;
        answerSwallowedInput(*event);
        return true;
    }

private:
    QSet<QWidget*> held_;
};

// The message's first placeholder receives the error's own message.
void showError(const UpdateProduct& product, MessagePresenter& presenter, const char* format,
               const platform::Error& error) {
    TCustomMessageDialog(presenter).Show(
        TMessageType::mtError, TButtonType::btOK, product.caption, texts::tituloAtualizacao,
        QString(format).arg(QString::fromStdString(error.message)));
}

// The manifest as the service has it now, or the error the user reads.
platform::Result<TJSONUpdate> readManifest(const UpdateProduct& product,
                                           const network::UpdateSettings& settings) {
    platform::Result<network::HttpsClient> client = network::HttpsClient::create(settings.caFile);
    if (!client) return client.error();
    // Held only around the fetch: the client is created before it, and the windows are released
    // when the function returns.
    const WindowsHeldForCheck held;
    TJSONUpdate manifest;
    if (platform::Status loaded = manifest.CarregarDoJSON(
            client.value(), manifestAddress(settings.serviceAddress, product));
        !loaded)
        return loaded.error();
    return manifest;
}

}  // namespace

std::optional<AcceptedUpdate> checkForUpdate(const UpdateProduct& product,
                                             const UpdateDialogLayout& layout, QWidget* parent,
                                             MessagePresenter& presenter) {
    const platform::Result<network::UpdateSettings> settings = network::loadUpdateSettings();
    if (!settings) {
        showError(product, presenter, texts::falhaVerificacao, settings.error());
        return std::nullopt;
    }
    const platform::Result<TJSONUpdate> manifest = readManifest(product, settings.value());
    if (!manifest) {
        showError(product, presenter, texts::falhaVerificacao, manifest.error());
        return std::nullopt;
    }
    // An equal build counts as up to date. Example: with currentBuild 120 and a manifest code of
    // 120, the user sees the latest-version message and no dialog opens.
    if (manifest.value().Code() <= product.currentBuild) {
        TCustomMessageDialog(presenter).Show(TMessageType::mtInformation, TButtonType::btOK,
                                             product.caption, texts::tituloAtualizacao,
                                             texts::ultimaVersao);
        return std::nullopt;
    }
    // The presenter is passed on so that the dialog's own messages go through the same presenter
    // as these.
    TFormUpdate dialog(product, layout, settings.value(), presenter, parent);
    dialog.InicializarInfoVersao(manifest.value().Date(), manifest.value().Version());
    // The exec result is not used, because Atualizar alone says whether the archive arrived and
    // verified.
    dialog.exec();
    if (!dialog.Atualizar) return std::nullopt;
    return AcceptedUpdate{dialog.PathZip, dialog.VersaoNumero};
}

bool handOverToUpdater(const UpdateProduct& product, const QString& updaterProgram,
                       const QString& programFileName, const AcceptedUpdate& update,
                       MessagePresenter& presenter) {
    const platform::Result<std::filesystem::path> dataFolder = productDataFolder(product);
    if (!dataFolder) {
        showError(product, presenter, texts::atualizadorNaoIniciou, dataFolder.error());
        return false;
    }
    // The handover combines the data folder, the program file name, the archive path and the
    // version.
    const platform::Status started = startUpdater(
        updaterProgram,
        handOverFor(dataFolder.value(), programFileName, update.pathZip, update.version));
    if (!started) {
        showError(product, presenter, texts::atualizadorNaoIniciou, started.error());
        return false;
    }
    // True only means startUpdater reported success; what the updater does afterwards is outside
    // this function.
    return true;
}

}  // namespace shared
