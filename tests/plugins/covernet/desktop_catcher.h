#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches what the code under test asks the desktop to open (local files
// and web pages) for as long as it lives, so nothing is really opened.
class DesktopCatcher : public QObject {
    Q_OBJECT

public:
    DesktopCatcher();
    ~DesktopCatcher() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url);
};
