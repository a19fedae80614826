#include "plugins/covernet/core/service_answers.h"

#include <QXmlStreamReader>
#include <memory>

namespace covernet {
namespace {

// Deeper documents are not answers of the service; the bound keeps a hostile
// one from exhausting the stack.
constexpr int kDeepestElement = 32;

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

    QString childText(const QString& childName) const {
        const Element* found = child(childName);
        return found != nullptr ? found->text : QString();
    }

    // The first child of that name and every sibling element after it.
    std::vector<const Element*> runFrom(const QString& childName) const {
        std::vector<const Element*> run;
        for (const Element& candidate : children)
            if (!run.empty() || candidate.name == childName) run.push_back(&candidate);
        return run;
    }
};

platform::Error xmlError(const QXmlStreamReader& reader) {
    return platform::Error{"a resposta do serviço não é um documento XML válido (linha " +
                               std::to_string(reader.lineNumber()) + ")",
                           platform::ErrorKind::other,
                           {},
                           reader.errorString().toStdString()};
}

// Reads the element whose start the reader stands on, up to its end.
bool readElement(QXmlStreamReader& reader, Element& element, int depth) {
    element.name = reader.name().toString();
    while (reader.readNext() != QXmlStreamReader::EndElement) {
        if (reader.hasError()) return false;
        if (reader.isCharacters()) {
            element.text += reader.text();
        } else if (reader.isStartElement()) {
            if (depth >= kDeepestElement) {
                reader.raiseError(QStringLiteral("elementos aninhados demais"));
                return false;
            }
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
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return platform::Error{"valor inválido em <" + std::string(field) + ">: \"" +
                               text.toStdString() + "\""};
    return value;
}

}  // namespace

platform::Result<DesignList> parseDesignList(const QByteArray& xml) {
    platform::Result<Element> root = parseDocument(xml);
    if (!root) return root.error();
    DesignList list;
    const Element* info = root.value().child(QStringLiteral("info_update"));
    const QString date = info != nullptr ? info->childText(QStringLiteral("date")) : QString();
    const QString time = info != nullptr ? info->childText(QStringLiteral("time")) : QString();
    list.updateStamp = date + QStringLiteral(" - ") + time;
    for (const Element* element : root.value().runFrom(QStringLiteral("matriz"))) {
        Design design;
        for (const auto& [field, target] :
             {std::pair{"number", &design.dezenas}, std::pair{"group", &design.cartao},
              std::pair{"guarante", &design.garante}, std::pair{"total", &design.total}}) {
            platform::Result<int> value = wholeNumber(*element, field);
            if (!value) return value.error();
            *target = value.value();
        }
        design.url = element->childText(QStringLiteral("link"));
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

}  // namespace covernet
