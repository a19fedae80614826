#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/result.h"
#include "plugins/covernet/core/service_answers.h"

namespace covernet {

// Where the covering-design service is and how to reach it. The plug-in's
// own settings hold them; VRM_COVERNET_SERVICE overrides the address.
struct ServiceSettings {
    QString address;  // scheme and host (and port): "https://host"
    QString token;    // the access token; never shown nor logged
    QString caFile;   // extra trusted authorities (PEM), besides the system's
};

// Reads one of the plug-in's settings by name (empty when unset).
using SettingReader = std::function<QString(const QString& name)>;

// CoverNetServiceAddress (with a built-in default), CoverNetToken and
// CoverNetCaFile.
ServiceSettings readServiceSettings(const SettingReader& read);

// A token in the textual form of a UUID: 8-4-4-4-12 lower-case hexadecimal
// digits joined by hyphens.
bool isWellFormedToken(const QString& token);

// The two requests of the service: form POSTs over HTTPS carrying the token,
// each answer read whole (up to a size cap) and parsed.
class CoverNetService {
public:
    static constexpr qint64 kLargestAnswerBytes = 16 * 1024 * 1024;

    explicit CoverNetService(ServiceSettings settings) : settings_(std::move(settings)) {}

    platform::Result<DesignList> listDesigns();
    platform::Result<DesignDetail> fetchDesign(int dezenas, int cartao, int garante);

private:
    platform::Result<QByteArray> post(const QString& path);

    ServiceSettings settings_;
};

}  // namespace covernet
