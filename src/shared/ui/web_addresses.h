#pragma once

#include <QString>
#include <QUrl>

#include "shared/ui/form_sobre.h"

namespace shared {

// The product family's web site with `path` ("/vrm-print").
QUrl productFamilyPage(const QString& path);

// The maker's and the product family's web pages, for the about boxes.
AboutLinks aboutLinks();

}  // namespace shared
