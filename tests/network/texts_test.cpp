// Every reason the network library gives against its literal.

#include <gtest/gtest.h>

#include "network/network_texts.h"
#include "text_literals.h"

namespace network {
namespace {

// Each pair sets a network text constant against the exact Portuguese wording expected, and the
// shared helper compares them. Changing either side alone fails this test. The trailing space or
// opening parenthesis of the names ending in Prefix, and the leading colon of kNoCertificateFound,
// are part of what is compared.
TEST(NetworkTexts, MatchTheirLiterals) {
    testing_support::expectTextsMatchLiterals({
        {texts::kNoAnswerInTime, "o servidor não respondeu a tempo"},
        {texts::kRedirectLoop, "o servidor redireciona o pedido em ciclo"},
        {texts::kTooManyRedirects, "redirecionamentos demais"},
        {texts::kAnswerTooLarge, "a resposta excede o tamanho permitido"},
        {texts::kHttpStatusPrefix, "resposta HTTP "},
        {texts::kConnectionRefused, "conexão recusada pelo servidor"},
        {texts::kServerClosedConnection, "o servidor encerrou a conexão"},
        {texts::kServerNotFound, "servidor não encontrado"},
        {texts::kSecureConnectionFailed,
         "não foi possível estabelecer uma conexão segura (certificado não aceito)"},
        {texts::kNoNetwork, "sem conexão com a rede"},
        {texts::kProxyFailure, "falha no proxy de rede"},
        {texts::kNetworkFailureCodePrefix, "falha de rede (código "},
        {texts::kInvalidAddressPrefix, "endereço inválido: "},
        {texts::kAddressRefusedPrefix, "endereço recusado (somente HTTPS é aceito): "},
        {texts::kNoCertificateFound, ": nenhum certificado encontrado"},
        {texts::kTimedOutPrefix, "tempo esgotado ao acessar "},
        {texts::kTransferCancelled, "transferência cancelada"},
        {texts::kRedirectRefusedPrefix, "redirecionamento recusado: "},
        {texts::kSignaturePrefix, "assinatura: "},
        {texts::kInvalidPublicKey, "a chave pública configurada não é uma chave Ed25519 válida"},
        {texts::kSignatureWrongSize,
         "a assinatura do arquivo não tem o tamanho de uma assinatura Ed25519"},
        {texts::kSignatureCheckNotPrepared,
         "não foi possível preparar a verificação da assinatura"},
        {texts::kSignatureMismatch, "a assinatura do arquivo baixado não confere"},
    });
}

}  // namespace
}  // namespace network
