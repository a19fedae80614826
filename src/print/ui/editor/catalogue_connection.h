#pragma once

// The catalogue connection each editor window opens when it is created. When
// the catalogue cannot be opened the reason is shown and the window goes on
// without a connection (its lists stay empty).

#include <memory>

#include "print/core/sqlite_helper.h"
#include "shared/ui/message_presenter.h"

class QWidget;

namespace print {

std::unique_ptr<TSQLiteHelper> AbrirCatalogoDaJanela(QWidget* parent,
                                                     shared::MessagePresenter& presenter);

}  // namespace print
