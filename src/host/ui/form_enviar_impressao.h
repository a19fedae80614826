#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <filesystem>
#include <optional>
#include <string>

#include "shared/ui/custom_message_dialog.h"

namespace host {

// Asks what to hand to the print manager: a bet file, its lottery and a
// description (the file's name unless the user writes one).
class TFormEnviarImpressao : public QDialog {
public:
    explicit TFormEnviarImpressao(
        QWidget* parent, shared::MessagePresenter& presenter = shared::installedPresenter());

    std::filesystem::path betFile() const;
    std::string lotteryKey() const;
    std::optional<std::string> description() const;

    void accept() override;

private:
    void chooseBetFile();

    shared::TCustomMessageDialog messages_;
    QLineEdit* EdtArquivo;
    QComboBox* CmbLoteria;
    QLineEdit* EdtDescricao;
};

}  // namespace host
