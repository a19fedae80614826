#pragma once

#include "shared/message_presenter.h"

namespace shared {

// The presenter of a running program: QMessageBox for messages and
// questions (command links as QCommandLinkButton), QFileDialog for files.
class QtMessagePresenter final : public MessagePresenter {
public:
    int present(const DialogRequest& request) override;
    FileDialogAnswer presentFileDialog(const FileDialogRequest& request) override;
};

}  // namespace shared
