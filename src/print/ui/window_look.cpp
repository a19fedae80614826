/*
 * Helpers that give the print manager's dialogs a shared look. They set the object name, caption
 * and font, put a white background behind the window, place a label, and create a millimetre spin
 * box bounded by the profile limits.
 */
#include "print/ui/window_look.h"

#include <QDoubleSpinBox>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include "print/core/profile_manager.h"
#include "shared/ui/qt_text.h"

namespace print {

void setUpPrintWindow(QDialog& window, const char* objectName, const char* caption) {
    window.setObjectName(QString::fromLatin1(objectName));
    window.setWindowTitle(QString::fromUtf8(caption));
    // Removes the title-bar help button the dialog would otherwise show.
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    window.setFont(arial);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    // Without autoFill the palette's white Window colour is not painted behind the dialog's
    // children.
    window.setAutoFillBackground(true);
}

QLabel* captionLabel(const char* utf8, int left, int top, QWidget* parent) {
    auto* label = new QLabel(shared::text(utf8), parent);
    label->move(left, top);
    // adjustSize runs after the text is set, so the label's width fits its text.
    label->adjustSize();
    return label;
}

QDoubleSpinBox* marginField(const char* name, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(2);
    // Two decimals, such as 12.35 mm, within the range a measures profile accepts.
    field->setRange(kMenorMargem, kMaiorMargem);
    return field;
}

}  // namespace print
