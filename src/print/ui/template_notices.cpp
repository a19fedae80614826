/*
 * Turns a template model's notice into a dialog request with a single OK button and shows it
 * through the given presenter. The notice's type picks the icon, and its caption, title and text
 * are converted from std::string.
 */
#include "print/ui/template_notices.h"

namespace print {

void MostrarAvisoTemplate(const TAvisoTemplate& aviso, QWidget* parent,
                          shared::MessagePresenter& presenter) {
    shared::DialogRequest request;
    request.caption = QString::fromStdString(aviso.Legenda);
    request.title = QString::fromStdString(aviso.Titulo);
    request.message = QString::fromStdString(aviso.Texto);
    // Each notice type maps to the dialog icon of the same meaning.
    switch (aviso.Tipo) {
        case TTipoAviso::Informacao:
            request.icon = shared::DialogIcon::Information;
            break;
        case TTipoAviso::Aviso:
            request.icon = shared::DialogIcon::Warning;
            break;
        case TTipoAviso::Erro:
            request.icon = shared::DialogIcon::Error;
            break;
    }
    request.buttons = {shared::DialogButton::Ok};
    // Escape answers as OK, so dismissing the dialog gives the same answer as its only button.
    request.escapeAnswer = static_cast<int>(shared::DialogButton::Ok);
    request.parent = parent;
    shared::showDialog(presenter, request);
}

}  // namespace print
