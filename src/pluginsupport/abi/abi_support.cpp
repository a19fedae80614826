/*
 * Converts texts between QString and the length-prefixed VrmWideString in both directions. It also
 * writes result variables by replacing their old text, and logs exceptions caught at an export
 * boundary without ever throwing.
 */
#include "pluginsupport/abi/abi_support.h"

#include <exception>
#include <new>

namespace pluginsupport {

QString textOf(const VrmWideChar* text) {
    // The length comes from the text's prefix; a null pointer reads as 0 and gives the empty
    // QString.
    const std::uint32_t length = VrmWideStringLength(text);
    if (length == 0) return {};
    return QString::fromUtf16(text, static_cast<qsizetype>(length));
}

VrmWideString newWideText(const QString& text) {
    // The interface's empty text is null, so nothing is allocated.
    if (text.isEmpty()) return nullptr;
    VrmWideString copy = VrmWideStringAlloc(reinterpret_cast<const VrmWideChar*>(text.utf16()),
                                            static_cast<std::uint32_t>(text.size()));
    // The allocator answers null when memory runs out; this turns that into bad_alloc, which the
    // export guard catches.
    if (copy == nullptr) throw std::bad_alloc();
    return copy;
}

void assignWideText(VrmWideString* slot, const QString& text) {
    // Allocating before freeing means that if allocation throws, the slot still holds its old
    // text.
    VrmWideString replacement = newWideText(text);
    VrmWideStringFree(*slot);
    *slot = replacement;
}

void logCaughtException(const QLoggingCategory& category, const char* exportName) noexcept {
    try {
        try {
            // Rethrows the exception being handled so its type can be tested; this is only valid
            // inside a catch handler.
            throw;
        } catch (const std::exception& exception) {
            qCWarning(category).noquote()
                << QStringLiteral("%1: exceção interceptada: %2")
                       .arg(QLatin1String(exportName), QString::fromUtf8(exception.what()));
        } catch (...) {
            qCWarning(category).noquote() << QStringLiteral("%1: exceção desconhecida interceptada")
                                                 .arg(QLatin1String(exportName));
        }
    } catch (...) {
        // Logging itself failed (no memory): the export still answers.
    }
}

}  // namespace pluginsupport
