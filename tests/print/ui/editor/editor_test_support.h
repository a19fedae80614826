#pragma once

// What the editor's GUI tests share: a main window stand-in that keeps tab
// captions as the real one does, the program's catalogue beside the test
// program, and modal dialogs answered from a queue.

#include <QDialog>
#include <QTabWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "print/core/main_form.h"
#include "print/core/template_file.h"
#include "print/ui/editor/janela_templates.h"
#include "print/ui/editor/modal_runner.h"

namespace print_test {

class FakeMainForm final : public print::IMainForm {
public:
    explicit FakeMainForm(QTabWidget& tabs) : tabs_(tabs) {}

    void AtualizarTituloAba(QWidget* Aba, const std::string& Nome, const std::string& Versao,
                            const std::string& Loteria, bool Modificado,
                            const std::string& NomeArquivo) override;
    std::string MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) override;
    print::TWaitMessageOptions ObterOpcoesEspera() override { return {}; }

    // Every MarcarAbaModificada call, as "salvo" or "modificado".
    std::vector<std::string> marcas;

private:
    QTabWidget& tabs_;
};

// The main window's tabs as the template commands see them: each tab page
// owns its template and shows it in a template editor, as the real window's
// tabs do. `painel` is what the slip-size status pane shows: the active
// template's height and width, or nothing.
class TestWindow final : public print::JanelaTemplates {
public:
    TestWindow() : mainForm(tabs) {}

    print::IMainForm& FormPrincipal() override { return mainForm; }
    QWidget* Janela() override { return &tabs; }
    QWidget* AdicionarAba(std::unique_ptr<print::TemplateModel> modelo) override;
    void RemoverAba(int indice) override;
    int QuantidadeAbas() const override { return tabs.count(); }
    QWidget* AbaNoIndice(int indice) const override { return tabs.widget(indice); }
    int IndiceAbaAtiva() const override { return tabs.currentIndex(); }
    void AtivarAba(int indice) override { tabs.setCurrentIndex(indice); }
    QString LegendaAba(int indice) const override { return tabs.tabText(indice); }
    void AtualizarPainelVolante() override;

    QTabWidget tabs;
    FakeMainForm mainForm;
    std::optional<std::pair<print::TMedida, print::TMedida>> painel;
};

// Writes the small test catalogue as db/vrm_print.db beside the test program,
// where the windows look for the program's catalogue.
void installProgramCatalogue();
// Removes it again, as on a system whose catalogue is missing.
void removeProgramCatalogue();

// A template file's header: version "1" of lottery `loteriaId`.
print::TTemplateArquivo templateHeader(const char* nome, const char* loteria = "Mega-Sena",
                                       int loteriaId = 1);

// Answers the modal dialogs of one test from a queue; a dialog with no
// answer queued fails the test and is rejected.
class ScriptedDialogs {
public:
    ScriptedDialogs();

    template <typename Dialog>
    void next(std::function<int(Dialog&)> answer) {
        answers_.push_back([answer](QDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            if (typed == nullptr) return -1;
            return answer(*typed);
        });
    }
    // Presses OK: the dialog's own checks run, as when the user clicks it.
    static int pressOk(QDialog& dialog);

    int shown() const { return shown_; }
    bool allAnswered() const { return answers_.empty(); }

private:
    std::deque<std::function<int(QDialog&)>> answers_;
    int shown_ = 0;
    print::ScopedModalRunner runner_;
};

}  // namespace print_test
