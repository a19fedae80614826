/*
 * Splits the text on single blanks, pads one-character items to two, optionally sorts them, then
 * joins them with one blank and trims control characters and blanks from both ends.
 */
#include "pluginsupport/sdk/auto_formatting.h"

#include <QStringList>
#include <algorithm>

namespace plgsdk {
namespace {

// Blanks and control characters, as a trim of the ends removes them.
bool isTrimmed(QChar c) {
    // Every code up to 0x20 counts, so tabs and line breaks are trimmed along with blanks.
    return c.unicode() <= u' ';
}

QString trimmedEnds(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin))) ++begin;
    while (end > begin && isTrimmed(text.at(end - 1))) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString AutoFormatting(const QString& text, bool sorted) {
    QStringList items;
    for (const QString& item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        items << (item.size() < 2 ? item.rightJustified(2, QLatin1Char('0')) : item);
    if (sorted) {
        // This is a text comparison, so "100" sorts before "11". stable_sort keeps items that
        // compare equal in their input order.
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    }
    return trimmedEnds(items.join(QLatin1Char(' ')));
}

}  // namespace plgsdk
