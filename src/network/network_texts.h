/*
 * Fixed Portuguese reason texts, each an inline constexpr char array, so every translation unit
 * that includes the header shares one definition and can use it in constant expressions. Names
 * ending in Prefix, and kNoCertificateFound, are fragments that only read correctly when joined to
 * other text; the rest are whole reasons.
 */
#pragma once

// The reasons the network library gives when an exchange, a download or a
// signature check fails; the caller shows them after its own sentence.
namespace network::texts {

inline constexpr char kNoAnswerInTime[] = "o servidor não respondeu a tempo";
inline constexpr char kRedirectLoop[] = "o servidor redireciona o pedido em ciclo";
inline constexpr char kTooManyRedirects[] = "redirecionamentos demais";
inline constexpr char kAnswerTooLarge[] = "a resposta excede o tamanho permitido";
// Ends in a space, so a number appended straight after it reads as "resposta HTTP 404".
inline constexpr char kHttpStatusPrefix[] = "resposta HTTP ";
inline constexpr char kConnectionRefused[] = "conexão recusada pelo servidor";
inline constexpr char kServerClosedConnection[] = "o servidor encerrou a conexão";
inline constexpr char kServerNotFound[] = "servidor não encontrado";
// This text and the next four share one opening sentence and differ only in the cause in
// parentheses, so every failed secure connection reads the same up to its cause.
inline constexpr char kSecureConnectionFailed[] =
    "não foi possível estabelecer uma conexão segura (certificado não aceito)";
inline constexpr char kTlsVersionRefused[] =
    "não foi possível estabelecer uma conexão segura (versão do protocolo não aceita)";
inline constexpr char kServerNotSpeakingTls[] =
    "não foi possível estabelecer uma conexão segura (o servidor não respondeu em TLS)";
inline constexpr char kTlsNegotiationFailed[] =
    "não foi possível estabelecer uma conexão segura (falha na negociação TLS)";
inline constexpr char kTlsLibraryNotOpenSsl[] =
    "não foi possível estabelecer uma conexão segura (a biblioteca curl instalada não usa "
    "OpenSSL)";
inline constexpr char kAnswerNotHttp[] = "a resposta do servidor não pode ser lida como HTTP";
inline constexpr char kCompressedAnswerNotAsked[] =
    "o servidor enviou uma resposta comprimida que não foi pedida";
// Opens a parenthesis it does not close; whatever is appended after it must supply the code and
// the closing parenthesis.
inline constexpr char kNetworkFailureCodePrefix[] = "falha de rede (código ";
inline constexpr char kInvalidAddressPrefix[] = "endereço inválido: ";
inline constexpr char kAddressRefusedPrefix[] = "endereço recusado (somente HTTPS é aceito): ";
// Begins with a colon, so it only reads as the tail of a message whose front already names what
// held no certificate.
inline constexpr char kNoCertificateFound[] = ": nenhum certificado encontrado";
inline constexpr char kTimedOutPrefix[] = "tempo esgotado ao acessar ";
inline constexpr char kTransferCancelled[] = "transferência cancelada";
inline constexpr char kRedirectRefusedPrefix[] = "redirecionamento recusado: ";
inline constexpr char kFormStaysWithItsServerPrefix[] =
    "um formulário só é reenviado ao mesmo servidor: ";
inline constexpr char kSignaturePrefix[] = "assinatura: ";

inline constexpr char kInvalidPublicKey[] =
    "a chave pública configurada não é uma chave Ed25519 válida";
inline constexpr char kSignatureWrongSize[] =
    "a assinatura do arquivo não tem o tamanho de uma assinatura Ed25519";
inline constexpr char kSignatureCheckNotPrepared[] =
    "não foi possível preparar a verificação da assinatura";
inline constexpr char kSignatureMismatch[] = "a assinatura do arquivo baixado não confere";

}  // namespace network::texts
