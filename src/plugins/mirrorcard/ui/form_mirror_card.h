#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace mirrorcard {

// "Gerar Números Espelhos Lotomania": writes the mirrors of a bet file of
// the 100-number game beside it, alone or mixed with the bets. Esc closes
// the window (a dialog's own key handling).
class Tform_mirror_card : public QDialog {
    Q_OBJECT

public:
    explicit Tform_mirror_card(QWidget* parent = nullptr);

    // Opens a file just written; the desktop's application by default.
    std::function<void(const QString& path)> openWrittenFile;

    QLineEdit* arq_jogo_txt;
    QToolButton* b01;
    QGroupBox* tipo_gerar;
    QPushButton* bt_gerar;

private slots:
    void b01Click();
    void bt_gerarClick();

private:
    void warn(const QString& instruction, const QString& content);

    QButtonGroup* modes_;
};

}  // namespace mirrorcard
