/*
 * Builds the web addresses shown by the shared about box and pages from two fixed site roots that
 * are private to this file.
 */
#include "shared/ui/web_addresses.h"

namespace shared {
namespace {

constexpr char kFamilySite[] = "https://www.velmoradevezezevize.com.br";
constexpr char kMakerSite[] = "https://www.korvane.com.br";

}  // namespace

QUrl productFamilyPage(const QString& path) {
    // `path` is appended with no separator, so it must begin with a slash.
    return QUrl(QString(kFamilySite) + path);
}

AboutLinks aboutLinks() {
    return {QUrl(kMakerSite), QUrl(kFamilySite)};
}

}  // namespace shared
