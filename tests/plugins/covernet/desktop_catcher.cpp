/*
 * Registers itself as Qt's desktop handler for file and https URLs while it lives, records each
 * URL handed to its open slot, and unregisters both schemes when destroyed.
 */
#include "desktop_catcher.h"

#include <QDesktopServices>

DesktopCatcher::DesktopCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
}

DesktopCatcher::~DesktopCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void DesktopCatcher::open(const QUrl& url) {
    opened << url;
}
