#pragma once

// The texts that the plug-in unit itself shows: the progress window's and
// the reasons given to the host when a command fails without its own.
namespace plugins::texts {

inline constexpr char kAguarde[] = "Aguarde ...";
inline constexpr char kTextoInicialProgresso[] = "Teste";
inline constexpr char kCancelar[] = "Cancelar";

inline constexpr char kMemoriaInsuficiente[] = "Memória insuficiente para executar o comando.";
inline constexpr char kFalhaInesperada[] = "O comando do plug-in falhou por um erro inesperado.";

}  // namespace plugins::texts
