#pragma once

#include <string_view>

#include "platform/result.h"

namespace network {

// Checks a detached Ed25519 signature (64 raw bytes) over `data` against a
// public key given as base64 of its 32 raw bytes.
platform::Status verifyEd25519Signature(std::string_view publicKeyBase64, std::string_view data,
                                        std::string_view signature);

}  // namespace network
