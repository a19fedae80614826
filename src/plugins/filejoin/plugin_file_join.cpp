// PlgFileJoin: joining bet files, plainly or as cross-combinations.
#include "plugins/common/plugin_exports.h"
#include "plugins/filejoin/ui/filejoin_texts.h"
#include "plugins/filejoin/ui/form_unir_combinado.h"
#include "plugins/filejoin/ui/form_unir_txt.h"

namespace {

// Builds the description handed to VRM_PLUGIN_EXPORTS: identity strings, the shared texts, and the
// command list.
plugins::PluginDefinition describeFileJoin() {
    plugins::PluginDefinition definition;
    definition.pluginId = QStringLiteral("{E3880198E18B41F08BA9B27F45791B93}");
    definition.displayName = filejoin::texts::kDisplayName;
    definition.description = filejoin::texts::kDescription;
    definition.releaseDate = QStringLiteral("10/01/2018");
    definition.version = QStringLiteral("1.0.0.0");
    definition.author = QStringLiteral("Brisklow");
    definition.copyright = QStringLiteral("Brisklow");
    definition.pluginKey = QStringLiteral("file-join-txt");
    definition.iconFolder = QStringLiteral(":/filejoin");
    // Each command pairs an internal name, its menu text, an empty field, a short code, and a
    // lambda that makes a new window each time it is called.
    definition.commands = {
        {QStringLiteral("UnirTXT"),
         filejoin::texts::kPlainCommand,
         {},
         QStringLiteral("FC1"),
         [] { return std::make_unique<filejoin::Tform_unir_txt>(); }},
        {QStringLiteral("UnirTXTCombinado"),
         filejoin::texts::kCombinedCommand,
         {},
         QStringLiteral("FC2"),
         [] { return std::make_unique<filejoin::Tform_unir_combinado>(); }},
    };
    return definition;
}

}  // namespace

VRM_PLUGIN_EXPORTS(describeFileJoin)
