#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"

namespace covernet {

// The most numbers a design may cover: the table of the user's numbers has
// this many entries, and a card's points lie from 1 to this.
inline constexpr int kLargestPool = 99;

// One covering design as the service lists it: `dezenas` numbers covered,
// `cartao` numbers per card, guarantee `garante`, `total` cards.
struct Design {
    int dezenas = 0;
    int cartao = 0;
    int garante = 0;
    int total = 0;
    QString url;  // the design's link: kept, never shown
};

// The list answer: its update stamp ("<date> - <time>") and the designs in
// document order.
struct DesignList {
    QString updateStamp;
    std::vector<Design> designs;
};

// The detail answer: the design's credits and each card's line of points
// ("1 3 6"), in document order.
struct DesignDetail {
    QString credits;
    QStringList cardLines;
};

// The root element holds `info_update` (`date`, `time`) and, from its first
// `matriz` child on, one design per sibling element (`number`, `group`,
// `guarante`, `total`, `link`). A missing element reads as an empty text. A
// count that is not a whole number, or a design that cannot be (it covers 1
// to kLargestPool numbers, its cards hold 1 to that many, it guarantees 1 to
// a card's size, it has at least one card), fails the list.
platform::Result<DesignList> parseDesignList(const QByteArray& xml);

// The root element holds `matriz_detail` (`credits`) and, from its first
// `number` child on, one card per sibling element (its `line`).
platform::Result<DesignDetail> parseDesignDetail(const QByteArray& xml);

// A value of an answer in double quotes for a message, cut after its first
// few characters: an answer's values may be of any length.
QString quotedValue(const QString& value);

}  // namespace covernet
