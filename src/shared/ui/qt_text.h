#pragma once

// The suite keeps its texts as UTF-8 literals and strings; its windows show
// them as Qt texts through these.

#include <QString>
#include <string>

namespace shared {

inline QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace shared
