#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "shared/ui/portuguese_translations.h"

// main of the tests that build real windows: one application object for the
// whole run, a pinned locale so numbers read the same everywhere, and Qt's
// own texts in Portuguese as in the programs.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication application(argc, argv);
    if (!shared::installPortugueseTranslations(application)) {
        std::fprintf(stderr, "Qt's Portuguese translations (qtbase_pt_BR.qm) are missing\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
