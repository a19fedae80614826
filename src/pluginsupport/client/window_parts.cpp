/*
 * Builds the pieces shared by plug-in windows. setUpWindow fixes the caption, the size and a white
 * background. addHeader and addFileRow append widgets to a vertical layout owned by the caller.
 * The returned FileRow pointers let the caller fill in the path and connect the chooser.
 */
#include "pluginsupport/client/window_parts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace plugin_window {

void setUpWindow(QDialog& window, const QString& caption, QSize clientSize) {
    window.setWindowTitle(caption);
    window.setFixedSize(clientSize);
    // Auto-fill is what makes the palette's Window colour be painted; without it, the white is not
    // drawn.
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
}

void addHeader(QVBoxLayout& layout, const QString& caption, const QString& text) {
    auto* header =
        new QLabel(QStringLiteral("<b style=\"font-size:large\">%1</b><br>%2").arg(caption, text));
    header->setObjectName(QStringLiteral("pnl_cabecalho"));
    header->setTextFormat(Qt::RichText);
    header->setWordWrap(true);
    layout.addWidget(header);
}

FileRow addFileRow(QVBoxLayout& layout, const QString& label) {
    layout.addWidget(new QLabel(label));
    auto* row = new QHBoxLayout;
    FileRow parts{new QLineEdit, new QToolButton};
    parts.path->setObjectName(QStringLiteral("arq_jogo_txt"));
    parts.path->setReadOnly(true);
    parts.chooser->setObjectName(QStringLiteral("b01"));
    parts.chooser->setText(QStringLiteral("..."));
    row->addWidget(parts.path);
    row->addWidget(parts.chooser);
    layout.addLayout(row);
    return parts;
}

}  // namespace plugin_window
