#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// What the suite's installer leaves behind for the tools: where it installed
// the suite, under which name and which version. A small INI file with the
// keys InstallLocation, DisplayName and DisplayVersion.
struct InstallRecord {
    std::string installLocation;
    std::string displayName;
    std::string displayVersion;
};

// Where the install record of the given installer identifier lives:
// $VRM_INSTALL_RECORD when set, else "<identifier>_is1.ini" in the user's
// configuration folder.
Result<std::filesystem::path> installRecordFile(std::string_view identifier);

// The record at `file`; no value when there is no such file. Missing keys
// read as empty texts.
Result<std::optional<InstallRecord>> readInstallRecord(const std::filesystem::path& file);

}  // namespace platform
