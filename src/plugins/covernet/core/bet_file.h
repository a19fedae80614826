#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "platform/result.h"
#include "plugins/covernet/core/cover_net_service.h"

namespace covernet {

// Writes the bet lines, each ended by CR LF, in place of `file`: through a
// temporary file, so a failure leaves what stood there before.
platform::Status writeBetFile(const std::filesystem::path& file, const QStringList& lines);

// Fetches the design's cards, maps them to the chosen numbers and writes the
// bet file; gives the design's credits. Nothing is written unless every card
// maps.
platform::Result<QString> generateBetFile(CoverNetService& service, const Design& design,
                                          const QString& numbersText,
                                          const std::filesystem::path& file);

}  // namespace covernet
