/*
 * Builds the modal validation-error window: a critical icon, a word-wrapped explanation, a
 * read-only memo holding the report, and an OK button, all on a grid. showValidationReport creates
 * one on the stack, fills the memo through PreencherRelatorio and runs it until OK or close ends
 * it.
 */
#include "print/ui/form_erro_validacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

#include "print/core/print_texts.h"

namespace print {
namespace {

constexpr int kErroWidth = 426;
constexpr int kErroHeight = 302;
constexpr int kPictureSize = 40;
// Set on the memo's Base role, so only the text area is cream while the window behind it stays
// white.
const QColor kCream(255, 251, 240);

}  // namespace

TFormErroValidacao::TFormErroValidacao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormErroValidacao"));
    setWindowTitle(QString::fromUtf8(texts::kErroValidacaoLegenda));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImgErro"));
    picture->setFixedSize(kPictureSize, kPictureSize);
    // The style's critical message-box icon, drawn at the label's fixed 40-pixel size.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kPictureSize));

    auto* info = new QLabel(QString::fromUtf8(texts::kErroValidacaoInfo), this);
    info->setObjectName(QStringLiteral("LblInfo"));
    info->setWordWrap(true);

    MnoRelatorio = new QPlainTextEdit(this);
    MnoRelatorio->setObjectName(QStringLiteral("MnoRelatorio"));
    MnoRelatorio->setReadOnly(true);
    // The bar shows even for a short report, so the wrap width is the same however many entries
    // there are.
    MnoRelatorio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette cream = MnoRelatorio->palette();
    cream.setColor(QPalette::Base, kCream);
    MnoRelatorio->setPalette(cream);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("RzDlgBtnAcoes"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(info, 0, 1);
    // The memo spans both columns, and row 1 and column 1 take all extra space, so on resize the
    // memo grows while the icon keeps its size.
    layout->addWidget(MnoRelatorio, 1, 0, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    resize(kErroWidth, kErroHeight);
}

void TFormErroValidacao::PreencherRelatorio(const std::vector<std::string>& relatorio) {
    QStringList lines;
    // Each entry becomes one line, read as UTF-8 by fromStdString; an empty report leaves the memo
    // blank.
    for (const std::string& entry : relatorio) lines.append(QString::fromStdString(entry));
    MnoRelatorio->setPlainText(lines.join(u'\n'));
}

void showValidationReport(const std::vector<std::string>& relatorio, QWidget* parent) {
    TFormErroValidacao form(parent);
    form.PreencherRelatorio(relatorio);
    // Blocks until the window closes; the form is destroyed when the function returns.
    form.exec();
}

}  // namespace print

#include "moc_form_erro_validacao.cpp"
