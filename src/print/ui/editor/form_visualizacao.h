#pragma once

// TFormVisualizacao ("Visualização"): the active template's slip on screen at
// 96 dpi (marks, the slip's dotted red edge, the footer box with a sample
// text) and a test print of the same drawing, to hold against a real slip.

#include <QDialog>
#include <optional>
#include <vector>

#include "print/core/vrm_types.h"
#include "print/ui/editor/preview_geometry.h"
#include "print/ui/editor/preview_painting.h"
#include "shared/ui/message_presenter.h"

class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class QScrollArea;

namespace print {

class PageTarget;
class TFormProjeto;

class TFormVisualizacao : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisualizacao(QWidget* parent = nullptr,
                               shared::MessagePresenter& presenter = shared::installedPresenter());

    // The editor whose template is shown; set before showing; may stay unset.
    TFormProjeto* FormProjeto = nullptr;

    // Scrolls for a wheel turn of `delta`; false when the scroll box cannot
    // scroll now (hidden or disabled), so the event goes on as usual.
    bool FormMouseWheel(int delta);

    // Draws the test print onto `alvo` as one page; false (after telling the
    // user) when the device refused.
    bool ImprimirTeste(PageTarget& alvo);

    // The marks read when the window was shown.
    const std::vector<TParametroItem>& Parametros() const { return FParametros; }

    QDialogButtonBox* RzDlgBtnAcoes = nullptr;
    QScrollArea* ScrBoxVisualizacao = nullptr;
    QWidget* PbVisualizacao = nullptr;
    QPushButton* RzBitBtnImprimir = nullptr;
    QCheckBox* ChkNaoImprimir = nullptr;
    QCheckBox* ChkDelimitador = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void LerParametrosDoProjeto();
    void PbVisualizacaoPaint();
    void RzBitBtnImprimirClick();
    std::optional<VolanteVisualizado> Volante() const;

    std::vector<TParametroItem> FParametros;
    RolagemRoda FRolagem;
    shared::MessagePresenter& presenter_;
};

}  // namespace print
