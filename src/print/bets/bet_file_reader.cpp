#include "print/bets/bet_file_reader.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>

#include "platform/small_file.h"
#include "platform/text_encoding.h"
#include "platform/text_lines.h"

namespace print {
namespace {

// Decoding replaces malformed sequences, so the result is always valid UTF-8.
std::string decodeUtf16(QStringConverter::Encoding encoding, std::string_view bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
    return text.toStdString();
}

}  // namespace

std::string decodeBetFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return platform::replaceMalformedUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return decodeUtf16(QStringConverter::Utf16LE, bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF"))
        return decodeUtf16(QStringConverter::Utf16BE, bytes.substr(2));
    if (platform::isWellFormedUtf8(bytes.substr(0, kUtf8ProbeLength),
                                   platform::Utf8Ending::MayBeCut))
        return platform::replaceMalformedUtf8(bytes);
    return platform::decodeWindows1252(bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    return platform::splitTextLines(text);
}

bool isBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::vector<std::string> RemoverLinhasVazias(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !isBlankLine(line); });
    return kept;
}

platform::Result<std::vector<std::string>> readBetFile(const std::string& path) {
    platform::Result<std::string> bytes = platform::readSmallFile(path, kLargestBetFile);
    if (!bytes) return bytes.error();
    return RemoverLinhasVazias(splitLines(decodeBetFile(bytes.value())));
}

}  // namespace print
