/*
 * Reads an installer's install record. The constructor stores the record file's path when it
 * exists as a regular file, or kNotInstalled otherwise; each accessor reads one field through
 * readRecordField.
 */
#include "tools/inno_setup.h"

#include <system_error>

#include "platform/install_record.h"
#include "tools/texts.h"

namespace tools {
namespace {

// Field points to an InstallRecord member; without a record path the kNotInstalled text itself
// comes back, and an unreadable or absent record gives an empty string.
template <typename Field>
std::string readRecordField(const std::string& keyInstall, Field field) {
    if (keyInstall == texts::kNotInstalled) return keyInstall;
    const auto record = platform::readInstallRecord(keyInstall);
    if (!record || !record.value()) return {};
    return (*record.value()).*field;
}

}  // namespace

TInnoSetup::TInnoSetup(const std::string& identifier) : KeyInstall(texts::kNotInstalled) {
    const auto file = platform::installRecordFile(identifier);
    std::error_code error;
    // The error_code overload keeps a failing status check from throwing; it just counts as not
    // installed.
    if (file && std::filesystem::is_regular_file(file.value(), error))
        KeyInstall = file.value().string();
}

bool TInnoSetup::IsInstalled() const {
    return KeyInstall != texts::kNotInstalled;
}

std::string TInnoSetup::DirInstall() const {
    return readRecordField(KeyInstall, &platform::InstallRecord::installLocation);
}

std::string TInnoSetup::NameVersion() const {
    return readRecordField(KeyInstall, &platform::InstallRecord::displayName);
}

std::string TInnoSetup::Version() const {
    return readRecordField(KeyInstall, &platform::InstallRecord::displayVersion);
}

}  // namespace tools
