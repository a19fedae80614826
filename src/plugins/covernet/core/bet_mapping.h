#pragma once

#include <QString>
#include <QStringList>

#include "platform/result.h"

namespace covernet {

// The most numbers a design may cover: the table of the user's numbers has
// this many entries, and a card's points must lie from 1 to this.
inline constexpr int kLargestPool = 99;

// The text cut at every blank; the non-empty pieces are counted.
int CountWords(const QString& text);

// Word `n` (from 1) of `text` cut at every `separator` (letters compared
// without regard to case); two separators in a row make an empty word.
// Empty when there are fewer than `n` words.
QString GetWord(int n, const QString& separator, const QString& text);

// Whether the chosen numbers fit the design: as many as it covers, and not
// more than the table of numbers holds.
enum class NumbersCheck { Fits, WrongCount, PoolTooLarge };
NumbersCheck checkChosenNumbers(int dezenas, const QString& numbersText);

// One bet line per card: point p of a card (its first `cartao` points)
// becomes the p-th of the user's numbers, "0" when fewer were chosen. A
// point that is not a whole number from 1 to 99, or a card with fewer than
// `cartao` points, fails the whole mapping.
platform::Result<QStringList> betLinesFor(const QString& numbersText, int cartao,
                                          const QStringList& cardLines);

}  // namespace covernet
