#pragma once

#include <string>

namespace tools {

// The suite's install record, found by the installer's identifier. The
// reader returns "NOT_INSTALL" when there is no record, the stored text when
// there is one, and an empty text when the record lacks the value.
class TInnoSetup {
public:
    explicit TInnoSetup(const std::string& identifier);

    bool IsInstalled() const;
    std::string DirInstall() const;

private:
    // The record file, or the marker "NOT_INSTALL".
    std::string KeyInstall;
};

}  // namespace tools
