#include "tools/core/update_manifest.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace tools {

platform::Result<ToolManifest> parseToolManifest(std::string_view body) {
    const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return platform::Error{"a resposta não é um objeto JSON"};
    auto missing = [](const char* key, const char* type) {
        return platform::Error{std::string("a chave \"") + key + "\" falta ou não é " + type};
    };
    ToolManifest manifest;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_string()) return missing("version", "um texto");
    manifest.version = version->get<std::string>();
    const auto idVersion = document.find("idVersion");
    if (idVersion == document.end() || !idVersion->is_number_integer() ||
        (idVersion->is_number_unsigned() && idVersion->get<unsigned long long>() > INT_MAX) ||
        (!idVersion->is_number_unsigned() &&
         (idVersion->get<long long>() < INT_MIN || idVersion->get<long long>() > INT_MAX)))
        return missing("idVersion", "um número inteiro");
    manifest.idVersion = idVersion->get<int>();
    const auto url = document.find("url");
    if (url == document.end() || !url->is_string()) return missing("url", "um texto");
    manifest.url = url->get<std::string>();
    return manifest;
}

}  // namespace tools
