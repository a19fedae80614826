#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace testing_support {

// Drags `text` onto `target` and drops it there, as the user would from
// another program; true when the target accepted the drag as it entered.
inline bool dropText(QWidget* target, const QString& text) {
    QMimeData dragged;
    dragged.setText(text);
    const QPoint at(5, 5);
    QDragEnterEvent entering(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &entering);
    QDropEvent dropped(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return entering.isAccepted();
}

}  // namespace testing_support
