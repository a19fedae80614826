#pragma once

#include "shared/ui/message_presenter.h"

namespace shared {

// The presenter of a running program: QMessageBox for messages and
// questions (command links as QCommandLinkButton), QFileDialog for files.
class VRM_SHARED_UI_EXPORT QtMessagePresenter final : public MessagePresenter {
public:
    int present(const DialogRequest& request) override;
    FileDialogAnswer presentFileDialog(const FileDialogRequest& request) override;
};

}  // namespace shared
