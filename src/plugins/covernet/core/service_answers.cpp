/*
 * Turns the service's XML answers into designs and card lines in two stages. parseDocument reads
 * the whole answer into an Element tree and fails on malformed or over-deep XML. The two public
 * parsers then pick named children from that tree. The list parser converts each design's four
 * counts with wholeNumber and rejects impossible designs through checkDesign, which gets the
 * design's 1-based place in the list for its message. Values quoted in failures pass through
 * quotedValue, so messages stay short.
 */
#include "plugins/covernet/core/service_answers.h"

#include <QXmlStreamReader>
#include <memory>

#include "plugins/covernet/core/covernet_texts.h"

namespace covernet {
namespace {

// Deeper documents are not answers of the service; the bound keeps a hostile
// one from exhausting the stack.
constexpr int kDeepestElement = 32;

// Far longer than any whole number or point of a real answer.
constexpr qsizetype kLongestQuote = 20;

// An element with its own character data and its child elements.
struct Element {
    QString name;
    QString text;
    std::vector<Element> children;

    // The first child of that name, or null.
    const Element* child(const QString& childName) const {
        for (const Element& candidate : children)
            if (candidate.name == childName) return &candidate;
        return nullptr;
    }

    // A missing child gives an empty text, so a missing count later fails as a number.
    QString childText(const QString& childName) const {
        const Element* found = child(childName);
        return found != nullptr ? found->text : QString();
    }

    // The first child of that name and every sibling element after it.
    std::vector<const Element*> runFrom(const QString& childName) const {
        // Example: children info_update, matriz, matriz, note give the run matriz, matriz, note.
        // After the first match, every sibling is taken whatever its name. No match gives an empty
        // run.
        std::vector<const Element*> run;
        for (const Element& candidate : children)
            if (!run.empty() || candidate.name == childName) run.push_back(&candidate);
        return run;
    }
};

// The message carries the reader's line number, and the reader's own error string is passed as the
// error's last field.
platform::Error xmlError(const QXmlStreamReader& reader) {
    return platform::Error{
        QString::fromUtf8(texts::kXmlInvalido).arg(reader.lineNumber()).toStdString(),
        platform::ErrorKind::other,
        {},
        reader.errorString().toStdString()};
}

// Reads the element whose start the reader stands on, up to its end.
bool readElement(QXmlStreamReader& reader, Element& element, int depth) {
    element.name = reader.name().toString();
    // The element's character data builds up in text, including whitespace between children, while
    // a child's text stays in the child. On a read error readNext returns an invalid token rather
    // than EndElement, so the hasError check is what ends the loop then.
    while (reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.hasError()) return false;
        if (reader.isCharacters()) {
            element.text += reader.text();
        } else if (reader.isStartElement()) {
            // The root is read at depth 1, so a start tag met at depth 32 would open a 33rd level;
            // documents at most 32 elements deep pass.
            if (depth >= kDeepestElement) {
                reader.raiseError(QString::fromUtf8(texts::kAninhadosDemais));
                return false;
            }
            // The child is added first and filled in place; back() stays valid through the
            // recursion because only the child's own children grow.
            element.children.emplace_back();
            if (!readElement(reader, element.children.back(), depth + 1)) return false;
        }
    }
    return true;
}

platform::Result<Element> parseDocument(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    Element root;
    while (!reader.atEnd() && !reader.isStartElement()) reader.readNext();
    // The loop above skips the prolog, comments and whitespace to the first start tag. An answer
    // with no element reaches the end without one and fails here.
    if (reader.hasError() || !reader.isStartElement() || !readElement(reader, root, 1))
        return xmlError(reader);
    // Whatever follows the root must still be well-formed.
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError()) return xmlError(reader);
    return root;
}

platform::Result<int> wholeNumber(const Element& design, const char* field) {
    const QString text = design.childText(QString::fromLatin1(field));
    bool ok = false;
    // Whitespace around the number is trimmed, so " 15 " gives 15. Non-decimal text, or a value
    // beyond int range, fails, and the raw untrimmed text is quoted in the message.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return platform::Error{QString::fromUtf8(texts::kValorInvalido)
                                   .arg(QString::fromLatin1(field), quotedValue(text))
                                   .toStdString()};
    return value;
}

platform::Error outOfRange(const char* field, std::size_t position, int value, int lowest,
                           int highest) {
    return platform::Error{QString::fromUtf8(texts::kValorForaDoIntervalo)
                               .arg(QString::fromLatin1(field))
                               .arg(position)
                               .arg(value)
                               .arg(lowest)
                               .arg(highest)
                               .toStdString()};
}

// Each count within what the one before allows, so a design that passes
// maps with bounded work: at most kLargestPool points per card.
platform::Status checkDesign(const Design& design, std::size_t position) {
    // Each upper bound is the field checked before it, so garante ≤ cartao ≤ dezenas ≤ 99.
    // Example: 10 numbers with 12 per card fails on group, with the range 1 to 10.
    if (design.dezenas < 1 || design.dezenas > kLargestPool)
        return outOfRange("number", position, design.dezenas, 1, kLargestPool);
    if (design.cartao < 1 || design.cartao > design.dezenas)
        return outOfRange("group", position, design.cartao, 1, design.dezenas);
    if (design.garante < 1 || design.garante > design.cartao)
        return outOfRange("guarante", position, design.garante, 1, design.cartao);
    if (design.total < 1)
        return platform::Error{QString::fromUtf8(texts::kTotalNaoPositivo)
                                   .arg(position)
                                   .arg(design.total)
                                   .toStdString()};
    return {};
}

}  // namespace

platform::Result<DesignList> parseDesignList(const QByteArray& xml) {
    platform::Result<Element> root = parseDocument(xml);
    if (!root) return root.error();
    DesignList list;
    // A missing info_update, date or time leaves that part empty, so the stamp always keeps the "
    // - " separator.
    const Element* info = root.value().child(QStringLiteral("info_update"));
    const QString date = info != nullptr ? info->childText(QStringLiteral("date")) : QString();
    const QString time = info != nullptr ? info->childText(QStringLiteral("time")) : QString();
    list.updateStamp = date + QStringLiteral(" - ") + time;
    for (const Element* element : root.value().runFrom(QStringLiteral("matriz"))) {
        Design design;
        // The four counts are read in this order. The first one that fails fails the whole list,
        // and no partial list is returned.
        for (const auto& [field, target] :
             {std::pair{"number", &design.dezenas}, std::pair{"group", &design.cartao},
              std::pair{"guarante", &design.garante}, std::pair{"total", &design.total}}) {
            platform::Result<int> value = wholeNumber(*element, field);
            if (!value) return value.error();
            *target = value.value();
        }
        design.url = element->childText(QStringLiteral("link"));
        // Positions count from 1: the first design checked is design 1 in messages.
        if (platform::Status possible = checkDesign(design, list.designs.size() + 1); !possible)
            return possible.error();
        list.designs.push_back(std::move(design));
    }
    return list;
}

platform::Result<DesignDetail> parseDesignDetail(const QByteArray& xml) {
    platform::Result<Element> root = parseDocument(xml);
    if (!root) return root.error();
    DesignDetail detail;
    if (const Element* about = root.value().child(QStringLiteral("matriz_detail")))
        detail.credits = about->childText(QStringLiteral("credits"));
    for (const Element* card : root.value().runFrom(QStringLiteral("number")))
        detail.cardLines.append(card->childText(QStringLiteral("line")));
    return detail;
}

QString quotedValue(const QString& value) {
    if (value.size() <= kLongestQuote) return QLatin1Char('"') + value + QLatin1Char('"');
    // The cut never splits a character made of two UTF-16 units.
    const qsizetype kept =
        value.at(kLongestQuote - 1).isHighSurrogate() ? kLongestQuote - 1 : kLongestQuote;
    return QLatin1Char('"') + value.left(kept) + QString::fromUtf8(texts::kCorte) +
           QLatin1Char('"');
}

}  // namespace covernet
