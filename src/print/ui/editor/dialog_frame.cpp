/*
 * Builds the editor dialogs' shared frame and field helpers. EditorDialog stacks a content layout
 * above an OK/Cancel bar wired to accept and reject; subclasses fill Conteudo() and then call
 * Fixar().
 */
#include "print/ui/editor/dialog_frame.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "print/core/measure_text.h"
#include "print/core/template_file.h"
#include "print/ui/editor/editor_texts.h"

namespace print {

// The string constants are UTF-8, so accented texts need this conversion rather than Latin-1.
QString Texto(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void FundoBranco(QWidget& widget) {
    widget.setAutoFillBackground(true);
    QPalette white = widget.palette();
    white.setColor(QPalette::Window, Qt::white);
    widget.setPalette(white);
}

QLabel* RotuloNegrito(const char* objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

EditorDialog::EditorDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    FundoBranco(*this);
    auto* layout = new QVBoxLayout(this);
    FConteudo = new QVBoxLayout;
    layout->addLayout(FConteudo);
    FBotoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FBotoes->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    // Both button texts are set explicitly instead of taking Qt's defaults.
    FBotoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    FBotoes->button(QDialogButtonBox::Cancel)->setText(Texto(editor_texts::kCancelar));
    layout->addWidget(FBotoes);
    connect(FBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void EditorDialog::Fixar() {
    // Uses the size hint at call time, so it must come after the content is added; anything added
    // later does not resize the window.
    setFixedSize(sizeHint());
}

QDoubleSpinBox* CampoMilimetros(const char* objectName, QWidget* parent) {
    auto* campo = new QDoubleSpinBox(parent);
    campo->setObjectName(QString::fromLatin1(objectName));
    campo->setDecimals(2);
    campo->setRange(static_cast<double>(kMenorMedida), static_cast<double>(kMaiorMedida));
    return campo;
}

long double MedidaDoCampo(const QDoubleSpinBox& campo) {
    // Formats with the field's own decimals and "." as separator, then parses with ".": 0.4
    // becomes "0.40", whatever locale the field displays.
    return LerMedida(QString::number(campo.value(), 'f', campo.decimals()).toStdString(), ".");
}

void AdicionarLinha(QGridLayout& grade, const char* rotulo, QWidget* campo) {
    const int linha = grade.rowCount();
    // The label shares the field's parent and is its buddy, so the label's shortcut moves focus to
    // the field.
    auto* label = new QLabel(Texto(rotulo), campo->parentWidget());
    label->setBuddy(campo);
    grade.addWidget(label, linha, 0);
    grade.addWidget(campo, linha, 1);
}

}  // namespace print

#include "moc_dialog_frame.cpp"
