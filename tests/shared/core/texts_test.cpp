// Every reason the shared core gives against its literal.

#include <gtest/gtest.h>

#include "shared/core/shared_texts.h"
#include "text_literals.h"

namespace shared {
namespace {

TEST(SharedCoreTexts, MatchTheirLiterals) {
    testing_support::expectTextsMatchLiterals({
        {texts::respostaInvalida, "a resposta do serviço de atualização é inválida: "},
        {texts::faltaCampo, "falta o campo "},
        {texts::oCampo, "o campo "},
        {texts::naoEhTexto, " não é um texto"},
        {texts::naoEhJsonValido, "não é um JSON válido"},
        {texts::naoEhObjetoJson, "não é um objeto JSON"},
        {texts::faltaCampoCode, "falta o campo code"},
        {texts::campoCodeNaoEhVersao, "o campo code não é um número de versão"},
        {texts::erroCarregarJson, "Erro ao carregar JSON. Status: "},
        {texts::downloadCancelado, "Download cancelado pelo usuário"},
        {texts::atualizadorNaoEncontrado, "o atualizador não foi encontrado: "},
        {texts::atualizadorNaoExecutavel, "o atualizador não pode ser executado: "},
        {texts::atualizadorNaoIniciado, "o atualizador não pôde ser iniciado: "},
        {texts::pastaProgramDataIndisponivel,
         "Não foi possível obter o caminho da pasta ProgramData."},
    });
}

}  // namespace
}  // namespace shared
