/*
 * Maps the cards of a covering design to the user's chosen numbers. leadingWords breaks text at a
 * separator and at line ends and stops after the words it needs. betLinesFor uses it for the
 * chosen numbers and for each card line, and GetWord is the same reader asked for one word.
 */
#include "plugins/covernet/core/bet_mapping.h"

#include <algorithm>
#include <array>

#include "plugins/covernet/core/covernet_texts.h"

namespace covernet {
namespace {

const QString kBlank = QStringLiteral(" ");

platform::Error mappingError(const char* format, qsizetype card, const QString& value) {
    return platform::Error{QString::fromUtf8(format).arg(card).arg(value).toStdString()};
}

// The first `limit` words of `text` cut at every `separator` and at every
// line break (CR LF, CR or LF); a break at the very end ends the last word
// rather than starting another.
QStringList leadingWords(const QString& text, const QString& separator, qsizetype limit) {
    QString broken = text;
    // The separator becomes a line break so one loop cuts at both; ignoring case matters only for
    // letters.
    broken.replace(separator, QStringLiteral("\n"), Qt::CaseInsensitive);
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    QStringList words;
    qsizetype start = 0;
    while (words.size() < limit && start < broken.size()) {
        qsizetype end = start;
        while (end < broken.size() && !isBreak(broken.at(end))) ++end;
        words.append(broken.mid(start, end - start));
        // A CR LF pair counts as one break: in "1\r\n2" the first word ends at the CR, end skips
        // the LF and the next word starts at "2".
        if (broken.mid(end, 2) == QLatin1String("\r\n")) ++end;
        // A break at the very end moves start to the size, so no empty word follows.
        start = end + 1;
    }
    return words;
}

}  // namespace

int CountWords(const QString& text) {
    // Runs of blanks add no words: " 1  2 " counts 2.
    return static_cast<int>(text.split(kBlank, Qt::SkipEmptyParts).size());
}

QString GetWord(int n, const QString& separator, const QString& text) {
    // n below 1 gives an empty text, and value() gives an empty text when fewer than n words were
    // read.
    return n >= 1 ? leadingWords(text, separator, n).value(n - 1) : QString();
}

bool chosenNumbersMatch(int dezenas, const QString& numbersText) {
    // The emptiness test keeps an empty text from matching a dezenas of 0.
    return !numbersText.isEmpty() && CountWords(numbersText) == dezenas;
}

platform::Result<QStringList> betLinesFor(const QString& numbersText, int cartao,
                                          const QStringList& cardLines) {
    const int chosen = CountWords(numbersText);
    if (chosen > kLargestPool)
        return platform::Error{QString::fromUtf8(texts::kDezenasDemais).arg(chosen).toStdString()};
    if (cartao < 1 || cartao > kLargestPool)
        return platform::Error{
            QString::fromUtf8(texts::kCartaoForaDoIntervalo).arg(cartao).toStdString()};
    std::array<QString, kLargestPool> userNumbers;
    // Positions past the chosen numbers stay "0", so a point beyond the count maps to "0" instead
    // of failing.
    userNumbers.fill(QStringLiteral("0"));
    const QStringList chosenWords = leadingWords(numbersText, kBlank, chosen);
    // chosen is at most kLargestPool here, so the copy fits the array.
    std::copy(chosenWords.begin(), chosenWords.end(), userNumbers.begin());

    QStringList bets;
    for (qsizetype card = 0; card < cardLines.size(); ++card) {
        // A line shorter than cartao points leaves the missing points empty, and toInt rejects
        // them below.
        const QStringList points = leadingWords(cardLines.at(card), kBlank, cartao);
        QStringList bet;
        for (int j = 0; j < cartao; ++j) {
            const QString word = points.value(j);
            bool ok = false;
            const int point = word.toInt(&ok, 10);
            // card + 1 numbers the cards from 1 in messages.
            if (!ok) return mappingError(texts::kPontoInvalido, card + 1, quotedValue(word));
            if (point < 1 || point > kLargestPool)
                return mappingError(texts::kPontoForaDoIntervalo, card + 1, QString::number(point));
            // Point p picks the p-th chosen number: with "05 12 33", point 2 gives "12".
            bet.append(userNumbers[static_cast<std::size_t>(point - 1)]);
        }
        bets.append(bet.join(kBlank));
    }
    return bets;
}

}  // namespace covernet
