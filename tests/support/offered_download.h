#pragma once

#include <QPushButton>

#include "modal_dialog.h"
#include "shared/ui/form_update.h"

namespace testing_support {

// Clicks "Atualizar" in the download dialog once the update check offers it.
inline void acceptTheOfferedDownload() {
    whenModalAppears<shared::TFormUpdate>([](shared::TFormUpdate& form) {
        for (QPushButton* button : form.findChildren<QPushButton*>())
            if (button->text() == "Atualizar") button->click();
    });
}

}  // namespace testing_support
