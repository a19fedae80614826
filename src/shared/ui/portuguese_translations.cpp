#include "shared/ui/portuguese_translations.h"

#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace shared {

bool installPortugueseTranslations(QCoreApplication& application) {
    // The translator is a child of the application it was installed into:
    // it lives exactly as long, and a later application gets its own.
    static QPointer<QTranslator> installed;
    if (installed != nullptr && installed->parent() == &application) return true;
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}

}  // namespace shared
