// A small plug-in built on the plug-in unit, as the suite's plug-ins are:
// one command that opens a window with a field to type into and a button
// that warns through the support library, one that fails with a reason for
// the user and one that fails unexpectedly.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "plugins/common/plugin_exports.h"
#include "pluginsupport/abi/abi_support.h"

namespace {

// Makes a new window on every call, so each run of the command opens with an empty field. The
// caller owns the window through the unique_ptr.
std::unique_ptr<QDialog> makeTestWindow() {
    auto window = std::make_unique<QDialog>();
    window->setObjectName(QStringLiteral("FormTestPlugin"));
    window->setWindowTitle(QStringLiteral("Janela de teste"));
    window->resize(240, 120);
    // The layout, field and button take the window as parent, so Qt deletes them with it. Only the
    // window itself is held by the unique_ptr.
    auto* layout = new QVBoxLayout(window.get());
    auto* field = new QLineEdit(window.get());
    field->setObjectName(QStringLiteral("EdtTexto"));
    layout->addWidget(field);
    auto* warn = new QPushButton(QStringLiteral("Avisar"), window.get());
    warn->setObjectName(QStringLiteral("BtnAvisar"));
    layout->addWidget(warn);
    // A raw pointer is captured because the unique_ptr is moved out on return while the dialog
    // keeps its address. As the connection's context, the window also ends the connection when it
    // is destroyed.
    QDialog* parent = window.get();
    QObject::connect(warn, &QPushButton::clicked, parent, [parent] {
        // The warning opens with this window as parent. Both texts are made for this call only and
        // freed once it returns.
        VrmWideString instruction = pluginsupport::newWideText(QStringLiteral("Aviso do plug-in"));
        VrmWideString content = pluginsupport::newWideText(QStringLiteral("Nada a fazer."));
        VRMTaskDlgSimple(parent, instruction, content, VRM_ICON_WARNING, 1);
        VrmWideStringFree(instruction);
        VrmWideStringFree(content);
    });
    return window;
}

// The export macro builds the plug-in's description and commands from this definition. The host's
// tests check these texts, the object names and the command order word for word.
plugins::PluginDefinition describeTestPlugin() {
    plugins::PluginDefinition definition;
    definition.pluginId = QStringLiteral("{5A1C0E2B7D3F4B6A9C8E1F2D3C4B5A69}");
    definition.displayName = QStringLiteral("Plug-in de Teste");
    definition.description = QStringLiteral("Abre uma janela de teste");
    definition.releaseDate = QStringLiteral("10/01/2018");
    definition.version = QStringLiteral("1.2.3.4");
    definition.author = QStringLiteral("Brisklow");
    definition.copyright = QStringLiteral("Brisklow Ltda.");
    definition.pluginKey = QStringLiteral("plugin-de-teste");
    // FC1 has a picture in this resource folder and FC2 has none, as the host's icon checks
    // expect.
    definition.iconFolder = QStringLiteral(":/test_plugin");
    // The position is the command index the host runs. Index 0 opens the window. Index 1 throws a
    // PluginError whose text reaches the host as it is. Index 2 throws a std::runtime_error, which
    // the host sees only as a general failure text.
    definition.commands = {
        {QStringLiteral("AbrirJanela"),
         QStringLiteral("Abrir Janela de Teste"),
         {},
         QStringLiteral("FC1"),
         makeTestWindow},
        {QStringLiteral("FalhaConhecida"),
         QStringLiteral("Falhar com Motivo"),
         {},
         QStringLiteral("FC2"),
         []() -> std::unique_ptr<QDialog> {
             // The lambda never returns. Its declared return type lets it fill the same
             // window-maker slot as makeTestWindow.
             throw plugins::PluginError(QStringLiteral("O arquivo de apostas não existe."));
         }},
        {QStringLiteral("FalhaInesperada"),
         QStringLiteral("Falhar sem Motivo"),
         {},
         QStringLiteral("FC3"),
         []() -> std::unique_ptr<QDialog> { throw std::runtime_error("internal failure"); }},
    };
    return definition;
}

}  // namespace

// Exports the plug-in's entry points, InfoPlugin among them, built from describeTestPlugin's
// definition.
VRM_PLUGIN_EXPORTS(describeTestPlugin)
