/*
 * Converts between the selector's text and tile numbers. Parsing keeps only items of up to three
 * digits that land in 1 to 100, with "00" read as 100, and tileText writes 100 back as "00".
 */
#include "pluginsupport/dialogs/number_selection.h"

#include <QRegularExpression>

namespace kvdlg {

std::vector<int> parseSelectedNumbers(const QString& text) {
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    std::vector<int> numbers;
    for (const QString& item : text.split(whiteSpace, Qt::SkipEmptyParts)) {
        // Longer items are dropped before any conversion, so "0007" is ignored even though it
        // would read as 7.
        if (item.size() > 3) continue;
        bool allDigits = true;
        for (QChar c : item) allDigits = allDigits && c.unicode() >= u'0' && c.unicode() <= u'9';
        if (!allDigits) continue;
        // "00" becomes 100 and "100" reads as 100 directly, while "0" and "000" read as 0 and fall
        // outside 1 to 100.
        const int number = item == QLatin1String("00") ? kNumberCount : item.toInt();
        if (number >= 1 && number <= kNumberCount) numbers.push_back(number);
    }
    return numbers;
}

QString tileText(int number) {
    if (number == kNumberCount) return QStringLiteral("00");
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace kvdlg
