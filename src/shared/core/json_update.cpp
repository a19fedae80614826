/*
 * Reads the update service's manifest. parseUpdateManifest needs a JSON object with an integer
 * `code` from 0 to INT32_MAX and text `date` and `version`. Each fault yields an error made of a
 * shared prefix plus a specific reason. CarregarDoJSON fetches the manifest with a size cap,
 * requires status 200, parses it, and only then stores the three fields, so a failed call changes
 * nothing.
 */
#include "shared/core/json_update.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "network/json_fields.h"
#include "shared/core/shared_texts.h"

namespace shared {
namespace {

// A manifest is a few dozen bytes; anything near this is not one.
constexpr qint64 kManifestMaxBytes = 64 * 1024;

platform::Error invalidManifest(const std::string& reason) {
    // For example, "a resposta do serviço de atualização é inválida: falta o campo date".
    return platform::Error{texts::respostaInvalida + reason};
}

platform::Result<QString> textField(const nlohmann::json& manifest, const char* key) {
    const auto text = network::requiredText(manifest, key);
    // The fault tells a missing key apart from a key whose value is not text, and each gets its
    // own reason.
    if (const auto* fault = std::get_if<network::FieldFault>(&text))
        return invalidManifest(*fault == network::FieldFault::missing
                                   ? std::string(texts::faltaCampo) + key
                                   : std::string(texts::oCampo) + key + texts::naoEhTexto);
    return QString::fromStdString(std::get<std::string>(text));
}

}  // namespace

platform::Result<UpdateManifest> parseUpdateManifest(std::string_view body) {
    // With no callback and exceptions turned off, malformed input yields a discarded value instead
    // of throwing.
    const nlohmann::json manifest = nlohmann::json::parse(body, nullptr, false);
    if (manifest.is_discarded()) return invalidManifest(texts::naoEhJsonValido);
    if (!manifest.is_object()) return invalidManifest(texts::naoEhObjetoJson);
    UpdateManifest read;
    const auto code =
        network::requiredInteger(manifest, "code", 0, std::numeric_limits<std::int32_t>::max());
    if (const auto* fault = std::get_if<network::FieldFault>(&code))
        return invalidManifest(*fault == network::FieldFault::missing
                                   ? texts::faltaCampoCode
                                   : texts::campoCodeNaoEhVersao);
    read.code = static_cast<std::int32_t>(std::get<std::int64_t>(code));
    // `date` is checked before `version`, so when both are bad only the date's fault is reported.
    platform::Result<QString> date = textField(manifest, "date");
    if (!date) return date.error();
    platform::Result<QString> version = textField(manifest, "version");
    if (!version) return version.error();
    read.date = std::move(date).value();
    read.version = std::move(version).value();
    return read;
}

platform::Status TJSONUpdate::CarregarDoJSON(network::HttpsClient& client, const QUrl& URLJSON) {
    // Replies are capped at 64 KiB.
    const platform::Result<network::HttpAnswer> answer = client.fetch(URLJSON, kManifestMaxBytes);
    if (!answer) return answer.error();
    // Any status other than 200 is an error that carries the status, for example "Erro ao carregar
    // JSON. Status: 404".
    if (answer.value().status != 200)
        return platform::Error{texts::erroCarregarJson + std::to_string(answer.value().status)};
    const QByteArray& body = answer.value().body;
    const platform::Result<UpdateManifest> manifest =
        parseUpdateManifest(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    if (!manifest) return manifest.error();
    // Assigned only after every check has passed, so an error keeps the earlier values.
    FCode = manifest.value().code;
    FDate = manifest.value().date;
    FVersion = manifest.value().version;
    return {};
}

}  // namespace shared
