#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace print {

// The report of a failed bet-file validation: one problem per line of the
// memo, in the order found, and an OK button. Keeps no state of its own.
class TFormErroValidacao : public QDialog {
    Q_OBJECT

public:
    explicit TFormErroValidacao(QWidget* parent = nullptr);

    // Puts the report's entries into the memo, one per line.
    void PreencherRelatorio(const std::vector<std::string>& relatorio);

private:
    QPlainTextEdit* MnoRelatorio = nullptr;
};

// Shows the report of a failed validation modally over `parent`.
void showValidationReport(const std::vector<std::string>& relatorio, QWidget* parent);

}  // namespace print
