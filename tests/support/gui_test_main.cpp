#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

// main of the tests that build real windows: one application object for the
// whole run, a pinned locale so numbers read the same everywhere.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
