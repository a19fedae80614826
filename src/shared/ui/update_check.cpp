#include "shared/ui/update_check.h"

#include <QGuiApplication>

#include "shared/core/json_update.h"
#include "shared/core/updater_handover.h"
#include "shared/ui/update_dialog_texts.h"

namespace shared {
namespace {

// The busy cursor for one scope, put back on every way out.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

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
    const BusyCursor busy;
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
    if (manifest.value().Code() <= product.currentBuild) {
        TCustomMessageDialog(presenter).Show(TMessageType::mtInformation, TButtonType::btOK,
                                             product.caption, texts::tituloAtualizacao,
                                             texts::ultimaVersao);
        return std::nullopt;
    }
    TFormUpdate dialog(product, layout, settings.value(), presenter, parent);
    dialog.InicializarInfoVersao(manifest.value().Date(), manifest.value().Version());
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
    const platform::Status started = startUpdater(
        updaterProgram,
        handOverFor(dataFolder.value(), programFileName, update.pathZip, update.version));
    if (!started) {
        showError(product, presenter, texts::atualizadorNaoIniciou, started.error());
        return false;
    }
    return true;
}

}  // namespace shared
