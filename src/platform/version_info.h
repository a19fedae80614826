#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// Every program and library of the suite carries its version fields
// ("FileVersion", "ProductName", "FileDescription", ...) in this ELF section,
// written at build time as NUL-terminated "Name=Value" entries.
inline constexpr std::string_view kVersionSectionName = ".vrm_version";

using VersionFields = std::map<std::string, std::string, std::less<>>;

// Reads the version fields of an ELF image held in memory. No value means the
// bytes are not an ELF file or carry no version section; an Error means an
// ELF file whose headers point outside it.
Result<std::optional<VersionFields>> parseVersionFields(std::string_view image);

// The same for a file, of which only the ranges the headers point to are
// read: the file is never loaded, mapped or run.
Result<std::optional<VersionFields>> readVersionFields(const std::filesystem::path& file);

}  // namespace platform
