#pragma once

#include <QDialog>

#include "plugins/covernet/core/cover_net_service.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace covernet {
class DesignTableModel;
}

// The covering-designs window: lists the service's designs, filters them,
// and turns the chosen one into a bet file for the user's numbers.
class Tform_matriz_razoruz final : public QDialog {
    Q_OBJECT

public:
    // `readSetting` reads the plug-in's settings (the service's address and
    // token) each time a request is made.
    explicit Tform_matriz_razoruz(covernet::SettingReader readSetting, QWidget* parent = nullptr);
    ~Tform_matriz_razoruz() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void bt_listarClick();
    void bt_buscarClick();
    void sourceMatrizDataChange();
    void bt_dezenasClick();
    void bt_gerar_matrizClick();
    void site_razoruzClick();

    void buildWindow();
    QWidget* buildListColumn();
    QWidget* buildChoiceColumn();
    // Shows the query's first row as the current one.
    void selectFirstRow();
    // The design of the current row, or an empty one when there is none.
    covernet::Design currentDesign() const;
    // Runs a request behind the wait window, which keeps this window
    // disabled and Esc ignored while the request lets events through, so
    // nothing re-enters.
    template <typename Request>
    auto behindWait(const char* waitText, Request&& request);
    void warn(const char* instruction, const char* content);
    void showFailure(const char* instruction, const platform::Error& error);

    covernet::SettingReader readSetting_;
    covernet::DesignTableModel* sourceMatriz_;
    bool Listed = false;
    QString LastFileName;
    QString OutputFileName;
    QString Credits;

    QPushButton* bt_listar_ = nullptr;
    QTableView* gridMatrizes_ = nullptr;
    QLabel* data_update_ = nullptr;
    QLabel* label_total_ = nullptr;
    QLabel* site_razoruz_ = nullptr;
    QSpinBox* dezena_ = nullptr;
    QSpinBox* cartao_ = nullptr;
    QSpinBox* garante_ = nullptr;
    QPushButton* bt_buscar_ = nullptr;
    QLabel* label_tipo_ = nullptr;
    QLineEdit* dezenas_matriz_ = nullptr;
    QPushButton* bt_dezenas_ = nullptr;
    QPushButton* bt_gerar_matriz_ = nullptr;
};
