#pragma once

// TFormCarregar ("Carregar"): the templates of the program's templates folder,
// grouped under their lottery names; OK (or a double-click) picks one.

#include <string>

#include "print/ui/editor/dialog_frame.h"
#include "shared/ui/message_presenter.h"

class QLabel;
class QTreeWidget;

namespace print {

class TFormCarregar : public EditorDialog {
    Q_OBJECT
public:
    // Lists the program's templates folder.
    explicit TFormCarregar(QWidget* parent = nullptr,
                           shared::MessagePresenter& presenter = shared::installedPresenter());
    // Lists `pasta`.
    TFormCarregar(const std::string& pasta, QWidget* parent, shared::MessagePresenter& presenter);

    // Full path of the chosen file, set by OK.
    const std::string& ArquivoSelecionado() const { return FArquivoSelecionado; }

    void accept() override;

    QTreeWidget* RzLvTemplates = nullptr;
    QLabel* LblTotalTemplates = nullptr;

private:
    void CriarLista();
    void ListarTemplatesDaPasta(const std::string& pasta);

    std::string FArquivoSelecionado;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
