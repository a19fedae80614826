/*
 * Starts the application with Portuguese translations installed, shows the main window and runs
 * the event loop.
 */
#include <QApplication>

#include "shared/ui/portuguese_translations.h"
#include "tessaro64/ui/tessaro64_app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    tessaro64::TTessaro64App window;
    window.show();
    return QApplication::exec();
}
