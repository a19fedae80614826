#pragma once

#include <QDialog>
#include <QLabel>
#include <array>

class QFrame;
class QPushButton;

namespace kvdlg {

// One clickable number tile of the selector.
class NumberTile : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

struct TBotaoDezenas {
    NumberTile* Botoes = nullptr;
    QString Dezena;
    bool Selecionado = false;
};

// The 100-number selector: tiles 01 to 99 and 00 (100); the numbers in
// DezenasSelecionadas are marked when the window shows, numbers above
// LimiteDezenas cannot be marked, and OK leaves the marked numbers, ascending,
// in DezenasSelecionadas.
class TFormSeletorDezenas : public QDialog {
    Q_OBJECT
public:
    explicit TFormSeletorDezenas(QWidget* parent = nullptr);

    QString DezenasSelecionadas() const { return FDezenasSelecionadas; }
    void setDezenasSelecionadas(const QString& value) { FDezenasSelecionadas = value; }
    int LimiteDezenas() const { return FLimiteDezenas; }
    void setLimiteDezenas(int value) { FLimiteDezenas = value; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void CriarBotoes();
    void BotaoDezenaClick(int number);
    void RzBtnOKClick();
    void RzBtnLimparTudoClick();
    void AtualizarBotaoOK();
    int ContarSelecionadas() const;
    void marcar(int number, bool selected);

    // Indexed 1 to 100; element 0 is unused.
    std::array<TBotaoDezenas, 101> BtnDezenas;
    QString FDezenasSelecionadas;
    int FLimiteDezenas = 100;
    QFrame* RzPnDezenas = nullptr;
    QPushButton* RzBtnOK = nullptr;
    QPushButton* RzBtnCancelar = nullptr;
    QPushButton* RzBtnLimparTudo = nullptr;
};

}  // namespace kvdlg
