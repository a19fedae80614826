/*
 * Builds the dialog that gathers a bet file, a lottery and an optional description; after exec
 * accepts it, the getters read them back from the widgets. The browse button fills the file field
 * and, when it is still blank, the description, and accept keeps the dialog open while the file
 * field is blank.
 */
#include "host/ui/form_enviar_impressao.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "host/core/documents_folders.h"
#include "host/core/host_texts.h"
#include "shared/core/lotteries.h"
#include "shared/ui/qt_text.h"

namespace host {

using shared::text;

TFormEnviarImpressao::TFormEnviarImpressao(QWidget* parent, shared::MessagePresenter& presenter)
    : QDialog(parent), messages_(presenter) {
    setObjectName(QStringLiteral("TFormEnviarImpressao"));
    setWindowTitle(text(texts::tituloEnviarImpressao));

    EdtArquivo = new QLineEdit(this);
    EdtArquivo->setObjectName(QStringLiteral("EdtArquivo"));
    EdtArquivo->setMinimumWidth(320);
    auto* BtnProcurar = new QPushButton(text(texts::procurar), this);
    BtnProcurar->setObjectName(QStringLiteral("BtnProcurar"));
    connect(BtnProcurar, &QPushButton::clicked, this, [this] { chooseBetFile(); });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(EdtArquivo, 1);
    fileRow->addWidget(BtnProcurar);

    CmbLoteria = new QComboBox(this);
    CmbLoteria->setObjectName(QStringLiteral("CmbLoteria"));
    // Each lottery shows its display name and carries its key as item data, which lotteryKey reads
    // back from the current item.
    for (const shared::Lottery& lottery : shared::kLotteries) {
        CmbLoteria->addItem(
            QString::fromUtf8(lottery.displayName.data(), qsizetype(lottery.displayName.size())),
            QString::fromUtf8(lottery.key.data(), qsizetype(lottery.key.size())));
    }

    EdtDescricao = new QLineEdit(this);
    EdtDescricao->setObjectName(QStringLiteral("EdtDescricao"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("BtnBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(text(texts::arquivoDeJogos), fileRow);
    form->addRow(text(texts::loteria), CmbLoteria);
    form->addRow(text(texts::descricao), EdtDescricao);
    form->addRow(buttons);
}

std::filesystem::path TFormEnviarImpressao::betFile() const {
    // Trimmed, so spaces around a typed or pasted path are not part of it.
    return EdtArquivo->text().trimmed().toStdString();
}

std::string TFormEnviarImpressao::lotteryKey() const {
    return CmbLoteria->currentData().toString().toStdString();
}

std::optional<std::string> TFormEnviarImpressao::description() const {
    const QString typed = EdtDescricao->text().trimmed();
    // A field of only spaces counts as no description.
    if (typed.isEmpty()) return std::nullopt;
    return typed.toStdString();
}

void TFormEnviarImpressao::chooseBetFile() {
    shared::FileDialogRequest request;
    request.mode = shared::FileDialogMode::Open;
    // When the exported bets folder cannot be found, the request keeps no folder.
    if (const auto folder = exportedBetsFolder())
        request.folder = QString::fromStdString(folder.value().string());
    request.types = {{text(texts::tiposArquivoTexto), QStringLiteral("*.txt")}};
    request.parent = this;
    const shared::FileDialogAnswer answer = shared::chooseFile(messages_.presenter(), request);
    if (!answer.accepted) return;
    EdtArquivo->setText(answer.fileName);
    // Only a blank description takes the file's name: picking /dados/jogos.txt with it empty sets
    // jogos.txt, while a typed text, or a name set by an earlier pick, stays.
    if (EdtDescricao->text().trimmed().isEmpty())
        EdtDescricao->setText(QFileInfo(answer.fileName).fileName());
}

void TFormEnviarImpressao::accept() {
    // Without calling QDialog::accept the dialog stays open after the warning, so exec only ends
    // accepted with a file named.
    if (EdtArquivo->text().trimmed().isEmpty()) {
        messages_.Show(shared::TMessageType::mtWarning, shared::TButtonType::btOK,
                       text(texts::captionAviso), text(texts::tituloEnviarImpressao),
                       text(texts::escolhaArquivo));
        return;
    }
    QDialog::accept();
}

}  // namespace host
