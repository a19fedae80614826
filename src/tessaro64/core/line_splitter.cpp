/*
 * Keeps the unfinished line across calls, and whether the last character was a carriage return.
 * That way a CR LF pair split between blocks still ends just one line.
 */
#include "tessaro64/core/line_splitter.h"

namespace tessaro64 {

QStringList LineSplitter::feed(const QString& block) {
    QStringList lines;
    for (const QChar character : block) {
        // E.g. "a\r" then "\nb" give "a" and then nothing, with "b" left pending.
        const bool lineFeedOfPair = afterCarriageReturn_ && character == '\n';
        afterCarriageReturn_ = character == '\r';
        if (lineFeedOfPair) continue;
        if (character == '\r' || character == '\n') {
            lines << pending_;
            pending_.clear();
        } else {
            pending_ += character;
        }
    }
    return lines;
}

QStringList LineSplitter::finish() {
    afterCarriageReturn_ = false;
    if (pending_.isEmpty()) return {};
    QStringList last{pending_};
    pending_.clear();
    return last;
}

}  // namespace tessaro64
