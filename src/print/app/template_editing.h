#pragma once

// The template editor in the main window: each template tab shows its model
// in a TFormProjeto, and the window's template actions run the template
// commands (TComandosTemplate) on the window's tabs.

#include <QWidget>

#include "print/core/template_model.h"

namespace print {

class TVRMPrintApp;

// The view of a template tab: the template editor.
QWidget* CriarEditorTemplate(TemplateModel& modelo, QWidget* pai);

// Connects "Novo" … "Fechar Todos", the slip-size menu and the tabs' close
// buttons to the template commands.
void LigarComandosTemplate(TVRMPrintApp& janela);

}  // namespace print
