#include <QApplication>

#include "print/app/vrm_print_app.h"
#include "shared/ui/portuguese_translations.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    print::TVRMPrintApp window;
    window.show();
    return QApplication::exec();
}
