#include "print/bets/accents.h"

#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace print {
namespace {

struct Replacement {
    char16_t accented;  // lower case; the upper-case form is replaced as well
    char16_t plain;
};

constexpr std::array<Replacement, 13> kReplacements = {{
    {u'ç', u'c'},
    {u'á', u'a'},
    {u'é', u'e'},
    {u'í', u'i'},
    {u'ó', u'o'},
    {u'ú', u'u'},
    {u'â', u'a'},
    {u'ã', u'a'},
    {u'õ', u'o'},
    {u'ê', u'e'},
    {u'ô', u'o'},
    {u'ü', u'u'},
    {u'ñ', u'n'},
}};

}  // namespace

std::string RemoverAcentos(const std::string& text) {
    // Every character counts, a byte-order mark at the start too: the mapping
    // reads the same text without this conversion, so dropping one here
    // would let validation pass a line that the mapping cannot read.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString plain =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    for (QChar& c : plain) {
        const char16_t lower = c.toLower().unicode();
        const auto found =
            std::find_if(kReplacements.begin(), kReplacements.end(),
                         [lower](const Replacement& r) { return r.accented == lower; });
        if (found != kReplacements.end()) c = QChar(found->plain);
    }
    return QLocale().toUpper(plain).toStdString();
}

AllowedItems::AllowedItems(const std::vector<std::string>& allowed) {
    for (const std::string& item : allowed) plain_.insert(RemoverAcentos(item));
}

bool AllowedItems::permits(const std::string& item) const {
    return plain_.contains(RemoverAcentos(item));
}

bool ItemPermitido(const std::vector<std::string>& allowed, const std::string& item) {
    return AllowedItems(allowed).permits(item);
}

}  // namespace print
