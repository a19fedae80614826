/*
 * Starts the print manager: installs the Portuguese translations, gives the main window the
 * template editor as its tab view and command wiring, then runs the event loop.
 */
#include <QApplication>

#include "print/app/template_editing.h"
#include "print/app/vrm_print_app.h"
#include "shared/ui/portuguese_translations.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    print::VRMPrintSettings settings;
    settings.criarVista = print::CriarEditorTemplate;
    settings.ligarComandosTemplate = print::LigarComandosTemplate;
    print::TVRMPrintApp window(settings);
    window.show();
    return QApplication::exec();
}
