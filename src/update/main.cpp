// update: finishes an update of a program of the suite. Waits for the old
// program to end, unpacks the downloaded archive into its folder and starts
// the new one.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "shared/ui/custom_message_dialog.h"
#include "shared/ui/portuguese_translations.h"
#include "update/core/termination_signals.h"
#include "update/core/update_arguments.h"
#include "update/core/update_trace.h"
#include "update/ui/form_update.h"

namespace {

// The exit codes are 0 when the folder ends up updated and 1 otherwise. TerminationSignals gets
// the same pair.
constexpr int kUpdated = 0;
constexpr int kNotUpdated = 1;

// Traces each window as it appears, message boxes included.
class WindowTrace final : public QObject {
protected:
    // Only windows are traced: a Show event on a child widget is skipped by the isWindow test.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            qCInfo(update::updateTrace).noquote()
                << "window shown" << watched->metaObject()->className();
        // Returning false passes every event on, so the filter only observes and never changes
        // behaviour.
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    shared::installPortugueseTranslations(application);
    WindowTrace windowTrace;
    // The filter is installed only when info tracing is on, so otherwise no event passes through
    // it.
    if (update::updateTrace().isInfoEnabled()) application.installEventFilter(&windowTrace);
    const shared::TCustomMessageDialog dialog;

    // argv[0] is the program path and is skipped; only the real arguments are parsed.
    const std::vector<std::string> given(argv + 1, argv + argc);
    const std::optional<update::UpdateArguments> arguments =
        update::readUpdateArguments(update::commandLineArguments(given));
    // When the arguments are missing or incomplete, the process warns and returns 1 before any
    // window or worker exists.
    if (!arguments) {
        update::ShowInvalidArguments(dialog);
        return kNotUpdated;
    }

    // The same StopSignal goes to the termination handler and the form. This lets a stop request
    // reach the running worker.
    update::StopSignal stop;
    const update::TerminationSignals termination(stop, kNotUpdated, kUpdated);
    update::TFormUpdate form(stop);
    // The form is shown before SetUpdateParameters, because that call starts the worker at once.
    form.show();
    form.SetUpdateParameters(
        QString::fromStdString(arguments->pathZip), QString::fromStdString(arguments->pathUpdate),
        QString::fromStdString(arguments->version), QString::fromStdString(arguments->openUpdate),
        QString::fromStdString(arguments->mainExe));
    // The return value of exec is ignored. The exit code comes from the form's outcome, which
    // stays Interrupted if the worker never finished.
    application.exec();
    return update::leavesFolderUpdated(form.Outcome()) ? kUpdated : kNotUpdated;
}
