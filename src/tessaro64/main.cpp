#include <QApplication>

#include "shared/ui/portuguese_translations.h"
#include "tessaro64/tessaro64_app.h"
#include "tessaro64/tessaro64_texts.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    QApplication::setApplicationDisplayName(tessaro64::texts::appTitle);
    tessaro64::TTessaro64App window;
    window.show();
    return QApplication::exec();
}
