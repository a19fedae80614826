#pragma once

#include <QLoggingCategory>
#include <QString>
#include <cstdint>

#include "pluginsupport/abi/vrm_plugin_abi.h"

// What the C++ side of the support libraries needs to speak the binary
// interface: texts in and out, byte arguments, and the guard that keeps
// exceptions inside an export.
namespace pluginsupport {

// A copy of a VrmWideString argument (null is the empty text).
QString textOf(const VrmWideChar* text);

// A new VrmWideString holding `text`; null for the empty text.
VrmWideString newWideText(const QString& text);

// Writes `text` into a result variable, releasing what it held before.
void assignWideText(VrmWideString* slot, const QString& text);

// Byte and boolean arguments travel in 32-bit slots; only the low byte counts.
inline std::uint8_t byteArgument(std::int32_t slot) {
    return static_cast<std::uint8_t>(slot);
}
inline bool booleanArgument(std::int32_t slot) {
    return byteArgument(slot) != 0;
}

// Writes what an export caught, and the export's name, to the library's
// logging category. Call it only from inside a catch handler.
void logCaughtException(const QLoggingCategory& category, const char* exportName) noexcept;

// Runs the body of an export: its result, or `fallback` when anything was
// thrown, which is logged. Nothing may unwind into a caller built by another
// compiler.
template <typename Result, typename Body>
Result guardExport(const QLoggingCategory& category, const char* exportName, Result fallback,
                   Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        logCaughtException(category, exportName);
        return fallback;
    }
}

template <typename Body>
void guardExport(const QLoggingCategory& category, const char* exportName, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        logCaughtException(category, exportName);
    }
}

}  // namespace pluginsupport
