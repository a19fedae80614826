#pragma once

// A template tab of the print manager's main window: the tab page owns the
// template's model and holds, inside a panel, the widget that shows it.

#include <QWidget>
#include <functional>
#include <memory>

#include "print/core/template_model.h"

namespace print {

// Makes the widget that shows `modelo` inside its tab (a child of `pai`).
// The main window takes it as a setting: the program gives the template
// editor; without one a tab holds its template and shows nothing.
using CriarVistaTemplate = std::function<QWidget*(TemplateModel& modelo, QWidget* pai)>;

class AbaTemplate : public QWidget {
    Q_OBJECT
public:
    AbaTemplate(std::unique_ptr<TemplateModel> modelo, const CriarVistaTemplate& criarVista,
                QWidget* pai = nullptr);
    ~AbaTemplate() override;

    TemplateModel& Modelo() { return *FModelo; }
    // The widget that shows the template; null when the window has no view maker.
    QWidget* Vista() const { return FVista; }

private:
    std::unique_ptr<TemplateModel> FModelo;
    QWidget* FVista = nullptr;
};

}  // namespace print
