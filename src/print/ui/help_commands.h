#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "shared/ui/form_sobre.h"
#include "shared/ui/message_presenter.h"
#include "shared/ui/update_check.h"

class QAction;
class QWidget;

namespace print {

// The print manager as the update road knows it.
shared::UpdateProduct printUpdateProduct();
shared::AboutContents printAboutContents();

// What the help commands take from the program; the defaults are the real
// ones, tests put in their own.
struct HelpSettings {
    QUrl helpPage;             // the product's help page
    shared::AboutLinks links;  // the about box's links
    shared::LinkOpener openLink = shared::openInBrowser;
    QString updaterProgram;   // empty: "update" in the program's folder
    QString programFileName;  // empty: the running program's file name
    // Ends the program once the updater runs (the application's quit).
    std::function<void()> endProgram;
    // Asked before the hand-over: true when no modified template stands in
    // the way (none, or the user let them go).
    std::function<bool()> mayDiscardTemplates = [] { return true; };
};

HelpSettings defaultHelpSettings();

// The commands of the print manager's "Ajuda" menu: the help page, the
// update check with its hand-over to the updater, the history and the
// about box. The main window owns the actions and the menu; `Ligar` makes
// its actions run these commands.
class THelpCommands : public QObject {
    Q_OBJECT
public:
    THelpCommands(QWidget* window, HelpSettings settings,
                  shared::MessagePresenter& presenter = shared::installedPresenter());

    void Ligar(QAction* ActAjuda, QAction* ActAtualizar, QAction* ActHistoria, QAction* ActSobre);

    void AbrirAjuda();
    void VerificarAtualizacao();
    // Hands over to the updater and ends the program; false (the program
    // keeps running) when the user kept the templates or the updater did
    // not start.
    bool ExecutarAtualizador(const QString& ArquivoZip, const QString& Versao);
    void MostrarHistoria();
    void MostrarSobre();

private:
    QWidget* window_;
    HelpSettings settings_;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
