/*
 * Implements the shared helpers for the editor's GUI tests. Test tab pages each own a template
 * model and an editor over it. A fake main form rebuilds tab captions and logs every change mark.
 * The small catalogue is placed where the program looks for it, beside the test executable.
 * ScriptedDialogs gives its ScopedModalRunner a lambda that answers each dialog the runner passes
 * it with the oldest queued answer. TestWindow's RemoverAba deletes the page and then refreshes
 * painel from whichever tab becomes current.
 */
#include "editor_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <filesystem>

#include "catalogue_fixture.h"
#include "print/ui/editor/comandos_template.h"
#include "print/ui/editor/form_projeto.h"

namespace print_test {
namespace {

// Resolves the running executable through /proc/self/exe, which is Linux-only, and appends
// db/vrm_print.db to its folder.
std::filesystem::path programCatalogue() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "db" / "vrm_print.db";
}

// A tab page that owns its template; the editor goes before the template.
class TestTab final : public QWidget {
public:
    // The editor is parented to this tab, but the destructor deletes it first. The destructor body
    // runs before modelo_ is destroyed, so the editor never outlives the model it refers to. Left
    // to QWidget's own child deletion, the editor would die after modelo_.
    explicit TestTab(std::unique_ptr<print::TemplateModel> modelo) : modelo_(std::move(modelo)) {
        editor_ = new print::TFormProjeto(*modelo_, this);
    }
    ~TestTab() override { delete editor_; }

    print::TemplateModel& modelo() { return *modelo_; }

private:
    std::unique_ptr<print::TemplateModel> modelo_;
    print::TFormProjeto* editor_;
};

}  // namespace

// The page gets an empty caption and becomes the current tab at once.
QWidget* TestWindow::AdicionarAba(std::unique_ptr<print::TemplateModel> modelo) {
    auto* aba = new TestTab(std::move(modelo));
    tabs.setCurrentIndex(tabs.addTab(aba, QString()));
    return aba;
}

// QTabWidget::removeTab does not delete the page, so it is deleted here, which also destroys its
// editor and model. The panel is refreshed afterwards because the current tab may have changed or
// gone.
void TestWindow::RemoverAba(int indice) {
    QWidget* aba = tabs.widget(indice);
    tabs.removeTab(indice);
    delete aba;
    AtualizarPainelVolante();
}

void TestWindow::AtualizarPainelVolante() {
    // The static_cast assumes every tab page was created by AdicionarAba. With no tabs, painel
    // becomes empty.
    auto* aba = static_cast<TestTab*>(tabs.currentWidget());
    if (aba == nullptr) {
        painel.reset();
        return;
    }
    const print::TValoresTemplate& valores = aba->modelo().ValoresTemplate;
    painel = std::pair(valores.Altura, valores.Largura);
}

// Builds captions such as "Meu - 1 - [Mega-Sena] | t.tivrm *". The file part and the star are
// added only when a file name is given or the template is modified.
void FakeMainForm::AtualizarTituloAba(QWidget* Aba, const std::string& Nome,
                                      const std::string& Versao, const std::string& Loteria,
                                      bool Modificado, const std::string& NomeArquivo) {
    std::string caption = Nome + " - " + Versao + " - [" + Loteria + "]";
    if (!NomeArquivo.empty()) caption += " | " + NomeArquivo;
    if (Modificado) caption += " *";
    tabs_.setTabText(tabs_.indexOf(Aba), QString::fromStdString(caption));
}

// Logs the call before anything else, so it is recorded even when no tab is current, in which case
// an empty string is returned. A trailing " *" is stripped on save and added on change, never
// doubled. A new file name replaces everything from the first " | " onward. For example, "Meu - 1
// - [Mega-Sena]" with Salvo false becomes "Meu - 1 - [Mega-Sena] *".
std::string FakeMainForm::MarcarAbaModificada(bool Salvo, const std::string& NomeArquivo) {
    marcas.push_back(Salvo ? "salvo" : "modificado");
    const int index = tabs_.currentIndex();
    if (index < 0) return {};
    std::string caption = tabs_.tabText(index).toStdString();
    const bool marked = caption.ends_with(" *");
    if (Salvo && marked) caption.resize(caption.size() - 2);
    if (!Salvo && !marked) caption += " *";
    if (!NomeArquivo.empty()) {
        const auto bar = caption.find(" | ");
        if (bar != std::string::npos) caption.resize(bar);
        caption += " | " + NomeArquivo;
    }
    tabs_.setTabText(index, QString::fromStdString(caption));
    return caption;
}

print::TTemplateArquivo templateHeader(const char* nome, const char* loteria, int loteriaId) {
    print::TTemplateArquivo modelo;
    modelo.Nome = nome;
    modelo.Versao = "1";
    modelo.LoteriaId = loteriaId;
    modelo.LoteriaDescricao = loteria;
    return modelo;
}

// Any old file is removed first, so each call starts from a freshly written catalogue. The db
// folder is created if missing.
void installProgramCatalogue() {
    removeProgramCatalogue();
    std::filesystem::create_directories(programCatalogue().parent_path());
    createSmallCatalogue(programCatalogue());
}

void removeProgramCatalogue() {
    std::filesystem::remove(programCatalogue());
}

// Every dialog handed to the runner raises shown_, including unexpected ones. Answers are used
// strictly in the order they were queued. A dialog with no answer fails the test and is rejected.
// A result of -1 comes from next()'s wrapper when the dialog is of another type than the queued
// answer expects, and is reported as a failure.
ScriptedDialogs::ScriptedDialogs()
    : runner_([this](QDialog& dialog) {
          ++shown_;
          if (answers_.empty()) {
              ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
              return static_cast<int>(QDialog::Rejected);
          }
          auto answer = std::move(answers_.front());
          answers_.pop_front();
          const int result = answer(dialog);
          EXPECT_NE(result, -1) << "dialog of another kind: " << dialog.windowTitle().toStdString();
          return result;
      }) {}

// The result is preset to Rejected, so if the dialog's own checks refuse the OK click and it is
// not accepted, the caller sees Rejected. The button box is found by its object name
// RzDlgBtnAcoes.
int ScriptedDialogs::pressOk(QDialog& dialog) {
    dialog.setResult(QDialog::Rejected);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("RzDlgBtnAcoes"));
    buttons->button(QDialogButtonBox::Ok)->click();
    return dialog.result();
}

}  // namespace print_test
