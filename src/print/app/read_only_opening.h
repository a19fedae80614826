#pragma once

// Opening a template file into a read-only tab: the main window's "Abrir"
// until the template editor's commands take its place.

#include <string>

namespace print {

class AbaTemplate;
class TVRMPrintApp;

// Reads the template at `caminho` into a new tab of `janela`, with the
// lottery's components from the window's catalogue. Tells the user why when
// the file cannot be read, and then returns null.
AbaTemplate* AbrirTemplateSomenteLeitura(TVRMPrintApp& janela, const std::string& caminho);

// Makes "Abrir" ask for a template file and open it read-only.
void LigarAberturaSomenteLeitura(TVRMPrintApp& janela);

}  // namespace print
