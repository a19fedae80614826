#pragma once

#include <filesystem>
#include <string>

namespace print {

// A path as tasks.json writes it: each solidus escaped.
inline std::string escapedPath(const std::filesystem::path& path) {
    std::string text;
    for (const char c : path.string()) {
        if (c == '/') text += '\\';
        text += c;
    }
    return text;
}

}  // namespace print
