/*
 * Turns the update service's JSON answer into a ToolManifest, reading the text fields version and
 * url and the integer idVersion. Fields are checked in that order, and the error names only the
 * first one that is missing or of the wrong type.
 */
#include "tools/core/update_manifest.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <variant>

#include "network/json_fields.h"
#include "tools/core/texts.h"

namespace tools {

platform::Result<ToolManifest> parseToolManifest(std::string_view body) {
    // With exceptions turned off, malformed JSON yields a discarded value instead of throwing.
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    // Malformed JSON and a non-object answer both give the same error.
    if (document.is_discarded() || !document.is_object())
        return platform::Error{texts::kAnswerNotObject};
    auto missing = [](const char* key, const char* type) {
        return platform::Error{std::string(texts::kKeyMissingBefore) + key +
                               texts::kKeyMissingAfter + type};
    };
    ToolManifest manifest;
    const auto version = network::requiredText(document, "version");
    if (std::holds_alternative<network::FieldFault>(version))
        return missing("version", texts::kKindText);
    manifest.version = std::get<std::string>(version);
    // Bounding the value to the int range keeps the cast below from overflowing.
    const auto idVersion = network::requiredInteger(document, "idVersion", INT_MIN, INT_MAX);
    if (std::holds_alternative<network::FieldFault>(idVersion))
        return missing("idVersion", texts::kKindInteger);
    manifest.idVersion = static_cast<int>(std::get<std::int64_t>(idVersion));
    const auto url = network::requiredText(document, "url");
    if (std::holds_alternative<network::FieldFault>(url)) return missing("url", texts::kKindText);
    manifest.url = std::get<std::string>(url);
    return manifest;
}

}  // namespace tools
