#pragma once

// The texts that bet-file validation and bet mapping show the user, in one
// place, so the code and the tests use the same strings. "%1", "%2", ... are
// filled by fillText.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vrm::bet_texts {

// Validation report; "Linha %1" is the line number, counted without the
// blank lines.
inline constexpr const char* kExtrasObrigatorios =
    "Linha %1: Itens adicionais são obrigatórios para esta loteria.";
inline constexpr const char* kDezenaRepetida = "Linha %1: Dezena \"%2\" está repetida.";
inline constexpr const char* kQuantidadeDezenas =
    "Linha %1: Número de dezenas inválido. Esperado entre %2 e %3.";
inline constexpr const char* kDezenaInvalida = "Linha %1: Dezena \"%2\" não é um número válido.";
inline constexpr const char* kDezenaForaIntervalo =
    "Linha %1: Dezena \"%2\" fora do intervalo permitido [%3, %4].";
inline constexpr const char* kExtrasNaoPermitidos =
    "Linha %1: Itens adicionais não são permitidos para esta loteria.";
inline constexpr const char* kQuantidadeExtras =
    "Linha %1: Número de itens adicionais inválido. Esperado entre %2 e %3.";
inline constexpr const char* kExtraRepetido = "Linha %1: Item adicional \"%2\" está repetido.";
inline constexpr const char* kExtraInvalido = "Linha %1: Item adicional \"%2\" não é válido.";
inline constexpr const char* kQuantidadesInconsistentes =
    "As quantidades de dezenas por linha não são consistentes. Todas as linhas devem ter a mesma "
    "quantidade de números.";

// Mapping of bets to slip marks.
inline constexpr const char* kTimeNaoCadastrado = "Time não cadastrado: %1";
inline constexpr const char* kMesInvalido = "Mês inválido: %1";
inline constexpr const char* kNumeroInvalido = "Número inválido: %1";
inline constexpr const char* kSemGrupos =
    "O template não possui grupos para distribuir os jogos: nenhuma marca pertence a um grupo "
    "cujo nome termine com uma letra maiúscula.";
inline constexpr const char* kCotaInvalida =
    "Cota de bolão inválida: %1. O volante só aceita cotas de 1 a 100.";

// Entries of the print dialog's lists that choose nothing.
inline constexpr const char* kNenhumaSurpresinha = "Nenhuma Supresinha";
inline constexpr const char* kNenhumaTeimosinha = "Nenhuma Teimosinha";
inline constexpr const char* kNenhumaCotaBolao = "Nenhuma Cota Bolão";

// Footers; "<br>" breaks a footer into lines.
inline constexpr const char* kQuebraRodape = "<br>";
inline constexpr const char* kRodapeCartao = "Cartão %1";
inline constexpr const char* kRodapeJogo = "Jogo %1 - %2";

// Loading a bet file.
inline constexpr const char* kValidando = "Validando ...";

// `pattern` with each "%n" (n from 1 to 9) replaced by the n-th argument, in
// one pass, so an argument that itself holds "%2" stays as it is.
std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace vrm::bet_texts
