#pragma once

// A template tab of the print manager's main window: the tab page owns the
// template's model and holds, inside a panel, the widget that shows it.

#include <QWidget>
#include <functional>
#include <memory>

#include "print/core/template_model.h"

namespace print {

// Makes the widget that shows `modelo` inside its tab (a child of `pai`).
// The main window takes it as a setting, so the template editor can take the
// place of the read-only view.
using CriarVistaTemplate = std::function<QWidget*(TemplateModel& modelo, QWidget* pai)>;

// The template's header and placed marks, shown read-only.
QWidget* CriarVistaSomenteLeitura(TemplateModel& modelo, QWidget* pai);

class AbaTemplate : public QWidget {
    Q_OBJECT
public:
    AbaTemplate(std::unique_ptr<TemplateModel> modelo, const CriarVistaTemplate& criarVista,
                QWidget* pai = nullptr);
    ~AbaTemplate() override;

    TemplateModel& Modelo() { return *FModelo; }
    // The widget that shows the template (the editor, once it is there).
    QWidget* Vista() const { return FVista; }

private:
    std::unique_ptr<TemplateModel> FModelo;
    QWidget* FVista = nullptr;
};

}  // namespace print
