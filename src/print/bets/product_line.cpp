#include "print/bets/product_line.h"

#include <QString>

#include "platform/folders.h"
#include "platform/ini_files.h"

namespace print {

std::string linhaProdutoConfigurada() {
    const QString fromEnvironment = qEnvironmentVariable("VRM_PRINT_PRODUCT_LINE");
    if (!fromEnvironment.isEmpty()) return fromEnvironment.toStdString();
    const auto folder = platform::suiteConfigFolder();
    if (!folder) return kLinhaProdutoPadrao;
    // A settings file that cannot be read (a FIFO, a device, a folder in its
    // place) leaves the default.
    const auto settings = platform::readKeyValueFile(folder.value() / "vrm_print.ini");
    if (!settings || !settings.value()) return kLinhaProdutoPadrao;
    const auto configured = settings.value()->find("LinhaProduto");
    if (configured == settings.value()->end() || configured->second.empty())
        return kLinhaProdutoPadrao;
    return configured->second;
}

}  // namespace print
