#pragma once

#include <QString>
#include <QStringList>

namespace tessaro64 {

// Cuts a stream of text that arrives in arbitrary blocks into whole lines.
// A carriage return, a line feed, or the pair of them ends a line; a line
// split across two blocks comes out once, complete.
class LineSplitter {
public:
    // The lines that `block` completes, in order, without their breaks.
    QStringList feed(const QString& block);
    // Text left without a final break, as a last line (none when empty).
    QStringList finish();

private:
    QString pending_;
    bool afterCarriageReturn_ = false;
};

}  // namespace tessaro64
