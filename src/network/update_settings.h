#pragma once

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace network {

// Where and how every program of the suite looks for a new build. Read from
// the suite's one update settings file (`updateSettingsFile`, keys
// UpdateServiceAddress, UpdatePublicKey, UpdateCaFile); the environment
// variables VRM_UPDATE_SERVICE, VRM_UPDATE_PUBLIC_KEY and VRM_UPDATE_CA_FILE
// override the file.
struct UpdateSettings {
    // Scheme and host (and port) of the update service.
    std::string serviceAddress;
    // The Ed25519 public key that signs published builds: 32 bytes, base64.
    std::string publicKey;
    // Extra certificate authorities (PEM file) trusted besides the system's.
    std::string caFile;
};

// "<config folder>/Korvane/Velmora Devezezevize/atualizacoes.ini".
platform::Result<std::filesystem::path> updateSettingsFile();

platform::Result<UpdateSettings> loadUpdateSettings();

}  // namespace network
