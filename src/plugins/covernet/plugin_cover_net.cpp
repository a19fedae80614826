// The plug-in PlgCoverNet.pvr: its description and its one command, which
// opens the covering-designs window.
#include "plugins/common/plugin_exports.h"
#include "plugins/covernet/core/covernet_texts.h"
#include "plugins/covernet/ui/form_matriz_razoruz.h"
#include "pluginsupport/client/sdk_calls.h"

namespace {

// The identifier under which the host registers this plug-in and keeps its settings; both the
// definition and every setting read use it.
const QString kPluginId = QStringLiteral("{92CE8D6C37604026AFC49516EB44A44F}");

// The service's address and token are settings of this plug-in.
QString readCoverNetSetting(const QString& name) {
    // Asks the host for this plug-in's text setting of that name.
    return sdkcalls::GetValueStr(kPluginId, name);
}

plugins::PluginDefinition describeCoverNet() {
    plugins::PluginDefinition definition;
    definition.pluginId = kPluginId;
    definition.displayName = QString::fromUtf8(covernet::texts::kDisplayName);
    definition.description = QString::fromUtf8(covernet::texts::kDescription);
    definition.releaseDate = QStringLiteral("10/01/2018");
    definition.version = QStringLiteral("1.0.0.0");
    definition.author = QStringLiteral("Brisklow");
    definition.copyright = QStringLiteral("Brisklow");
    definition.pluginKey = QStringLiteral("cover-net");
    definition.iconFolder = QStringLiteral(":/covernet");
    // The one command builds a new window on each call and hands it readCoverNetSetting, so the
    // window reads the service settings itself when it needs them.
    definition.commands = {
        {QStringLiteral("RaZoruz"),
         QString::fromUtf8(covernet::texts::kCommandCaption),
         {},
         QStringLiteral("FC1"),
         [] { return std::make_unique<Tform_matriz_razoruz>(readCoverNetSetting); }}};
    return definition;
}

}  // namespace

// Exports describeCoverNet as the entry the host calls to learn about the plug-in.
VRM_PLUGIN_EXPORTS(describeCoverNet)
