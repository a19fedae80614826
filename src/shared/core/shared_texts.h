#pragma once

// The reasons the shared core gives when the update manifest, the download,
// the hand-over to the updater or the data folder fails; the windows show
// them after their own sentence.
namespace shared::texts {

inline constexpr char respostaInvalida[] = "a resposta do serviço de atualização é inválida: ";
inline constexpr char faltaCampo[] = "falta o campo ";
inline constexpr char oCampo[] = "o campo ";
inline constexpr char naoEhTexto[] = " não é um texto";
inline constexpr char naoEhJsonValido[] = "não é um JSON válido";
inline constexpr char naoEhObjetoJson[] = "não é um objeto JSON";
inline constexpr char faltaCampoCode[] = "falta o campo code";
inline constexpr char campoCodeNaoEhVersao[] = "o campo code não é um número de versão";
inline constexpr char erroCarregarJson[] = "Erro ao carregar JSON. Status: ";

inline constexpr char downloadCancelado[] = "Download cancelado pelo usuário";

inline constexpr char atualizadorNaoEncontrado[] = "o atualizador não foi encontrado: ";
inline constexpr char atualizadorNaoExecutavel[] = "o atualizador não pode ser executado: ";
inline constexpr char atualizadorNaoIniciado[] = "o atualizador não pôde ser iniciado: ";

inline constexpr char pastaProgramDataIndisponivel[] =
    "Não foi possível obter o caminho da pasta ProgramData.";

}  // namespace shared::texts
