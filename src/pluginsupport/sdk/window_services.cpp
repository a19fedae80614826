#include "pluginsupport/sdk/window_services.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace plgsdk {

void FormDialogCenter(QWidget* form, QWidget* parent) {
    if (form == nullptr || parent == nullptr) return;
    const QRect area = parent->isWindow()
                           ? parent->frameGeometry()
                           : QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    // Stay a window of its own, owned by the parent (above it, centred on it).
    Qt::WindowFlags flags = form->windowFlags();
    if (!flags.testFlag(Qt::Window)) flags |= Qt::Dialog;
    form->setParent(parent, flags);
    form->move(area.left() + (area.width() - form->width()) / 2,
               area.top() + (area.height() - form->height()) / 2);
}

void ExecuteFile(const QString& fileName) {
    if (fileName.isEmpty() ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

}  // namespace plgsdk
