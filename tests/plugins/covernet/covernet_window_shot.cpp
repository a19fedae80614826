// Shows the covering-designs window with a listing from the fake service
// and saves a picture of it: covernet_window_shot <file.png>. Run it under a
// display (xvfb-run) to see the window as a user would.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "cover_net_fake.h"
#include "plugins/covernet/ui/form_matriz_razoruz.h"
#include "test_environment.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The argument count is checked after QApplication has taken the arguments meant for it. Exit
    // status 2 marks a wrong call, apart from 1 for a failed save.
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s <arquivo.png>\n", argv[0]);
        return 2;
    }
    // The folder is kept until main returns, so the CA file stays on disk for every request the
    // window makes.
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path caFile = folder.path() / "ca.pem";
    CoverNetFake fake;
    fake.writeCertificate(caFile);
    // Only a listing is given and no detail, so the picture shows the window before any
    // generation.
    fake.setList("10/01/2018", "14:05",
                 {{6, 3, 2, 6},
                  {7, 3, 2, 7},
                  {8, 4, 3, 14},
                  {10, 5, 3, 20},
                  {10, 6, 4, 30},
                  {12, 6, 4, 42},
                  {15, 6, 4, 112},
                  {18, 6, 3, 48},
                  {20, 6, 4, 280},
                  {25, 15, 11, 26},
                  {30, 6, 3, 132},
                  {60, 6, 3, 1800}});
    // Settings are answered by name, and any other name gets an empty string.
    Tform_matriz_razoruz window([&](const QString& name) {
        if (name == QLatin1String("CoverNetServiceAddress")) return fake.address();
        if (name == QLatin1String("CoverNetToken")) return QString(CoverNetFake::kToken);
        if (name == QLatin1String("CoverNetCaFile")) return QString::fromStdString(caFile.string());
        return QString();
    });
    window.show();
    window.findChild<QPushButton*>(QStringLiteral("bt_listar"))->click();
    window.findChild<QLineEdit*>(QStringLiteral("dezenas_matriz"))
        ->setText(QStringLiteral("03 08 15 22 41 57"));
    int status = 1;
    // The grab waits 300 ms inside the event loop so the shown window is laid out and painted
    // first. The status stays 1 unless the PNG is saved.
    QTimer::singleShot(300, [&] {
        status = window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
        application.quit();
    });
    application.exec();
    return status;
}
