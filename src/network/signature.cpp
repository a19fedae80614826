/*
 * Hashes a file's bytes with SHA-512 through OpenSSL's EVP digest interface and checks an Ed25519
 * signature over that digest. Sha512Digest holds one digest context, and a failed init or update
 * drops it, so finish then returns an empty string. verifyFileSignature refuses that empty digest
 * as unprepared rather than as a mismatch. It decodes the base64 key, checks every size, builds a
 * raw Ed25519 key and verifies in one call.
 */
#include "network/signature.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "network/network_texts.h"

namespace network {
namespace {

constexpr size_t kPublicKeySize = 32;
constexpr size_t kSignatureSize = 64;

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Base64 without line breaks; the padding must be complete.
bool decodeBase64(std::string_view text, std::string& bytes) {
    // Base64 comes in groups of four characters, so any other length is refused before decoding,
    // and so is an empty key. A 44-character key gets a 33-byte buffer.
    if (text.empty() || text.size() % 4 != 0) return false;
    std::string decoded(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return false;
    size_t padding = 0;
    // EVP_DecodeBlock counts padding as zero bytes, so each trailing '=' is taken off the length.
    // A 44-character key ending in one '=' decodes to 33 bytes and is cut to 32, the public key
    // size.
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    decoded.resize(static_cast<size_t>(length) - padding);
    bytes = std::move(decoded);
    return true;
}

}  // namespace

void Sha512Digest::ContextDeleter::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

// Without a context (no memory) the digest comes out empty, and no
// signature verifies against it.
Sha512Digest::Sha512Digest() : context_(EVP_MD_CTX_new()) {
    if (context_ && EVP_DigestInit_ex(context_.get(), EVP_sha512(), nullptr) != 1) context_.reset();
}

Sha512Digest::~Sha512Digest() = default;

void Sha512Digest::add(std::string_view bytes) {
    if (context_ && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1)
        context_.reset();
}

std::string Sha512Digest::finish() {
    std::string digest(kSize, '\0');
    unsigned int size = 0;
    // Returns an empty string when an earlier step dropped the context or finalising fails. That
    // empty result then fails the digest size check in verifyFileSignature.
    if (!context_ ||
        EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()),
                           &size) != 1)
        return {};
    digest.resize(size);
    return digest;
}

platform::Status verifyFileSignature(std::string_view publicKeyBase64,
                                     std::string_view sha512Digest, std::string_view signature) {
    std::string publicKey;
    // The sizes are checked before any OpenSSL call, so a wrong key or signature length gets its
    // own message.
    if (!decodeBase64(publicKeyBase64, publicKey) || publicKey.size() != kPublicKeySize)
        return platform::Error{texts::kInvalidPublicKey};
    if (signature.size() != kSignatureSize) return platform::Error{texts::kSignatureWrongSize};
    std::unique_ptr<EVP_PKEY, PkeyDeleter> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.data()),
        publicKey.size()));
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    // An empty digest from a failed Sha512Digest ends here as "not prepared", not as a mismatch.
    if (sha512Digest.size() != Sha512Digest::kSize || !key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return platform::Error{texts::kSignatureCheckNotPrepared};
    const int verified = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
        reinterpret_cast<const unsigned char*>(sha512Digest.data()), sha512Digest.size());
    // Any result other than 1, an OpenSSL error included, is reported as a mismatch.
    if (verified != 1) return platform::Error{texts::kSignatureMismatch};
    return {};
}

}  // namespace network
