/*
 * Runs the combined join window on top of JoinWindow. Adding or removing a file re-reads every
 * listed file to refresh the total in lblTotal, and adding is disabled once seven files are
 * listed. Running checks that the output is not an input, then loads the lists. It then streams
 * the combinations under a progress window whose callback lets events through and reports
 * cancellation.
 */
#include "plugins/filejoin/ui/form_unir_combinado.h"

#include <QCoreApplication>
#include <limits>

#include "plugins/common/dialog_progress.h"
#include "plugins/common/output_file.h"
#include "plugins/filejoin/core/combined_join.h"
#include "plugins/filejoin/ui/filejoin_texts.h"
#include "pluginsupport/client/sdk_calls.h"

namespace filejoin {
// A count that overflowed is shown as "mais de" the largest 64-bit value, giving "Total de Jogos:
// mais de 18446744073709551615 jogos".
QString totalText(std::optional<std::uint64_t> combinations) {
    if (combinations) return texts::kTotal.arg(*combinations);
    return texts::kTotal.arg(texts::kTotalBeyond.arg(std::numeric_limits<std::uint64_t>::max()));
}

Tform_unir_combinado::Tform_unir_combinado(QWidget* parent)
    : JoinWindow(
          {texts::kCombinedCaption, texts::kCombinedHeader, texts::kRunCombined, QSize(696, 430)},
          parent) {
    setObjectName(QStringLiteral("form_unir_combinado"));
    // Starts at 0, the count for an empty list.
    lblTotal = new QLabel(totalText(0), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    // Index 0 puts the total first in the footer.
    footer()->insertWidget(0, lblTotal);
}

void Tform_unir_combinado::bt_addClick() {
    // The open dialog starts in the folder the support library returns for exported bets.
    const QString folder = sdkcalls::GetMyDocumentsVRM(sdkcalls::kExportedBetsFolder);
    if (const auto chosen = sdkcalls::DialogOpenFile(this, folder, texts::kFileType)) {
        addListedFile(*chosen, texts::kListedTextCombined);
        enableAddWhileRoomLeft();
    }
    // Runs even when the dialog is cancelled, so the total is re-read on every click.
    refreshTotal();
}

void Tform_unir_combinado::bt_removeClick() {
    if (!removeSelectedFile()) return;
    refreshTotal();
    enableAddWhileRoomLeft();
}

void Tform_unir_combinado::enableAddWhileRoomLeft() {
    // At seven rows the add button is disabled, and removing a row enables it again.
    bt_add->setEnabled(grid_arquivos->rowCount() < kMaxCombinedFiles);
}

void Tform_unir_combinado::refreshTotal() {
    const platform::Result<FileLists> lists = LoadFileLists(listedFiles());
    // When a file can't be read, the error is reported and the previous total stays shown.
    if (!lists) return reportFailure(lists.error());
    lblTotal->setText(totalText(CountCombinations(lists.value())));
}

void Tform_unir_combinado::bt_gerarClick() {
    if (!readyToRun()) return;
    const std::filesystem::path output = arq_jogo_txt->text().toStdString();
    const std::vector<std::filesystem::path> inputs = listedFiles();
    // Checked here, before the lists are loaded, because GenerateCombinations itself does not
    // compare the output with the inputs.
    if (platform::Status apart = plugins::checkOutputIsNoInput(inputs, output); !apart)
        return reportFailure(apart.error());
    const platform::Result<FileLists> lists = LoadFileLists(inputs);
    if (!lists) return reportFailure(lists.error());
    const CombinedJoinOptions options{.autoFormat = chk_autoformatacao->isChecked(),
                                      .sortEachLine = chk_ordenar->isChecked()};

    plugins::TDialogProgress progress(this);
    progress.SetOwnerForm(this);
    progress.ShowProgress(texts::kCombining);
    const platform::Result<JoinEnd> run =
        GenerateCombinations(lists.value(), output, options, formatWithSdk, [&progress](int done) {
            progress.SetProgress(done);
            QCoreApplication::processEvents();
            return progress.Cancelled();
        });
    // The progress window closes before any result message appears, whether the run succeeded,
    // failed or was cancelled.
    progress.CloseProgress();
    if (!run) return reportFailure(run.error());
    if (run.value() == JoinEnd::cancelled)
        return warn(texts::kCancelledTitle, texts::kCancelledText);
    openIfWritten(output);
}

}  // namespace filejoin

#include "moc_form_unir_combinado.cpp"
