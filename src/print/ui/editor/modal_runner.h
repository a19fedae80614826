#pragma once

// How the editor's windows run a modal dialog. The program runs it with
// exec(); a test installs a runner that fills the dialog's fields and closes
// it, so a command is driven without a modal loop.

#include <functional>

class QDialog;

namespace print {

using ModalRunner = std::function<int(QDialog&)>;

// Runs `dialog` modally through the installed runner and returns its result.
int runModal(QDialog& dialog);

// Installs `runner` for as long as the object lives, then restores the one
// installed before.
class ScopedModalRunner {
public:
    explicit ScopedModalRunner(ModalRunner runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    ModalRunner previous_;
};

}  // namespace print
