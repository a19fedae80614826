#pragma once

#include <filesystem>
#include <string>

namespace tools {

// Reads the version fields that the suite embeds in its program and library
// files, from the file itself (the file is never loaded).
class TInfoExe {
public:
    explicit TInfoExe(std::filesystem::path fileName) : FFileName(std::move(fileName)) {}

    // The "FileVersion" field; "Value Not Available" for a file without
    // version fields, an empty text when the fields lack it. Throws
    // std::runtime_error when the file cannot be read.
    std::string GetVersion() const;

private:
    std::filesystem::path FFileName;
};

}  // namespace tools
