/*
 * Helpers between the window and the solver: checking X, Y and Z, building the solver's arguments,
 * telling card lines from blank output, and joining cards for export.
 */
#include "tessaro64/core/fechamento.h"

#include <algorithm>

#include "tessaro64/core/tessaro64_texts.h"

namespace tessaro64 {

std::optional<QString> inputWarning(int x, int y, int z) {
    // Checked in this order, so e.g. 5, 6, 7 gets the card-size warning, not the guarantee one.
    if (x == y && y == z) return QString(texts::tresIguais);
    if (y > x) return QString(texts::cartaoMaiorQueConjunto);
    if (z > y) return QString(texts::garantiaMaiorQueCartao);
    return std::nullopt;
}

QStringList solverArguments(int x, int y, int z) {
    return {"--x", QString::number(x), "--y", QString::number(y), "--z", QString::number(z)};
}

bool isCardLine(const QString& line) {
    return std::any_of(line.begin(), line.end(), [](QChar character) {
        return !character.isSpace() && character.category() != QChar::Other_Control;
    });
}

QByteArray cardFileBytes(const QStringList& cards) {
    return cards.join("\r\n").toUtf8();
}

}  // namespace tessaro64
