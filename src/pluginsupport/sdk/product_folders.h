#pragma once

#include <QString>

namespace plgsdk {

// The product's folders, each with a trailing "/", and the names of the
// host's components, by kind; an unknown kind gives the empty text. When the
// base folder cannot be determined the result starts with the product's
// own folder name.
QString GetProgramDataVRM(int kind);
QString GetMyDocumentsVRM(int kind);
QString GetNameVRMComponent(int kind);

}  // namespace plgsdk
