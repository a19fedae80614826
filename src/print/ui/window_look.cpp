#include "print/ui/window_look.h"

#include <QFont>
#include <QPalette>

namespace print {

void setUpPrintWindow(QDialog& window, const char* objectName, const char* caption) {
    window.setObjectName(QString::fromLatin1(objectName));
    window.setWindowTitle(QString::fromUtf8(caption));
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    window.setFont(arial);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
}

}  // namespace print
