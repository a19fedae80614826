#pragma once

#include <cstdint>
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

// The largest range of a file the reader reads. The section table, the
// section names and the version section take a few KiB; headers that name a
// larger one are damaged, and are refused before anything is read.
inline constexpr uint64_t kLargestRangeRead = uint64_t(4) << 20;

using VersionFields = std::map<std::string, std::string, std::less<>>;

// Reads the version fields of an ELF image held in memory. No value means the
// bytes are not an ELF file or carry no version section; an Error means an
// ELF file whose headers point outside it or name a range over kLargestRangeRead.
Result<std::optional<VersionFields>> parseVersionFields(std::string_view image);

// The same for a file, of which only the ranges the headers point to are
// read: the file is never loaded, mapped or run.
Result<std::optional<VersionFields>> readVersionFields(const std::filesystem::path& file);

}  // namespace platform
