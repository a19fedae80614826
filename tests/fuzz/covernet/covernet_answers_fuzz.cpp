// Feeds arbitrary bytes to both answer parsers and maps every detail that
// parses to bets. Besides crashes it catches a broken promise of the
// mapping: each bet holds exactly one chosen number (or "0") per point.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "plugins/covernet/core/bet_mapping.h"
#include "plugins/covernet/core/service_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)covernet::parseDesignList(bytes);
    const platform::Result<covernet::DesignDetail> detail = covernet::parseDesignDetail(bytes);
    if (!detail) return 0;

    const QString numbers = QStringLiteral("03 08 15 22 41 57");
    const QStringList chosen = numbers.split(' ');
    // The card size of the designs, and one the last byte picks.
    for (const int cartao : {3, size > 0 ? data[size - 1] % 8 : 0}) {
        const platform::Result<QStringList> bets =
            covernet::betLinesFor(numbers, cartao, detail.value().cardLines);
        if (!bets) continue;
        if (bets.value().size() != detail.value().cardLines.size()) std::abort();
        for (const QString& bet : bets.value()) {
            const QStringList words = bet.split(' ', Qt::SkipEmptyParts);
            if (words.size() != cartao) std::abort();
            for (const QString& word : words)
                if (word != QLatin1String("0") && !chosen.contains(word)) std::abort();
        }
    }
    return 0;
}
