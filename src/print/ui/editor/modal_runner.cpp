/*
 * Keeps one process-wide runner in a function-local static: runModal calls it when set, else
 * exec(); ScopedModalRunner swaps one in and puts the old back.
 */
#include "print/ui/editor/modal_runner.h"

#include <QDialog>

namespace print {
namespace {

ModalRunner& installedRunner() {
    static ModalRunner runner;
    return runner;
}

}  // namespace

int runModal(QDialog& dialog) {
    if (installedRunner()) return installedRunner()(dialog);
    return dialog.exec();
}

ScopedModalRunner::ScopedModalRunner(ModalRunner runner)
    : previous_(std::exchange(installedRunner(), std::move(runner))) {}

ScopedModalRunner::~ScopedModalRunner() {
    installedRunner() = std::move(previous_);
}

}  // namespace print
