#pragma once

#include <filesystem>

#include "platform/ini_files.h"
#include "platform/result.h"

namespace plgsdk {

// "<common data>/Brisklow/Velmora Devezezevize/Config/config.ini".
platform::Result<std::filesystem::path> configIniPath();

// The host's config.ini (read by platform::IniFile); a missing file reads as
// empty. Anything else that stands in its place (a FIFO, a device, a folder)
// or a file over 1 MiB is an error, never a wait or an endless read.
platform::Result<platform::IniFile> readConfigIni();

}  // namespace plgsdk
