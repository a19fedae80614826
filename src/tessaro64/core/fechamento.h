#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace tessaro64 {

// The largest pool the solver serves.
inline constexpr int maxPoolSize = 64;

// The warning that refuses X, Y, Z (pool, card and guarantee sizes), or
// nothing when the solver can run with them.
std::optional<QString> inputWarning(int x, int y, int z);

// The solver's arguments for one run.
QStringList solverArguments(int x, int y, int z);

// Whether a line of the solver's output is a card: it holds more than
// blanks and control characters.
bool isCardLine(const QString& line);

// The bytes of an exported card file: lines joined by CR LF, none after the
// last one.
QByteArray cardFileBytes(const QStringList& cards);

}  // namespace tessaro64
