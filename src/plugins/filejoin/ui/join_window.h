#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/result.h"

namespace filejoin {

// The support library's formatting of a bet line, as the joins take it.
std::string formatWithSdk(const std::string& line, bool sorted);

// What the two join windows share: the header, the output file, the grid of
// listed files with its buttons, the formatting check boxes and the run
// button. Esc closes the window (a dialog's own key handling).
class JoinWindow : public QDialog {
    Q_OBJECT

public:
    // Opens a file just written; the desktop's application by default.
    std::function<void(const QString& path)> openWrittenFile;

    QLineEdit* arq_jogo_txt;
    QToolButton* b01;
    QTableWidget* grid_arquivos;
    QPushButton* bt_add;
    QPushButton* bt_remove;
    QCheckBox* chk_autoformatacao;
    QCheckBox* chk_ordenar;
    QPushButton* bt_gerar;

protected:
    struct Setup {
        QString caption;
        QString header;
        QString runCaption;
        QSize clientSize;
    };
    JoinWindow(const Setup& setup, QWidget* parent);

    // Appends a row for `path` unless it is listed already (then warns with
    // `listedText`); the row is selected and the grid focused. False when
    // the file was listed already.
    bool addListedFile(const QString& path, const QString& listedText);
    // Removes the selected row, leaving none selected; warns and answers
    // false when no row is selected.
    bool removeSelectedFile();
    // True when a row holds `path`, the letters a to z compared without
    // regard to case and every other character exactly.
    bool FileInList(const QString& path) const;
    std::vector<std::filesystem::path> listedFiles() const;

    // The run's first checks: an output file and at least two listed files.
    bool readyToRun();
    void warn(const QString& instruction, const QString& content);
    // Reports a failure of a run with its reason.
    void reportFailure(const platform::Error& error);
    // Opens `path` when a file stands there.
    void openIfWritten(const std::filesystem::path& path);

    QVBoxLayout* options() const { return options_; }
    QHBoxLayout* footer() const { return footer_; }

protected slots:
    void b01Click();
    void chk_autoformatacaoClick();
    virtual void bt_addClick() = 0;
    virtual void bt_removeClick() = 0;
    virtual void bt_gerarClick() = 0;

private:
    QVBoxLayout* options_;
    QHBoxLayout* footer_;
};

}  // namespace filejoin
