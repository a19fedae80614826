#include "tools/core/update_manifest.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <variant>

#include "network/json_fields.h"

namespace tools {

platform::Result<ToolManifest> parseToolManifest(std::string_view body) {
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return platform::Error{"a resposta não é um objeto JSON"};
    auto missing = [](const char* key, const char* type) {
        return platform::Error{std::string("a chave \"") + key + "\" falta ou não é " + type};
    };
    ToolManifest manifest;
    const auto version = network::requiredText(document, "version");
    if (std::holds_alternative<network::FieldFault>(version)) return missing("version", "um texto");
    manifest.version = std::get<std::string>(version);
    const auto idVersion = network::requiredInteger(document, "idVersion", INT_MIN, INT_MAX);
    if (std::holds_alternative<network::FieldFault>(idVersion))
        return missing("idVersion", "um número inteiro");
    manifest.idVersion = static_cast<int>(std::get<std::int64_t>(idVersion));
    const auto url = network::requiredText(document, "url");
    if (std::holds_alternative<network::FieldFault>(url)) return missing("url", "um texto");
    manifest.url = std::get<std::string>(url);
    return manifest;
}

}  // namespace tools
