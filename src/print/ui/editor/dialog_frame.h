#pragma once

// The frame every small dialog of the template editor shares: a white
// window with a fixed border, its fields in a grid, and a button bar with OK
// and "Cancelar" at the bottom.

#include <QDialog>
#include <QString>

#include "print/core/vrm_types.h"

class QDialogButtonBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace print {

class EditorDialog : public QDialog {
    Q_OBJECT
public:
    EditorDialog(const QString& caption, QWidget* parent);

    QDialogButtonBox* Botoes() const { return FBotoes; }

protected:
    // The layout that holds the dialog's own content, above the button bar.
    QVBoxLayout* Conteudo() const { return FConteudo; }
    // Fixes the window's size to what its content needs.
    void Fixar();

private:
    QVBoxLayout* FConteudo = nullptr;
    QDialogButtonBox* FBotoes = nullptr;
};

// A spin field of millimetres: two decimals, kMenorMedida to kMaiorMedida
// (0 to 999), typing allowed.
QDoubleSpinBox* CampoMilimetros(const char* objectName, QWidget* parent);

// The value a millimetre field shows, as the decimal it shows: 0.4 stays
// 0.4 in extended precision instead of the binary fraction nearest to it.
long double MedidaDoCampo(const QDoubleSpinBox& campo);

// A label and a field in the next row of `grade`.
void AdicionarLinha(QGridLayout& grade, const char* rotulo, QWidget* campo);

QString Texto(const char* utf8);

// A white window or panel background.
void FundoBranco(QWidget& widget);

// A bold label named `objectName`.
QLabel* RotuloNegrito(const char* objectName, QWidget* parent);

}  // namespace print
