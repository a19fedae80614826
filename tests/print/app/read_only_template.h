#pragma once

// What the main window's tests put in its template tabs: a read-only view of
// the template, and a template file opened into a tab without the editor.

#include <QWidget>
#include <string>

#include "print/app/vrm_print_app.h"
#include "print/core/template_model.h"

namespace print_test {

// The template's header and placed marks, shown read-only.
QWidget* CriarVistaSomenteLeitura(print::TemplateModel& modelo, QWidget* pai);

// Reads the template at `caminho` into a new tab of `janela`, with the
// lottery's components from the window's catalogue. Tells the user why when
// the file cannot be read, and then returns null.
print::AbaTemplate* AbrirTemplateSomenteLeitura(print::TVRMPrintApp& janela,
                                                const std::string& caminho);

}  // namespace print_test
