/*
 * Runs the plain join window. It adds the remove-repeats check box to JoinWindow's options and
 * adds or removes listed files on request. The join itself goes through runPlainJoin behind a wait
 * window, with a callback that processes Qt events between files and between formatted lines.
 */
#include "plugins/filejoin/ui/form_unir_txt.h"

#include <QCoreApplication>

#include "plugins/common/dialog_wait.h"
#include "plugins/filejoin/core/plain_join.h"
#include "plugins/filejoin/ui/filejoin_texts.h"
#include "pluginsupport/client/sdk_calls.h"

namespace filejoin {

Tform_unir_txt::Tform_unir_txt(QWidget* parent)
    : JoinWindow({texts::kPlainCaption, texts::kPlainHeader, texts::kRunPlain, QSize(696, 424)},
                 parent) {
    setObjectName(QStringLiteral("form_unir_txt"));
    chk_repetir_jogos = new QCheckBox(texts::kRemoveRepeated, this);
    chk_repetir_jogos->setObjectName(QStringLiteral("chk_repetir_jogos"));
    options()->addWidget(chk_repetir_jogos);
}

void Tform_unir_txt::bt_addClick() {
    // An empty folder leaves the dialog's starting folder to the support library, unlike the
    // combined window.
    if (const auto chosen = sdkcalls::DialogOpenFile(this, QString(), texts::kFileType))
        addListedFile(*chosen, texts::kListedTextPlain);
}

void Tform_unir_txt::bt_removeClick() {
    removeSelectedFile();
}

void Tform_unir_txt::bt_gerarClick() {
    if (!readyToRun()) return;
    const PlainJoinOptions options{.autoFormat = chk_autoformatacao->isChecked(),
                                   .sortEachLine = chk_ordenar->isChecked(),
                                   .removeRepeated = chk_repetir_jogos->isChecked()};
    const std::filesystem::path output = arq_jogo_txt->text().toStdString();
    plugins::TDialogWait wait;
    wait.ShowWait(texts::kWait, this);
    const platform::Status joined = runPlainJoin(listedFiles(), output, options, formatWithSdk,
                                                 [] { QCoreApplication::processEvents(); });
    wait.CloseWait();
    // The wait window is already closed before any error message or the opened output appears.
    if (!joined) return reportFailure(joined.error());
    openIfWritten(output);
}

}  // namespace filejoin

#include "moc_form_unir_txt.cpp"
