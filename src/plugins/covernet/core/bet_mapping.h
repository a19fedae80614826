#pragma once

#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "plugins/covernet/core/service_answers.h"

namespace covernet {

// The text cut at every blank; the non-empty pieces are counted.
int CountWords(const QString& text);

// Word `n` (from 1) of `text` cut at every `separator` (letters compared
// without regard to case); two separators in a row make an empty word.
// Empty when there are fewer than `n` words.
QString GetWord(int n, const QString& separator, const QString& text);

// Whether as many numbers were chosen as the design covers.
bool chosenNumbersMatch(int dezenas, const QString& numbersText);

// One bet line per card: point p of a card (its first `cartao` points)
// becomes the p-th of the user's numbers, "0" when fewer were chosen. A card
// size outside 1 to kLargestPool, a point that is not a whole number from 1
// to kLargestPool, or a card with fewer than `cartao` points fails the whole
// mapping. Each card's line is read once and only up to its `cartao`-th
// point, so a long line costs no more than reading it.
platform::Result<QStringList> betLinesFor(const QString& numbersText, int cartao,
                                          const QStringList& cardLines);

}  // namespace covernet
