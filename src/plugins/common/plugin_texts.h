#pragma once

// The texts that the plug-in unit itself shows: the progress window's, the
// reasons given to the host when a command fails without its own, and the
// refusals every plug-in makes alike.
namespace plugins::texts {

inline constexpr char kAguarde[] = "Aguarde ...";
inline constexpr char kTextoInicialProgresso[] = "Teste";
inline constexpr char kCancelar[] = "Cancelar";

inline constexpr char kMemoriaInsuficiente[] = "Memória insuficiente para executar o comando.";
inline constexpr char kFalhaInesperada[] = "O comando do plug-in falhou por um erro inesperado.";

// An output that is one of the files read; %1 the output, %2 that input.
inline constexpr char kSaidaIgualEntrada[] =
    "O arquivo a gerar, %1, é o mesmo arquivo que %2, um dos arquivos lidos: gravá-lo "
    "substituiria os jogos lidos. Nada foi gravado.";

}  // namespace plugins::texts
