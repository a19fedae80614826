#pragma once

#include <QPushButton>

#include "act_on_modal_leaving_it_open.h"
#include "shared/ui/form_update.h"

namespace testing_support {

// Clicks "Atualizar" in the download dialog once the update check offers it.
inline void acceptTheOfferedDownload() {
    actOnModalLeavingItOpen<shared::TFormUpdate>([](shared::TFormUpdate& form) {
        for (QPushButton* button : form.findChildren<QPushButton*>())
            if (button->text() == "Atualizar") button->click();
    });
}

}  // namespace testing_support
