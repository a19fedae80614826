// PlgMirrorCard: mirror bets of the 100-number game.
#include "plugins/common/plugin_exports.h"
#include "plugins/mirrorcard/ui/form_mirror_card.h"
#include "plugins/mirrorcard/ui/mirrorcard_texts.h"

namespace {

// All fixed data the plug-in publishes, together with the factory of its single command.
plugins::PluginDefinition describeMirrorCard() {
    plugins::PluginDefinition definition;
    definition.pluginId = QStringLiteral("{0B97DE30D91C4560AD0AB41F9AAC1E59}");
    // The texts are UTF-8 literals that contain accented letters, so they are decoded with
    // fromUtf8.
    definition.displayName = QString::fromUtf8(mirrorcard::texts::kDisplayName);
    definition.description = QString::fromUtf8(mirrorcard::texts::kDescription);
    definition.releaseDate = QStringLiteral("10/01/2018");
    definition.version = QStringLiteral("1.0.0.0");
    definition.author = QStringLiteral("Brisklow");
    definition.copyright = QStringLiteral("Brisklow");
    definition.pluginKey = QStringLiteral("mirror-card");
    definition.iconFolder = QStringLiteral(":/mirrorcard");
    // One command; each call of its factory builds a new parentless mirror window.
    definition.commands = {
        {QStringLiteral("MirrorCard"),
         QString::fromUtf8(mirrorcard::texts::kCaption),
         {},
         QStringLiteral("FC1"),
         [] { return std::make_unique<mirrorcard::Tform_mirror_card>(); }},
    };
    return definition;
}

}  // namespace

// Passes the description function to the export macro from plugin_exports.h.
VRM_PLUGIN_EXPORTS(describeMirrorCard)
