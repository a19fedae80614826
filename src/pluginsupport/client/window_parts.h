#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

// What every plug-in window is built of.
namespace plugin_window {

// The caption, a fixed client size and the white background.
void setUpWindow(QDialog& window, const QString& caption, QSize clientSize);

// The header panel: the caption in large bold type above the explanation.
void addHeader(QVBoxLayout& layout, const QString& caption, const QString& text);

struct FileRow {
    QLineEdit* path;       // arq_jogo_txt, read-only
    QToolButton* chooser;  // b01
};

// A label, then the file's path with the small button that chooses it.
FileRow addFileRow(QVBoxLayout& layout, const QString& label);

}  // namespace plugin_window
