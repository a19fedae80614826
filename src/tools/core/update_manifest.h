#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace tools {

// The tool's update manifest: {"version": text, "idVersion": integer, "url": text}.
struct ToolManifest {
    std::string version;
    int idVersion = 0;
    std::string url;
};

// All three keys are required and must have their types.
platform::Result<ToolManifest> parseToolManifest(std::string_view body);

}  // namespace tools
