#pragma once

#include <string>

#include "platform/result.h"

namespace tools {

// Where and how `update` looks for a new build. Read from
// "<config folder>/Korvane/Velmora Devezezevize/vrm_tools.ini" (keys
// UpdateServiceAddress, UpdatePublicKey, UpdateCaFile); the environment
// variables VRM_TOOLS_UPDATE_SERVICE, VRM_TOOLS_UPDATE_PUBLIC_KEY and
// VRM_TOOLS_UPDATE_CA_FILE override the file.
struct UpdateSettings {
    // Scheme and host (and port) of the update service.
    std::string serviceAddress;
    // The Ed25519 public key that signs published builds: 32 bytes, base64.
    std::string publicKey;
    // Extra certificate authorities (PEM file) trusted besides the system's.
    std::string caFile;
};

platform::Result<UpdateSettings> loadUpdateSettings();

}  // namespace tools
