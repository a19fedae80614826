#include "print/bets/product_line.h"

#include <QSettings>
#include <QString>

#include "platform/folders.h"

namespace vrm {

std::string linhaProdutoConfigurada() {
    const QString fromEnvironment = qEnvironmentVariable("VRM_PRINT_PRODUCT_LINE");
    if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
    const auto folder = platform::suiteConfigFolder();
    if (!folder) return kLinhaProdutoPadrao;
    const QString file = QString::fromStdString((folder.value() / "vrm_print.ini").string());
    const QSettings settings(file, QSettings::IniFormat);
    const QString configured = settings.value(QStringLiteral("Rodape/LinhaProduto")).toString();
    return configured.isEmpty() ? kLinhaProdutoPadrao : configured.toStdString();
}

}  // namespace vrm
