/*
 * Finds the install record file for an installer identifier once, at construction, and keeps
 * either its path or the kNotInstalled marker, which IsInstalled tests and DirInstall reads back.
 */
#include "tools/core/inno_setup.h"

#include <system_error>

#include "platform/install_record.h"
#include "tools/core/texts.h"

namespace tools {
TInnoSetup::TInnoSetup(const std::string& identifier) : KeyInstall(texts::kNotInstalled) {
    const auto file = platform::installRecordFile(identifier);
    // The error_code overload keeps a missing or unreadable path from throwing; such a path just
    // counts as not installed.
    std::error_code error;
    if (file && std::filesystem::is_regular_file(file.value(), error))
        KeyInstall = file.value().string();
}

bool TInnoSetup::IsInstalled() const {
    return KeyInstall != texts::kNotInstalled;
}

std::string TInnoSetup::DirInstall() const {
    if (!IsInstalled()) return KeyInstall;
    const auto record = platform::readInstallRecord(KeyInstall);
    if (!record || !record.value()) return {};
    return record.value()->installLocation;
}

}  // namespace tools
