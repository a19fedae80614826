#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/result.h"

struct evp_md_ctx_st;

namespace network {

// The SHA-512 digest of a file fed piece by piece, so that a file of any
// size is checked without keeping it.
class Sha512Digest {
public:
    static constexpr size_t kSize = 64;

    Sha512Digest();
    ~Sha512Digest();
    Sha512Digest(const Sha512Digest&) = delete;
    Sha512Digest& operator=(const Sha512Digest&) = delete;

    void add(std::string_view bytes);
    // The 64 raw bytes of the digest of everything added.
    std::string finish();

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context_;
};

// Checks a file's detached signature: Ed25519 (64 raw bytes) over the
// file's SHA-512 digest (64 raw bytes), against a public key given as
// base64 of its 32 raw bytes.
platform::Status verifyFileSignature(std::string_view publicKeyBase64,
                                     std::string_view sha512Digest, std::string_view signature);

}  // namespace network
