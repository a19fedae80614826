/*
 * Builds the print manager's "Ajuda" commands from a few free functions and the THelpCommands
 * object. The free functions supply the product data for the update road, the about box contents,
 * and default settings whose program quit can be swapped. The update path goes from
 * VerificarAtualizacao through shared::checkForUpdate. When the user accepts an archive,
 * ExecutarAtualizador checks the templates, hands over to the updater, and then ends the program.
 * The constructor fills any settings path left empty, so every later command finds them set.
 */
#include "print/ui/help_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "print/core/print_texts.h"
#include "print/ui/form_historia.h"
#include "shared/ui/web_addresses.h"

namespace print {
namespace {

constexpr int kAboutPictureSize = 120;

// The program's icon from the desktop files, drawn at `size` pixels square.
QPixmap programIcon(int size) {
    // Rendering with no target rectangle fills the whole pixmap, so the icon scales to `size`
    // pixels square.
    QSvgRenderer icon(QStringLiteral(":/vrm_print/velmora-vrm-print.svg"));
    QPixmap picture(size, size);
    // A new QPixmap's pixels are undefined until filled; transparent keeps whatever the SVG leaves
    // undrawn clear.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    icon.render(&painter);
    return picture;
}

}  // namespace

shared::UpdateProduct printUpdateProduct() {
    // Both the update check and the hand-over to the updater call this, so the two name the same
    // product.
    return {texts::kNomeProduto, texts::kNomeProduto, "vrm_print", 8};
}

shared::AboutContents printAboutContents() {
    shared::AboutContents contents;
    contents.title = texts::kTituloSobre;
    contents.description = texts::kDescricaoSobre;
    contents.versionLine = texts::kVersaoSobre;
    contents.dateLine = texts::kDataSobre;
    contents.clientSize = QSize(500, 338);
    contents.pictureName = "ImgLogo";
    // Drawn at kAboutPictureSize, so the about box gets a 120 by 120 picture.
    contents.picture = programIcon(kAboutPictureSize);
    contents.closeWithButtonBar = true;
    return contents;
}

HelpSettings defaultHelpSettings() {
    HelpSettings settings;
    settings.helpPage = shared::productFamilyPage("/vrm-print");
    settings.links = shared::aboutLinks();
    // ExecutarAtualizador calls this only after a successful hand-over; quitting ends the
    // application's event loop.
    settings.endProgram = [] { QCoreApplication::quit(); };
    return settings;
}

THelpCommands::THelpCommands(QWidget* window, HelpSettings settings,
                             shared::MessagePresenter& presenter)
    : QObject(window), window_(window), settings_(std::move(settings)), presenter_(presenter) {
    // Empty paths are resolved once, here: a program in /opt/app/bin gets "/opt/app/bin/update",
    // and its own file name without the folder.
    if (settings_.updaterProgram.isEmpty())
        settings_.updaterProgram = QCoreApplication::applicationDirPath() + "/update";
    if (settings_.programFileName.isEmpty())
        settings_.programFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void THelpCommands::Ligar(QAction* ActAjuda, QAction* ActAtualizar, QAction* ActHistoria,
                          QAction* ActSobre) {
    // With `this` as the context, each connection ends when these commands are destroyed, which
    // happens with `window`, their QObject parent.
    connect(ActAjuda, &QAction::triggered, this, &THelpCommands::AbrirAjuda);
    connect(ActAtualizar, &QAction::triggered, this, &THelpCommands::VerificarAtualizacao);
    connect(ActHistoria, &QAction::triggered, this, &THelpCommands::MostrarHistoria);
    connect(ActSobre, &QAction::triggered, this, &THelpCommands::MostrarSobre);
}

void THelpCommands::AbrirAjuda() {
    settings_.openLink(settings_.helpPage);
}

void THelpCommands::VerificarAtualizacao() {
    const std::optional<shared::AcceptedUpdate> accepted = shared::checkForUpdate(
        printUpdateProduct(), {"Arial", shared::UpdateDialogButtons::ButtonBar}, window_,
        presenter_);
    if (accepted) ExecutarAtualizador(accepted->pathZip, accepted->version);
}

bool THelpCommands::ExecutarAtualizador(const QString& ArquivoZip, const QString& Versao) {
    // The templates are asked about first, so a user who keeps them causes no hand-over at all.
    if (!settings_.mayDiscardTemplates()) return false;
    if (!shared::handOverToUpdater(printUpdateProduct(), settings_.updaterProgram,
                                   settings_.programFileName, {ArquivoZip, Versao}, presenter_))
        return false;
    // Reached only when the updater was handed the archive.
    settings_.endProgram();
    return true;
}

void THelpCommands::MostrarHistoria() {
    // A modal dialog on the stack, parented to the main window, and gone once exec returns.
    TFormHistoria historia(caminhoHistoria(), presenter_, window_);
    historia.exec();
}

void THelpCommands::MostrarSobre() {
    shared::TFormSobre sobre(printAboutContents(), settings_.links, settings_.openLink, window_);
    sobre.exec();
}

}  // namespace print

#include "moc_help_commands.cpp"
