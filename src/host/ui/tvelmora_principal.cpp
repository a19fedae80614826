/*
 * Builds the main window's menus from the plug-in files it owns: a file menu that queues a bet
 * file for printing or quits, and one submenu per loaded module whose actions run its commands by
 * index. open must follow construction: it takes the host lock, makes the documents folders, shows
 * the window, hands it to each module and reports the files that failed to load. The lock is
 * released when a close is accepted.
 */
#include "host/ui/tvelmora_principal.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>

#include "host/core/documents_folders.h"
#include "host/core/host_texts.h"
#include "host/ui/form_enviar_impressao.h"
#include "platform/folders.h"
#include "shared/ui/qt_text.h"

namespace host {
namespace {

using shared::text;
using shared::TButtonType;
using shared::TMessageType;

// Data that is empty or no PNG gives a null icon, so the menu entry shows no image.
QIcon pluginIcon(const PluginModule& plugin, const QString& name) {
    QPixmap image;
    if (!image.loadFromData(plugin.icon(name), "PNG")) return {};
    return QIcon(image);
}

}  // namespace

// The menu actions keep references to the modules, which live on the heap behind the unique
// pointers in plugins_, so they stay valid while the window exists.
Tvelmora_principal::Tvelmora_principal(std::vector<PluginFile> plugins,
                                       QueuePrintTask queuePrintTask,
                                       shared::MessagePresenter& presenter)
    : plugins_(std::move(plugins)),
      queuePrintTask_(std::move(queuePrintTask)),
      messages_(presenter) {
    setObjectName(QStringLiteral("Tvelmora_principal"));
    setWindowTitle(text(texts::appTitle));
    resize(800, 600);
    auto* hint = new QLabel(text(texts::escolhaComando), this);
    hint->setAlignment(Qt::AlignCenter);
    setCentralWidget(hint);
    buildMenus();
}

void Tvelmora_principal::buildMenus() {
    QMenu* arquivo = menuBar()->addMenu(text(texts::menuArquivo));
    arquivo->setObjectName(QStringLiteral("MnuArquivo"));
    QAction* enviar = arquivo->addAction(text(texts::menuEnviarImpressao));
    enviar->setObjectName(QStringLiteral("ActEnviarImpressao"));
    connect(enviar, &QAction::triggered, this, [this] { EnviarParaImpressao(); });
    arquivo->addSeparator();
    QAction* sair = arquivo->addAction(text(texts::menuSair));
    sair->setObjectName(QStringLiteral("ActSair"));
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu* pluginsMenu = menuBar()->addMenu(text(texts::menuPlugins));
    pluginsMenu->setObjectName(QStringLiteral("MnuPlugins"));
    bool anyLoaded = false;
    for (PluginFile& plugin : plugins_) {
        // Files that failed to load get no menu here; open lists them to the user.
        if (!plugin.module) continue;
        addPluginMenu(*pluginsMenu, *plugin.module);
        anyLoaded = true;
    }
    // With no module loaded, a disabled entry keeps the menu from being empty.
    if (!anyLoaded) pluginsMenu->addAction(text(texts::nenhumPlugin))->setEnabled(false);
}

void Tvelmora_principal::addPluginMenu(QMenu& menu, PluginModule& plugin) {
    QMenu* pluginMenu =
        menu.addMenu(pluginIcon(plugin, QStringLiteral("ICON_DLL")), plugin.info().displayName);
    const auto& commands = plugin.commands();
    // The index is the command's position in commands() and is captured by value: the third
    // command runs as runCommand(plugin, 2).
    for (int index = 0; index < int(commands.size()); ++index) {
        const PluginCommandInfo& command = commands[std::size_t(index)];
        QAction* action = pluginMenu->addAction(pluginIcon(plugin, command.data), command.caption);
        action->setObjectName(command.name);
        action->setToolTip(command.hint);
        connect(action, &QAction::triggered, this,
                [this, &plugin, index] { runCommand(plugin, index); });
    }
}

bool Tvelmora_principal::open() {
    const auto lockFile = platform::hostLockFile();
    // When the lock file's path cannot be had, no check is made and its error goes into lock
    // below, to be shown as a failure to open.
    if (lockFile && platform::isLockHeld(lockFile.value())) {
        messages_.Show(TMessageType::mtError, TButtonType::btOK, text(texts::captionErro),
                       text(texts::hostJaAberto), text(texts::fecheOutraJanela));
        return false;
    }
    // NoWait makes a lock taken elsewhere after the check above fail at once, reported with its
    // own message.
    platform::Result<platform::FileLock> lock =
        lockFile ? platform::FileLock::acquire(lockFile.value(), platform::LockWait::NoWait)
                 : platform::Result<platform::FileLock>(lockFile.error());
    if (!lock) {
        messages_.Show(TMessageType::mtError, TButtonType::btOK, text(texts::captionErro),
                       text(texts::falhaAoAbrir), QString::fromStdString(lock.error().message));
        return false;
    }
    hostLock_.emplace(std::move(lock).value());
    // The file dialogs of the plug-ins and of this window start there.
    if (const platform::Status made = makeDocumentsFolders(); !made)
        qWarning().noquote() << text(texts::pastasNaoCriadas) +
                                    QString::fromStdString(made.error().message);
    show();
    // The plug-ins centre their windows over this one.
    for (PluginFile& plugin : plugins_) {
        if (plugin.module) plugin.module->initialise(static_cast<QWidget*>(this));
    }
    // Runs after show, so the warning appears over a visible window.
    reportSkippedPlugins();
    return true;
}

void Tvelmora_principal::reportSkippedPlugins() {
    QStringList lines;
    for (const PluginFile& plugin : plugins_) {
        // One line per skipped file, as "name: reason".
        if (!plugin.module) lines << plugin.fileName + QStringLiteral(": ") + plugin.error;
    }
    if (lines.isEmpty()) return;
    messages_.Show(TMessageType::mtWarning, TButtonType::btOK, text(texts::captionAviso),
                   text(texts::pluginsNaoCarregados), lines.join(u'\n'));
}

void Tvelmora_principal::runCommand(PluginModule& plugin, int index) {
    const platform::Status status = plugin.execute(index);
    // On failure the message names the command by its caption, looked up with the same index.
    if (status) return;
    messages_.Show(TMessageType::mtError, TButtonType::btOK, text(texts::captionErro),
                   text(texts::falhaNoComando).arg(plugin.commands()[std::size_t(index)].caption),
                   QString::fromStdString(status.error().message));
}

void Tvelmora_principal::EnviarParaImpressao() {
    TFormEnviarImpressao form(this, messages_.presenter());
    // A cancelled dialog queues nothing.
    if (form.exec() != QDialog::Accepted) return;
    const auto copy = queuePrintTask_(form.lotteryKey(), form.betFile(), form.description());
    if (!copy) {
        messages_.Show(TMessageType::mtError, TButtonType::btOK, text(texts::captionErro),
                       text(texts::falhaEnvio), QString::fromStdString(copy.error().message));
        return;
    }
    messages_.Show(TMessageType::mtInformation, TButtonType::btOK, text(texts::captionInformacao),
                   text(texts::tarefaEnviada),
                   text(texts::copiaEm).arg(QString::fromStdString(copy.value().string())));
}

void Tvelmora_principal::closeEvent(QCloseEvent* event) {
    // The lock is released only when the close is accepted; a refused close keeps it held.
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) hostLock_.reset();
}

}  // namespace host
