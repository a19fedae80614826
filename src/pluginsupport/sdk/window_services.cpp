#include "pluginsupport/sdk/window_services.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace plgsdk {
namespace {

// How much larger a window's frame is than its inside.
QSize frameThickness(const QWidget& window) {
    return window.frameGeometry().size() - window.size();
}

// The size of the form's frame. Before the form is first shown its frame is
// not known yet; it is taken to be as thick as the parent window's, which
// the same window manager decorates.
QSize frameSizeOf(const QWidget& form, const QWidget& parent) {
    const QSize own = frameThickness(form);
    return form.size() + (own.isNull() ? frameThickness(*parent.window()) : own);
}

}  // namespace

void FormDialogCenter(QWidget* form, QWidget* parent) {
    if (form == nullptr || parent == nullptr) return;
    const QRect area = parent->isWindow()
                           ? parent->frameGeometry()
                           : QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    // Stay a window of its own, owned by the parent (above it, centred on it).
    Qt::WindowFlags flags = form->windowFlags();
    if (!flags.testFlag(Qt::Window)) flags |= Qt::Dialog;
    form->setParent(parent, flags);
    // A window's position is that of its frame, so the frame is what is
    // centred.
    const QSize frame = frameSizeOf(*form, *parent);
    form->move(area.left() + (area.width() - frame.width()) / 2,
               area.top() + (area.height() - frame.height()) / 2);
}

void ExecuteFile(const QString& fileName) {
    if (fileName.isEmpty() ||
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

}  // namespace plgsdk
