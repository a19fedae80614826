// PlgMirrorCard: mirror bets of the 100-number game.
#include "plugins/common/plugin_exports.h"
#include "plugins/mirrorcard/ui/form_mirror_card.h"

namespace {

plugins::PluginDefinition describeMirrorCard() {
    plugins::PluginDefinition definition;
    definition.pluginId = QStringLiteral("{0B97DE30D91C4560AD0AB41F9AAC1E59}");
    definition.displayName = QStringLiteral("Mirror Card");
    definition.description = QStringLiteral("Faz o jogo espelho da Lotomania em diversas opções");
    definition.releaseDate = QStringLiteral("10/01/2018");
    definition.version = QStringLiteral("1.0.0.0");
    definition.author = QStringLiteral("Brisklow");
    definition.copyright = QStringLiteral("Brisklow");
    definition.pluginKey = QStringLiteral("mirror-card");
    definition.iconFolder = QStringLiteral(":/mirrorcard");
    definition.commands = {
        {QStringLiteral("MirrorCard"),
         QStringLiteral("Gerar Números Espelhos Lotomania"),
         {},
         QStringLiteral("FC1"),
         [] { return std::make_unique<mirrorcard::Tform_mirror_card>(); }},
    };
    return definition;
}

}  // namespace

VRM_PLUGIN_EXPORTS(describeMirrorCard)
