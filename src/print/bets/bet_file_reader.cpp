#include "print/bets/bet_file_reader.h"

#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "platform/small_file.h"

namespace vrm {
namespace {

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decoding replaces malformed sequences, so the result is always valid UTF-8.
std::string decodeAs(QStringConverter::Encoding encoding, std::string_view bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
    return text.toStdString();
}

}  // namespace

bool isWellFormedUtf8Prefix(std::string_view bytes) {
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t continuations = 0;
        // The range of the first continuation byte rules out overlong forms,
        // surrogates and code points above U+10FFFF.
        unsigned char firstLow = 0x80;
        unsigned char firstHigh = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            if (lead == 0xE0) firstLow = 0xA0;
            if (lead == 0xED) firstHigh = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            if (lead == 0xF0) firstLow = 0x90;
            if (lead == 0xF4) firstHigh = 0x8F;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= continuations; ++k) {
            if (i + k >= size) return true;  // cut short by the end of the probe
            const auto byte = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(byte)) return false;
            if (k == 1 && (byte < firstLow || byte > firstHigh)) return false;
        }
        i += continuations + 1;
    }
    return true;
}

std::string decodeWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char16_t unit = byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : byte;
        text.append(QChar(unit));
    }
    return text.toStdString();
}

std::string decodeBetFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return decodeAs(QStringConverter::Utf8, bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return decodeAs(QStringConverter::Utf16LE, bytes.substr(2));
    if (bytes.starts_with("\xFE\xFF")) return decodeAs(QStringConverter::Utf16BE, bytes.substr(2));
    if (isWellFormedUtf8Prefix(bytes.substr(0, kUtf8ProbeLength))) {
        return decodeAs(QStringConverter::Utf8, bytes);
    }
    return decodeWindows1252(bytes);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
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

}  // namespace vrm
