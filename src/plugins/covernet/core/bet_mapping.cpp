#include "plugins/covernet/core/bet_mapping.h"

#include <QRegularExpression>
#include <array>

namespace covernet {
namespace {

const QString kBlank = QStringLiteral(" ");

// Line n (from 1) of the text, with CR LF, CR and LF all ending a line and a
// break at the very end ending the last line rather than starting another.
QString lineOf(int n, const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString();
}

}  // namespace

int CountWords(const QString& text) {
    return static_cast<int>(text.split(kBlank, Qt::SkipEmptyParts).size());
}

QString GetWord(int n, const QString& separator, const QString& text) {
    QString broken = text;
    broken.replace(separator, QStringLiteral("\n"), Qt::CaseInsensitive);
    return lineOf(n, broken);
}

NumbersCheck checkChosenNumbers(int dezenas, const QString& numbersText) {
    const int chosen = CountWords(numbersText);
    if (numbersText.isEmpty() || chosen != dezenas) return NumbersCheck::WrongCount;
    if (chosen > kLargestPool) return NumbersCheck::PoolTooLarge;
    return NumbersCheck::Fits;
}

platform::Result<QStringList> betLinesFor(const QString& numbersText, int cartao,
                                          const QStringList& cardLines) {
    const int chosen = CountWords(numbersText);
    if (chosen > kLargestPool)
        return platform::Error{"foram escolhidas " + std::to_string(chosen) +
                               " dezenas; o limite é de 99"};
    std::array<QString, kLargestPool> userNumbers;
    userNumbers.fill(QStringLiteral("0"));
    for (int word = 1; word <= chosen; ++word)
        userNumbers[static_cast<std::size_t>(word - 1)] = GetWord(word, kBlank, numbersText);

    QStringList bets;
    for (qsizetype card = 0; card < cardLines.size(); ++card) {
        const QString& line = cardLines.at(card);
        QStringList bet;
        for (int j = 1; j <= cartao; ++j) {
            const QString word = GetWord(j, kBlank, line);
            bool ok = false;
            const int point = word.toInt(&ok, 10);
            const std::string where = "cartão " + std::to_string(card + 1) + " da matriz";
            if (!ok)
                return platform::Error{"ponto inválido no " + where + ": \"" + word.toStdString() +
                                       "\""};
            if (point < 1 || point > kLargestPool)
                return platform::Error{"ponto fora do intervalo de 1 a 99 no " + where + ": " +
                                       std::to_string(point)};
            bet.append(userNumbers[static_cast<std::size_t>(point - 1)]);
        }
        bets.append(bet.join(kBlank));
    }
    return bets;
}

}  // namespace covernet
