#pragma once

// The texts that the dialog library shows, in one place for the code and the
// tests.
namespace kvdlg::texts {

inline constexpr const char* kSelectorDefaultCaption = "Selecione as dezenas";
inline constexpr const char* kSelectorDesignedCaption = "Selecione as Dezenas";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kOkWithCount = "OK [%1]";
inline constexpr const char* kCancelar = "Cancelar";
inline constexpr const char* kLimparDezenas = "Limpar Dezenas";

// Asked by the save dialog when the final name (with the type's extension)
// names an existing file.
inline constexpr const char* kReplaceCaption = "Confirmar Salvar Como";
inline constexpr const char* kReplaceMessage = "%1 já existe.\nDeseja substituí-lo?";

}  // namespace kvdlg::texts
