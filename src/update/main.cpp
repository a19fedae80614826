// update: finishes an update of a program of the suite. Waits for the old
// program to end, unpacks the downloaded archive into its folder and starts
// the new one.
#include <QApplication>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/custom_message_dialog.h"
#include "shared/ui/portuguese_translations.h"
#include "update/core/termination_signals.h"
#include "update/core/update_arguments.h"
#include "update/ui/form_update.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    const shared::TCustomMessageDialog dialog;

    const std::vector<std::string> given(argv + 1, argv + argc);
    const std::optional<update::UpdateArguments> arguments =
        update::readUpdateArguments(update::commandLineArguments(given));
    if (!arguments) {
        update::ShowInvalidArguments(dialog);
        return 1;
    }

    update::StopSignal stop;
    const update::TerminationSignals termination(stop);
    update::TFormUpdate form(stop);
    form.show();
    form.SetUpdateParameters(
        QString::fromStdString(arguments->pathZip), QString::fromStdString(arguments->pathUpdate),
        QString::fromStdString(arguments->version), QString::fromStdString(arguments->openUpdate),
        QString::fromStdString(arguments->mainExe));
    application.exec();
    return form.Outcome() == update::UpdateOutcome::Updated ? 0 : 1;
}
