#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <string_view>

#include "network/https_client.h"
#include "platform/result.h"

namespace shared {

// What the update service says about the newest published build.
struct UpdateManifest {
    std::int32_t code = 0;  // build number
    QString date;           // shown as it stands
    QString version;        // shown as it stands
};

// Reads a manifest: a JSON object with the integer `code` and the texts
// `date` and `version` (other keys are ignored). Anything else is an error,
// so a broken answer is never read as "no newer build".
platform::Result<UpdateManifest> parseUpdateManifest(std::string_view body);

// The update manifest of one program, fetched over HTTPS.
class TJSONUpdate {
public:
    // Fetches the manifest at `URLJSON` and fills Code, Date and Version;
    // on any failure they keep their values and the error says why.
    platform::Status CarregarDoJSON(network::HttpsClient& client, const QUrl& URLJSON);

    std::int32_t Code() const { return FCode; }
    const QString& Date() const { return FDate; }
    const QString& Version() const { return FVersion; }

private:
    std::int32_t FCode = 0;
    QString FDate;
    QString FVersion;
};

}  // namespace shared
